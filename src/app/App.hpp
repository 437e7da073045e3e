#pragma once

#include <string>
#include <vector>

namespace yorunagi {

// The game's entry: parses the command line, starts the engine (window or headless), loads the
// first scene and runs frames. Returns the process exit code (0 ok, 1 failure, 2 bad arguments).
int RunApp(const std::vector<std::string>& args);

// What the loaded scene shows, one line per visible text, picture and button (demo, tests).
std::string DescribeScene();

}  // namespace yorunagi
