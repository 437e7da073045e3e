#pragma once

#include <string>
#include <vector>

#include "foundation/save/RecordJson.hpp"

namespace yorunagi {

// The records kept in the save store. Stored as JSON objects of their fields in the
// order below, so the order and the names are part of the save format.

// One owned item.
class ItemData {
 public:
  std::string itemGetTime;
  int itemId = 0;
  int itemRareLv = 1;
  int itemType = 1;
  int itemBuildUp = 0;
  int equipNo = 9;    // 9 = not equipped
  int equipType = 9;  // 9 = every character
  int lockType = 0;
  int normalOption = 0;
  int exOption1 = 0;
  int exOption2 = 0;
  int exOption3 = 0;
  int exOption4 = 0;

  static constexpr int kNotEquipped = 9;
  static constexpr int kEveryCharacter = 9;

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"itemGetTime", &ItemData::itemGetTime}, Field{"itemId", &ItemData::itemId},
                           Field{"itemRareLv", &ItemData::itemRareLv}, Field{"itemType", &ItemData::itemType},
                           Field{"itemBuildUp", &ItemData::itemBuildUp}, Field{"equipNo", &ItemData::equipNo},
                           Field{"equipType", &ItemData::equipType}, Field{"lockType", &ItemData::lockType},
                           Field{"normalOption", &ItemData::normalOption}, Field{"exOption1", &ItemData::exOption1},
                           Field{"exOption2", &ItemData::exOption2}, Field{"exOption3", &ItemData::exOption3},
                           Field{"exOption4", &ItemData::exOption4});
  }
  bool operator==(const ItemData&) const = default;
};

// The battle skill loadout of one character: skill number per slot, 0 = empty.
class SkillSetting {
 public:
  int skillSet1 = 1;
  int skillSet2 = 0;
  int skillSet3 = 0;
  int skillSet4 = 0;
  int skillSet5 = 0;
  int skillSet6 = 0;

  static constexpr int kSlotCount = 6;
  // Slot 1 to 6; other numbers read 0 and write nothing.
  int Slot(int slotNo) const;
  void SetSlot(int slotNo, int skillNo);

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"skillSet1", &SkillSetting::skillSet1}, Field{"skillSet2", &SkillSetting::skillSet2},
                           Field{"skillSet3", &SkillSetting::skillSet3}, Field{"skillSet4", &SkillSetting::skillSet4},
                           Field{"skillSet5", &SkillSetting::skillSet5}, Field{"skillSet6", &SkillSetting::skillSet6});
  }
  bool operator==(const SkillSetting&) const = default;

 private:
  int SkillSetting::*SlotMember(int slotNo) const;
};

// The skill tree progress of one character.
class SkillTreeData {
 public:
  std::vector<int> openIdList;
  std::vector<int> passiveSkillList;
  std::vector<int> battleSkillList{1};  // skill 1 is unlocked from the start

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"openIdList", &SkillTreeData::openIdList},
                           Field{"passiveSkillList", &SkillTreeData::passiveSkillList},
                           Field{"battleSkillList", &SkillTreeData::battleSkillList});
  }
  bool operator==(const SkillTreeData&) const = default;
};

// Stage clears, shared by all characters.
class WorldStageData {
 public:
  std::vector<int> clearNormalStageList;
  std::vector<int> clearHardStageList;
  std::vector<int> clearRandomStageList;  // this run only; one entry per clear

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"clearNormalStageList", &WorldStageData::clearNormalStageList},
                           Field{"clearHardStageList", &WorldStageData::clearHardStageList},
                           Field{"clearRandomStageList", &WorldStageData::clearRandomStageList});
  }
  bool operator==(const WorldStageData&) const = default;
};

// Totals over all runs, never reset. The writers keep the bounds.
class GameStatistics {
 public:
  int clearCount = 0;
  int totalGetCharacterPoint = 0;
  int totalGetSoul = 0;
  int totalDefeatEnemy = 0;
  int totalGetItem = 0;
  std::vector<int> totalGetItemTypes;  // distinct item ids, in the order first obtained

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"clearCount", &GameStatistics::clearCount},
                           Field{"totalGetCharacterPoint", &GameStatistics::totalGetCharacterPoint},
                           Field{"totalGetSoul", &GameStatistics::totalGetSoul},
                           Field{"totalDefeatEnemy", &GameStatistics::totalDefeatEnemy},
                           Field{"totalGetItem", &GameStatistics::totalGetItem},
                           Field{"totalGetItemTypes", &GameStatistics::totalGetItemTypes});
  }
  bool operator==(const GameStatistics&) const = default;
};

// The player's account on the game backend; an empty userId means no account yet.
class OnlineUserData {
 public:
  std::string userId;
  std::string password;

  bool HasAccount() const { return !userId.empty(); }

  static constexpr auto Fields() {
    using save_json::Field;
    return std::make_tuple(Field{"userId", &OnlineUserData::userId}, Field{"password", &OnlineUserData::password});
  }
  bool operator==(const OnlineUserData&) const = default;
};

}  // namespace yorunagi
