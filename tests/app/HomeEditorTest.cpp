#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "autoplay/HomeEditor.hpp"
#include "edit/SkillTreeItem.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveKeys.hpp"
#include "home/HomeTestScenes.hpp"

namespace yorunagi {
namespace {

ItemData Item(int id, int equipNo = ItemData::kNotEquipped) {
  const auto* row = DataTables::Shared().itemData.FindItem(id);
  ItemData item;
  item.itemId = id;
  item.itemType = row->ItemType;
  item.itemRareLv = row->RareLv;
  item.equipType = row->EquipType;
  item.equipNo = equipNo;
  return item;
}

class HomeEditorTest : public HomeRunFixture {};

// A Samurai home visit with a weaker blade worn, a better one, clothes and gauntlets in a full
// bag, soul, and points for the tree: the bot, only tapping the edit area, leaves a save that
// wears the better blade, the clothes and a gauntlet, has built them up, sold the rest to make
// room, opened tree items in order within its points and put its dearest opened skills in the
// open slots.
TEST_F(HomeEditorTest, WearsTheBetterItemsBuildsUpOpensTheTreeAndFillsTheSlots) {
  constexpr int kWeakBlade = 1, kBetterBlade = 7, kClothes = 76, kGauntlet = 101;
  constexpr std::size_t kBagSize = 24;
  constexpr int kPoints = 60, kSoul = 100000;
  Set(SaveKeys::GamePlayStatus, 2);
  Set(SaveKeys::TutorialFlg, 1);
  Set(SaveKeys::DaysLeft, 3);
  Set(SaveKeys::RandomEvent, -1);
  Set(SaveKeys::SelectCharacter, 1);
  Set(SaveKeys::CharacterPoint, kPoints);
  Set(SaveKeys::SoulPoint, kSoul);
  // The better items sit in the last row, below what the grid shows at first.
  std::vector<ItemData> bag{Item(kWeakBlade, 1)};
  bag.resize(kBagSize - 2, Item(kGauntlet));
  bag.push_back(Item(kClothes));
  bag.push_back(Item(kBetterBlade));
  SaveData::Set(SaveKeys::Inventory(), bag);
  SkillTreeData tree;
  tree.battleSkillList = {1, 2, 3, 4};
  SaveData::Set(SaveKeys::SkillTreeOf(1), tree);
  ASSERT_TRUE(Open("HomeScene"));

  HomeEditor editor;
  editor.Want(HomeEditor::All);
  for (int frame = 0; frame < 20000 && editor.Busy(); ++frame) {
    if (frame % 3 == 0) editor.Act();
    driver.Frames(1);
  }
  ASSERT_FALSE(editor.Busy()) << driver.Describe();
  EXPECT_FALSE(driver.IsVisible("EditUI")) << "the edit area is closed again";
  const HomeEditor::Done done = editor.TakeDone();

  // Worn: the better blade, the clothes, the first gauntlet; the full bag sold the rest.
  const auto inventory = SaveData::Get(SaveKeys::Inventory());
  ASSERT_EQ(inventory.size(), 3u);
  EXPECT_EQ(inventory[0].itemId, kGauntlet);
  EXPECT_EQ(inventory[0].equipNo, 3);
  EXPECT_EQ(inventory[1].itemId, kClothes);
  EXPECT_EQ(inventory[1].equipNo, 2);
  EXPECT_EQ(inventory[2].itemId, kBetterBlade);
  EXPECT_EQ(inventory[2].equipNo, 1);
  EXPECT_EQ(done.equipped, 3);
  EXPECT_EQ(done.sold, static_cast<int>(kBagSize) - 3);
  const auto row = [](int id) { return DataTables::Shared().itemData.FindItem(id); };
  const int earned = row(kWeakBlade)->SellValue + (static_cast<int>(kBagSize) - 4) * row(kGauntlet)->SellValue;
  // Soul enough for every level of everything worn.
  int levels = 0, soulCost = 0;
  for (const ItemData& item : inventory) {
    EXPECT_EQ(item.itemBuildUp, row(item.itemId)->MaxBuildUp) << item.itemId;
    levels += row(item.itemId)->MaxBuildUp;
    soulCost += row(item.itemId)->BuildCost * row(item.itemId)->MaxBuildUp;
  }
  EXPECT_EQ(done.builtUp, levels);
  EXPECT_EQ(Get(SaveKeys::SoulPoint), kSoul + earned - soulCost);

  // Tree: within the points, each item after its prerequisites.
  const SkillTreeData opened = SaveData::Get(SaveKeys::SkillTreeOf(1));
  ASSERT_FALSE(opened.openIdList.empty());
  EXPECT_EQ(done.treeOpened, static_cast<int>(opened.openIdList.size()));
  int spent = 0;
  for (std::size_t i = 0; i < opened.openIdList.size(); ++i) {
    const auto* item = driver.Get<SkillTreeItem>("Item" + std::to_string(opened.openIdList[i]));
    ASSERT_NE(item, nullptr);
    spent += item->openCost;
    for (const int required : item->requestSkillTreeIds)
      EXPECT_NE(std::find(opened.openIdList.begin(), opened.openIdList.begin() + static_cast<long>(i), required),
                opened.openIdList.begin() + static_cast<long>(i));
  }
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), kPoints - spent);

  // Slots 1-3 are open on a fresh map: the three dearest opened skills, dearest first.
  std::vector<int> skills = opened.battleSkillList;
  const auto cost = [](int no) {
    return DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(no, 1))->Cost;
  };
  std::stable_sort(skills.begin(), skills.end(),
                   [&](int a, int b) { return cost(a) != cost(b) ? cost(a) > cost(b) : a > b; });
  const SkillSetting slots = SaveData::Get(SaveKeys::SkillSettingOf(1));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(slots.Slot(slot), skills[static_cast<std::size_t>(slot - 1)]) << slot;
  EXPECT_EQ(slots.Slot(4), 0) << "a shut slot stays empty";
  EXPECT_GT(done.slots, 0);
}

}  // namespace
}  // namespace yorunagi
