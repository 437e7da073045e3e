/*
 * Runs one SaveTool command on the standard streams and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "SaveTool.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return yorunagi::SaveTool(std::cout, std::cerr, std::cin).Run(arguments);
}
