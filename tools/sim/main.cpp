/*
 * Passes the arguments after the program name to SimCommand::Run, whose result becomes the exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "sim/SimCommand.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return yorunagi::tools::SimCommand::Run(arguments, std::cout, std::cerr);
}
