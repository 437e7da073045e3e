/*
 * Passes the arguments after the program name to RunApp and returns its result.
 */
#include <string>
#include <vector>

#include "app/App.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return yorunagi::RunApp(args);
}
