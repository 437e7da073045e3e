/*
 * Works out what a defeat pays: levels gained from experience, the record of a dropped item and
 * its rarity for display, and also turns a table's damage rate text into numbers. The functions
 * share no state and get their tables as arguments, so only the rolled item options and the
 * current time vary between equal calls. SplitRates cuts the raw text into pieces, which
 * ParseDamageRates trims and converts.
 */
#include "battle/BattleRewards.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "foundation/Csv.hpp"
#include "rules/ExOptionSelector.hpp"

namespace yorunagi {

// Level 5 with 250 experience and Next values of 100, 120 and 150: 250 - 100 leaves 150 at level
// 6, 150 - 120 leaves 30 at level 7, and 30 is below 150, so ups is 2.
BattleRewards::LevelResult BattleRewards::LvUpCalculate(const Entity_LvData& table, int characterNo, int lv, int exp) {
  LevelResult result{lv, exp, 0, false};
  const Entity_LvData::Param* row = table.FindLv(characterNo, lv);
  if (row == nullptr) return result;
  if (row->Next < 0) {
    result.exp = 0;
    result.expReset = true;
    return result;
  }
  int next = row->Next;
  while (result.exp >= next) {
    const Entity_LvData::Param* nextRow = table.FindLv(characterNo, result.lv + 1);
    if (nextRow == nullptr) break;  // no row to stand on: keep the level and the experience
    result.lv += 1;
    result.exp = std::max(0, result.exp - next);
    result.ups += 1;
    next = nextRow->Next;
    if (next < 0) {
      result.exp = 0;
      break;
    }
  }
  return result;
}

ItemData BattleRewards::MakeDroppedItem(const Entity_ItemData::Param& row, std::string getTime) {
  ItemData item;
  item.itemId = row.ItemId;
  item.equipNo = ItemData::kNotEquipped;
  item.lockType = 0;
  item.itemBuildUp = 0;
  item.itemRareLv = row.RareLv;
  item.itemType = row.ItemType;
  item.equipType = row.EquipType;
  item.normalOption = row.NormalOption;
  item.itemGetTime = std::move(getTime);
  const std::vector<int> options = ExOptionSelector::ChoiceExOption(row.ExOptionTableNo);
  int ItemData::*slots[] = {&ItemData::exOption1, &ItemData::exOption2, &ItemData::exOption3, &ItemData::exOption4};
  // Rolled options past the fourth are dropped, and slots without a roll keep the default of
  // ItemData.
  for (std::size_t i = 0; i < options.size() && i < 4; ++i) item.*slots[i] = options[i];
  return item;
}

std::string BattleRewards::NowText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local);
  return buffer;
}

int BattleRewards::DropItemRareLv(const Entity_ItemData& table, int itemId) {
  const Entity_ItemData::Param* row = table.FindItem(itemId);
  if (row == nullptr) return 1;
  return std::clamp(row->RareLv, 1, 4);
}

std::vector<float> BattleRewards::ParseDamageRates(const std::vector<std::string>& parts) {
  std::vector<float> rates;
  for (const std::string& part : parts) {
    const std::size_t first = part.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const std::size_t last = part.find_last_not_of(" \t");
    if (auto rate = Csv::ParseFloat(std::string_view(part).substr(first, last - first + 1))) rates.push_back(*rate);
  }
  return rates;
}

std::vector<std::string> BattleRewards::SplitRates(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The test is <= so that a trailing comma still yields an empty last piece: "1," gives "1" and
  // "".
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace yorunagi
