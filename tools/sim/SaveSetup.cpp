#include "sim/SaveSetup.hpp"

#include "foundation/SaveData.hpp"

namespace yorunagi::tools {

WorldStageData SaveSetup::NormalWonClears() {
  WorldStageData world;
  // Stage 1 is open from the start, each of 2-6 needs the one before, 7 and 9 need 6, 8 needs 7.
  world.clearNormalStageList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 101, 102, 103};
  return world;
}

bool SaveSetup::WriteHardOpened(const std::filesystem::path& dataFolder, std::string& error) {
  // Checked before the store opens it: the store moves an unreadable file aside.
  const std::filesystem::path existing = dataFolder / SaveData::DefaultFileName();
  std::error_code ignored;
  if (std::filesystem::exists(existing, ignored)) {
    error = "the data folder already holds a save: " + existing.string();
    return false;
  }
  SaveData::SaveDataBase store(dataFolder.string() + "/", SaveData::DefaultFileName());
  GameStatistics statistics;
  statistics.clearCount = 1;
  store.SetClass(SaveKeys::WorldStages().name, NormalWonClears());
  store.SetClass(SaveKeys::Statistics().name, statistics);
  for (const IntKey& seen : {SaveKeys::PrologueFlg, SaveKeys::TutorialFlg, SaveKeys::EndingFlg}) {
    store.SetInt(seen.name, 1);
  }
  const SaveData::SaveResult written = store.Save();
  if (!written) error = "cannot write the save in " + dataFolder.string() + ": " + written.error;
  return written.ok;
}

}  // namespace yorunagi::tools
