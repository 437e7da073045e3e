/*
 * Checks the item text builders against exact strings in English and Japanese. Each case sets the
 * language override before calling a builder, since the same call must give different text per
 * language, and each test clears the override at its end so that later tests start without it.
 */
#include "edit/ItemInfoText.hpp"

#include <gtest/gtest.h>

#include "foundation/Localize.hpp"

namespace yorunagi {
namespace {

TEST(ItemInfoTextTest, ValueLinesShowTheBonusOnlyWhenThereIsOne) {
  struct Case {
    const char* language;
    int bonus;
    const char* line;
  };
  const Case cases[] = {
      {"en", 6, "Attack: 26 (+6)\n"},
      {"en", 0, "Attack: 20\n"},
      {"ja", 6, "攻撃力:26 (+6)\n"},
  };
  for (const Case& c : cases) {
    Localize::SetLanguageOverride(c.language);
    // Base 20 with bonus 6 prints the sum, 26, and then the bonus; with bonus 0 the bracket is
    // left out instead of reading "(+0)".
    EXPECT_EQ(ItemInfoText::ValueLine("Word_ItemInfoName1", 20, c.bonus), c.line);
  }
  Localize::SetLanguageOverride(std::nullopt);
}

TEST(ItemInfoTextTest, SoulItemShowsOnlyWhoEquipsTheHeadingAndOptions) {
  // Japanese sets its labels in 【】; English uses plain punctuation.
  struct Case {
    const char* language;
    const char* head;
    const char* buildUp;
  };
  const Case cases[] = {
      {"en", "Equippable by:\nEveryone\nBase Stats:\n<color=yellow>EX Options:\n[+] ", "+ 3 / 10"},
      {"ja", "【装備可能】\n全員\n【基本性能】\n<color=yellow>【EXオプション】\n[+]", "【+ 3 / 10】"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Localize::SetLanguageOverride(c.language);
    Entity_ItemData::Param row;
    row.NameKey = "Item0005";
    row.ItemType = 4;
    row.EquipType = 9;
    row.RareLv = 4;
    row.MaxBuildUp = 0;
    row.Atk = 50;  // ignored: souls have no value lines
    ItemData item;
    item.itemRareLv = 4;
    item.exOption1 = 1;
    const std::string detail = ItemInfoText::DetailText(item, row);
    // rfind from position 0 can match only at the very start, so this is a prefix check and leaves
    // the option's own wording open.
    EXPECT_EQ(detail.rfind(c.head, 0), 0u) << detail;
    // The closing tag is eight characters long and must come last, so the yellow opened in the
    // head covers all the option text.
    EXPECT_EQ(detail.substr(detail.size() - 8), "</color>");
    EXPECT_EQ(ItemInfoText::BuildUpText(item, row), "");
    row.MaxBuildUp = 10;
    item.itemBuildUp = 3;
    EXPECT_EQ(ItemInfoText::BuildUpText(item, row), c.buildUp);
    EXPECT_EQ(ItemInfoText::NameText(item, row).rfind("<color=lime>", 0), 0u);
  }
  Localize::SetLanguageOverride(std::nullopt);
}

}  // namespace
}  // namespace yorunagi
