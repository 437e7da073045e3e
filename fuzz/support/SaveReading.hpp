#pragma once

#include <memory>

#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "foundation/SaveValueRules.hpp"

namespace yorunagi::fuzz {

// Reads every stored value as every kind of value the game keeps, the way the game's readers do.
inline void ReadEveryValue(const SaveDictionary& dictionary) {
  // A folder that never exists: the store starts empty and the fuzzer never writes a file.
  static auto store = std::make_unique<SaveData::SaveDataBase>("/nonexistent/yorunagi-fuzz/", "save.es3");
  store->ReplaceDictionary(dictionary);
  for (const std::string& key : store->Keys()) {
    store->GetInt(key, 0);
    store->GetFloat(key, 0.0f);
    store->GetString(key, "");
    store->GetList<ItemData>(key, {});
    store->GetClass<SkillSetting>(key, {});
    store->GetClass<SkillTreeData>(key, {});
    store->GetClass<WorldStageData>(key, {});
    store->GetClass<GameStatistics>(key, {});
    store->GetClass<OnlineUserData>(key, {});
  }
  store->GetSaveJson();

  // As the game loads a save: the repair table, then the home scene's sums and stage ids from
  // the run's values.
  SaveDictionary repaired = dictionary;
  SaveValueRules::Repair(repaired);
  store->ReplaceDictionary(repaired);
  const auto gameLv = static_cast<GameUtility::GameLv>(store->GetInt(SaveKeys::GameLv.name, 0));
  GameUtility::GetRandomStageIdByGameLv(store->GetInt(SaveKeys::RandomEvent.name, 0), gameLv);
  GameUtility::GetDisasterStageIdByGameLv(store->GetInt(SaveKeys::DisasterCount.name, 0) + 1, gameLv);
  GameUtility::GetStageIdByGameLv(store->GetInt(SaveKeys::LastWorldMap.name, 0) + 1, gameLv);
}

}  // namespace yorunagi::fuzz
