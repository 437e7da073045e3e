/*
 * Puts a save that has opened Hard into a game's data folder, either written from scratch or
 * copied from a given file. Both ways first refuse a folder that already holds a save, and both
 * report failure as false with a text in error. The copy is also loaded and checked for the clear
 * that opens Hard.
 */
#include "sim/SaveSetup.hpp"

#include <algorithm>

#include "foundation/SaveData.hpp"

namespace yorunagi::tools {
namespace {

// Checked before the store opens it: the store moves an unreadable file aside.
bool HoldsNoSave(const std::filesystem::path& dataFolder, std::string& error) {
  // A failed existence check counts as no save, and the later write or copy then reports its own
  // error.
  const std::filesystem::path existing = dataFolder / SaveData::DefaultFileName();
  std::error_code ignored;
  if (!std::filesystem::exists(existing, ignored)) return true;
  error = "the data folder already holds a save: " + existing.string();
  return false;
}

}  // namespace

WorldStageData SaveSetup::NormalWonClears() {
  WorldStageData world;
  // Stage 1 is open from the start, each of 2-6 needs the one before, 7 and 9 need 6, 8 needs 7.
  world.clearNormalStageList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 101, 102, 103};
  return world;
}

bool SaveSetup::WriteHardOpened(const std::filesystem::path& dataFolder, std::string& error) {
  if (!HoldsNoSave(dataFolder, error)) return false;
  SaveData::SaveDataBase store(dataFolder.string() + "/", SaveData::DefaultFileName());
  GameStatistics statistics;
  statistics.clearCount = 1;
  store.SetClass(SaveKeys::WorldStages().name, NormalWonClears());
  store.SetClass(SaveKeys::Statistics().name, statistics);
  // Marks the prologue, the tutorial and the ending as seen.
  for (const IntKey& seen : {SaveKeys::PrologueFlg, SaveKeys::TutorialFlg, SaveKeys::EndingFlg}) {
    store.SetInt(seen.name, 1);
  }
  // The Set calls come first, as Save is the step whose result decides success.
  const SaveData::SaveResult written = store.Save();
  if (!written) error = "cannot write the save in " + dataFolder.string() + ": " + written.error;
  return written.ok;
}

bool SaveSetup::CopyHardSave(const std::filesystem::path& save, const std::filesystem::path& dataFolder,
                             std::string& error) {
  if (!HoldsNoSave(dataFolder, error)) return false;
  std::error_code code;
  // The copy gets the default file name, whatever the given file is called, so that the store
  // opened below finds it.
  std::filesystem::copy_file(save, dataFolder / SaveData::DefaultFileName(), code);
  if (code) {
    error = "cannot copy " + save.string() + ": " + code.message();
    return false;
  }
  // Only the copy is opened: the given file is never moved or written.
  const SaveData::SaveDataBase store(dataFolder.string() + "/", SaveData::DefaultFileName());
  // A file can be copied and still be unreadable as a save, so the load result is checked before
  // its records are used.
  if (store.LastLoad().outcome != SaveData::LoadReport::Outcome::Loaded) {
    error = save.string() + " is not a save the game can read";
    if (!store.LastLoad().problem.empty()) error += ": " + store.LastLoad().problem;
    return false;
  }
  const auto cleared = store.GetClass(SaveKeys::WorldStages().name, WorldStageData{}).clearNormalStageList;
  if (std::find(cleared.begin(), cleared.end(), kHardOpeningDisaster) == cleared.end()) {
    error = save.string() + " has not opened Hard (Normal Disaster 3 is not cleared)";
    return false;
  }
  return true;
}

}  // namespace yorunagi::tools
