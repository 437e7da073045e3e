/*
 * Passes the arguments after the program name to RunBackendCommandLine and returns its result.
 */
#include "server/BackendCommandLine.hpp"

int main(int argc, char** argv) {
  return yorunagi::server::RunBackendCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
