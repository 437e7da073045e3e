/*
 * Sets up quitting on signals, then runs the app with the arguments after the program name.
 */
#include <string>
#include <vector>

#include "app/App.hpp"
#include "platform/system/QuitRequest.hpp"

int main(int argc, char** argv) {
  yorunagi::platform::QuitRequest::RequestOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return yorunagi::RunApp(args);
}
