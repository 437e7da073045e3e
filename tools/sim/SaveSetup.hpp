#pragma once

#include <filesystem>
#include <string>

#include "foundation/SaveRecords.hpp"

namespace yorunagi::tools {

// Saves a game begins with, written through the game's own save store before it starts.
class SaveSetup {
 public:
  // The world clears of a player who has won Normal once: the world stages of nine days in the
  // order they open, and the three Disasters, the last of which opens Hard on character select.
  static WorldStageData NormalWonClears();

  // A save as a player's looks after the first Normal win (clears, the ending seen, one clear
  // counted); no items, soul or points. False, with `error`, when it cannot be written.
  static bool WriteHardOpened(const std::filesystem::path& dataFolder, std::string& error);

  // A copy of a player's save (say one made with yorunagi-save) that has opened Hard. False, with
  // `error`, when the copy does not load or has not cleared the Disaster that opens Hard.
  static bool CopyHardSave(const std::filesystem::path& save, const std::filesystem::path& dataFolder,
                           std::string& error);

  static constexpr int kHardOpeningDisaster = 103;  // Normal Disaster 3
};

}  // namespace yorunagi::tools
