#pragma once

#include <string>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// The texts of the item info window for one item and its table row, in the game's language.
class ItemInfoText {
 public:
  using Row = Entity_ItemData::Param;

  // "【+ 3 / 10】" ("+ 3 / 10" in English), or empty when the item cannot be built up.
  static std::string BuildUpText(const ItemData& item, const Row& row);
  // The localised name in its rank colour.
  static std::string NameText(const ItemData& item, const Row& row);
  // Who may equip it, its value lines with build-up bonus, then the normal and EX option texts.
  static std::string DetailText(const ItemData& item, const Row& row);
  // What an item without a table row (an old or edited save) shows as its name.
  static std::string UnknownNameText();

  // "label:total\n" or "label:total (+bonus)\n".
  static std::string ValueLine(const std::string& labelKey, int tableValue, int bonus);
};

}  // namespace yorunagi
