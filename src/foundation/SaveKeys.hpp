#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// A key holding an int, with the value every reader gets while it is absent.
struct IntKey {
  const char* name;
  int absent;
};

// A key holding a list of records; absent reads as an empty list.
template <class T>
struct ListKey {
  std::string name;
};

// A key holding one record; absent reads as a new record.
template <class T>
struct RecordKey {
  std::string name;
};

// Every key of the save store. Game code names keys through here, never as literals:
// the names, types and absent values are the save format.
class SaveKeys {
 public:
  static constexpr int kItemBoxCount = 3;
  static constexpr int kCharacterCount = 3;

  // Where a run stands between app starts (GamePlayManager::GamePlayStatus).
  static constexpr IntKey GamePlayStatus{"GamePlayStatus", 0};
  static constexpr IntKey SelectCharacter{"SelectCharacter", 1};
  static constexpr IntKey LastCharacter{"LastCharacter", 0};
  static constexpr IntKey GameLv{"GameLv", 0};
  static constexpr IntKey CharacterLv{"CharacterLv", 1};
  static constexpr IntKey CharacterExp{"CharacterExp", 0};
  static constexpr IntKey CharacterPoint{"CharacterPoint", 0};
  static constexpr IntKey SoulPoint{"SoulPoint", 0};
  static constexpr IntKey DaysLeft{"DaysLeft", 3};
  static constexpr IntKey DisasterCount{"DisasterCount", 0};
  // 0 = not decided since the last stage, -1 = no event, above 0 = the random stage offered.
  static constexpr IntKey RandomEvent{"RandomEvent", 0};
  static constexpr IntKey LastWorldMap{"LastWorldMap", 3};
  static constexpr IntKey EndingFlg{"EndingFlg", 0};
  static constexpr IntKey PrologueFlg{"PrologueFlg", 0};
  static constexpr IntKey TutorialFlg{"TutorialFlg", 0};
  static constexpr IntKey SoundFlg{"SoundFlg", 0};  // 1 = muted
  // Battle toggles of the stage HUD; older saves lack them and read as off.
  static constexpr IntKey BattleSpeed{"BattleSpeed", 1};  // 1 or 2
  static constexpr IntKey AutoSkill{"AutoSkill", 0};      // 1 = presses ready skills

  static ListKey<ItemData> Inventory() { return {"Inventory"}; }
  // Box 1 to 3.
  static ListKey<ItemData> ItemBox(int boxNo) { return {"ItemBox" + std::to_string(boxNo)}; }
  // Character 1 Samurai, 2 Ninja, 3 Monk.
  static RecordKey<SkillSetting> SkillSettingOf(int characterNo) {
    return {"SkillSetting" + std::to_string(characterNo)};
  }
  static RecordKey<SkillTreeData> SkillTreeOf(int characterNo) {
    return {"SkillTreeData" + std::to_string(characterNo)};
  }
  static RecordKey<WorldStageData> WorldStages() { return {"WorldStageData"}; }
  static RecordKey<GameStatistics> Statistics() { return {"GameStatistics"}; }
  static RecordKey<OnlineUserData> OnlineUser() { return {"OnlineUserData"}; }

  // What a key holds, for tools that handle every key alike.
  enum class Kind { Int, ItemList, SkillSetting, SkillTree, WorldStage, Statistics, OnlineUser };
  struct Entry {
    std::string name;
    Kind kind;
    int absentInt = 0;  // Int keys only
  };
  static const std::vector<Entry>& All();
  static std::optional<Kind> KindOf(std::string_view name);
};

}  // namespace yorunagi
