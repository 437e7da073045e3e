/*
 * Turns the command line into strings and returns the ClipsCommand result as exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "clips/ClipsCommand.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return yorunagi::tools::ClipsCommand::Run(args, std::cout, std::cerr);
}
