/*
 * Turns one item and its table row into the display strings of an item description: build-up
 * level, coloured name and a multi-line detail block. DetailText assembles the block from top to
 * bottom, taking base values from the row and the build-up level and options from the item.
 * Wording is looked up by key through GamePlayManager, and bonuses come from StatusCalculator. The
 * functions here keep no state between calls.
 */
#include "edit/ItemInfoText.hpp"

#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "rules/StatusCalculator.hpp"

namespace yorunagi {
namespace {

std::string Text(const std::string& key) { return GamePlayManager::LocalizeText(key); }

std::string Labelled(const std::string& labelKey, const std::string& value) {
  return GamePlayManager::LocalizeFormat("Word_ItemInfoValue", Text(labelKey), value);
}

// The line break comes first, unlike in ValueLine, so the option block ends without an empty line.
std::string ExOptionLine(int option) {
  return "\n" + GamePlayManager::LocalizeFormat("Word_ItemInfoExOption", StatusCalculator::GetExoptionText(option));
}

// A stat whose table value is 0 is left out before its build-up bonus is even computed. Speed is
// printed regardless, with one decimal and no bonus. Types other than 1 to 3 yield an empty
// string.
std::string ValueLines(const ItemData& item, const Entity_ItemData::Param& row) {
  const int lv = item.itemBuildUp;
  std::string lines;
  switch (row.ItemType) {
    case 1:
      lines += Labelled("Word_ItemInfoName5", fmt::format("{:.1f}", row.Speed)) + "\n";
      if (row.Atk > 0) {
        lines += ItemInfoText::ValueLine("Word_ItemInfoName1", row.Atk,
                                         StatusCalculator::GetCalculateAtkFromBuildUp(row.EquipType, row.RareLv, lv));
      }
      if (row.SpiritAtk > 0) {
        lines +=
            ItemInfoText::ValueLine("Word_ItemInfoName2", row.SpiritAtk,
                                    StatusCalculator::GetCalculateSpiritAtkFromBuildUp(row.EquipType, row.RareLv, lv));
      }
      break;
    case 2:
      if (row.Def > 0) {
        lines += ItemInfoText::ValueLine("Word_ItemInfoName3", row.Def,
                                         StatusCalculator::GetCalculateClothesDefFromBuildUp(row.RareLv, lv));
      }
      if (row.SpiritDef > 0) {
        lines += ItemInfoText::ValueLine("Word_ItemInfoName4", row.SpiritDef,
                                         StatusCalculator::GetCalculateClothesSpiritDefFromBuildUp(row.RareLv, lv));
      }
      break;
    case 3:
      if (row.Def > 0) {
        lines += ItemInfoText::ValueLine("Word_ItemInfoName3", row.Def,
                                         StatusCalculator::GetCalculateGauntletDefFromBuildUp(row.RareLv, lv));
      }
      if (row.SpiritDef > 0) {
        lines += ItemInfoText::ValueLine("Word_ItemInfoName4", row.SpiritDef,
                                         StatusCalculator::GetCalculateGauntletSpiritDefFromBuildUp(row.RareLv, lv));
      }
      break;
    default: break;
  }
  return lines;
}

// The first option gates the whole block: if it is below 1, options 2 to 4 are not shown even when
// set. Past that gate, gaps among the later ones are skipped.
std::string ExOptionLines(const ItemData& item) {
  if (item.exOption1 < 1) return "";
  std::string lines = "<color=yellow>" + GameUtility::ItemLabelText(Text("Word_ItemInfoTitle2"), true);
  lines += ExOptionLine(item.exOption1);
  for (const int option : {item.exOption2, item.exOption3, item.exOption4}) {
    if (option > 0) lines += ExOptionLine(option);
  }
  return lines + "</color>";
}

}  // namespace

std::string ItemInfoText::BuildUpText(const ItemData& item, const Row& row) {
  if (row.MaxBuildUp < 1) return "";
  const std::string level = "+ " + std::to_string(item.itemBuildUp) + " / " + std::to_string(row.MaxBuildUp);
  return GameUtility::ItemLabelText(level, false);
}

// The opening and closing colour tags must be asked for with the same rarity so that they pair up.
std::string ItemInfoText::NameText(const ItemData& item, const Row& row) {
  return GameUtility::GetItemRareColorTag(item.itemRareLv) + GamePlayManager::LocalizeName(row.NameKey) +
         GameUtility::GetItemRareColorCloseTag(item.itemRareLv);
}

std::string ItemInfoText::DetailText(const ItemData& item, const Row& row) {
  std::string detail = GameUtility::GetItemEquipCharacterText(row.EquipType);
  detail += "\n" + GameUtility::ItemLabelText(Text("Word_ItemInfoTitle1"), true) + "\n";
  // Types 4 and 5 get no value lines from ValueLines but can still show a normal option.
  if (row.ItemType >= 1 && row.ItemType <= 5) {
    detail += ValueLines(item, row);
    if (item.normalOption >= 1) detail += StatusCalculator::GetNormalOptionText(item.normalOption) + "\n";
  }
  return detail + ExOptionLines(item);
}

std::string ItemInfoText::UnknownNameText() { return Text("Word_ItemUnknown"); }

// The printed total already includes the bonus: a table value of 120 with a bonus of 15 gives 135
// (+15). With a bonus of 0 the brackets are dropped.
std::string ItemInfoText::ValueLine(const std::string& labelKey, int tableValue, int bonus) {
  std::string line = Labelled(labelKey, std::to_string(tableValue + bonus));
  if (bonus < 1) return line + "\n";
  return line + " (+" + std::to_string(bonus) + ")\n";
}

}  // namespace yorunagi
