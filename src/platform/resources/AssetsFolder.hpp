#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace yorunagi::platform {

// Where the game's data lives. Looked for next to the program, so a built, moved or installed
// copy runs from any working folder: <program>/../share/yorunagi/assets (installed),
// <program>/assets (an unpacked copy), then the source tree it was built from (development).
// YORUNAGI_NO_SOURCE_ASSETS=1 in the environment leaves the source tree out.
class AssetsFolder {
 public:
  // The folder to use: the first candidate that holds game data, else the installed place
  // (so a missing folder is named where a player would look).
  static std::filesystem::path Default();
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& programFolder, bool withSourceTree);
  // A folder holds game data when it has the scene files.
  static bool HoldsAssets(const std::filesystem::path& folder);
  // The folder of the running program; empty when the system cannot tell.
  static std::filesystem::path ProgramFolder();
};

}  // namespace yorunagi::platform
