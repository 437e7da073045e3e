#pragma once

#include <string>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// The number rules of a defeat's rewards, free of the scene so they test on their own.
class BattleRewards {
 public:
  static constexpr int kMaxExp = 999999;

  struct LevelResult {
    int lv = 0;
    int exp = 0;
    int ups = 0;            // levels gained
    bool expReset = false;  // at the last level: experience set to 0, no level-up
  };
  // Spends experience level by level. A level is gained only when the next level has a row;
  // without it the level and the surplus experience stay. At the last level experience is 0.
  static LevelResult LvUpCalculate(const Entity_LvData& table, int characterNo, int lv, int exp);

  // A new dropped item with its EX options rolled, not equipped, unlocked, not built up.
  static ItemData MakeDroppedItem(const Entity_ItemData::Param& row, std::string getTime);
  // The local date and time as an item's get time.
  static std::string NowText();

  // Rarity 1..4 of an item (1 without a row or outside the range), to pick a drop effect.
  static int DropItemRareLv(const Entity_ItemData& table, int itemId);

  // "0.5, 1.2,,2" -> 0.5, 1.2, 2: "." is the decimal point whatever the locale; empty and
  // unreadable pieces are skipped.
  static std::vector<float> ParseDamageRates(const std::vector<std::string>& parts);
  static std::vector<std::string> SplitRates(const std::string& text);
};

}  // namespace yorunagi
