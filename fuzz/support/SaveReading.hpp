#pragma once

#include <memory>

#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"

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
}

}  // namespace yorunagi::fuzz
