// The item panel as a player uses it: taps on the grid, the info window and the modal,
// with the save store checked after every command.
#include <gtest/gtest.h>

#include "edit/EditComponents.hpp"
#include "edit/ItemEditController.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "services/LocalizeComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// The panel in a host area of the edit window's size.
constexpr const char* kHost = R"({"objects": [
  {"name": "Services", "components": [{"type": "GamePlayManager"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"template": "UI/Edit/EditHeader", "rect": {"anchor": [0, 1], "pivot": [0, 1], "anchoredPosition": [748, -24], "sizeDelta": [310, 70]}},
    {"name": "ItemEditUI", "rect": {"sizeDelta": [1234, 500], "anchoredPosition": [0, -60]}, "children": [{"template": "UI/Edit/ItemEdit"}]}
  ]}
]})";

// Rows of the shipped table: items 1/4 are Samurai weapons, 2 a Ninja weapon, 3 a Monk weapon.
ItemData Owned(int itemId, std::string time = "2026/12/01 10:00:00") {
  // An id without a table row keeps the default type, rank and equip type; the id and time are set
  // either way.
  const auto* row = DataTables::Shared().itemData.FindItem(itemId);
  ItemData item;
  item.itemId = itemId;
  item.itemGetTime = std::move(time);
  if (row != nullptr) {
    item.itemType = row->ItemType;
    item.itemRareLv = row->RareLv;
    item.equipType = row->EquipType;
  }
  return item;
}

// Only for ids the table holds, since the row is used without a null check.
int SellValue(int itemId) { return DataTables::Shared().itemData.FindItem(itemId)->SellValue; }

class ItemEditPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterEngineComponents();
    platform::RegisterMotionComponents();
    GamePlayManager::RegisterComponent();
    RegisterLocalizeComponents();
    RegisterEditComponents();
    Localize::SetLanguageOverride("en");
    SaveData::SetFolder(folder_.Path());
  }
  void TearDown() override {
    Localize::SetLanguageOverride(std::nullopt);
    SaveData::UseDefaultFolder();
  }

  // Everything is saved before the scene loads, and Initialize runs only after the header has read
  // its values. Item box 1 is written on each call, even when empty; box 2 is never written, and
  // the move test counts on it starting empty. A failed ASSERT here leaves only this helper, not
  // the calling test.
  void Open(const std::vector<ItemData>& inventory, int soul = 0, const std::vector<ItemData>& box1 = {}) {
    SaveData::Set(SaveKeys::Inventory(), inventory);
    SaveData::Set(SaveKeys::ItemBox(1), box1);
    SaveData::Set(SaveKeys::SoulPoint, soul);
    SaveData::Set(SaveKeys::SelectCharacter, 1);
    ASSERT_TRUE(driver_.LoadFromText(kHost, "item-host.json"));
    driver_.Frames(1);
    driver_.Get<EditParent>("EditHeader")->LoadFromSave();
    Panel().Initialize();
    driver_.Frames(1);
  }
  ItemEditController& Panel() { return *driver_.Get<ItemEditController>("ItemEdit"); }
  bool Pending() { return GamePlayManager::Instance()->isFlgSave; }
  // Reads the save store rather than the panel's own list, so a command that changes only the
  // panel is noticed.
  std::vector<ItemData> StoredInventory() { return SaveData::Get(SaveKeys::Inventory()); }

  test_support::TempFolder folder_{"yorunagi-itempanel"};
  test_support::SceneDriver driver_;
};

// Items 1 and 4 are weapons for the same character, so equipping the second must release the
// first. Cells count from 0: three items fill GridItem0 to GridItem2, and GridItem3 stays hidden.
TEST_F(ItemEditPanelTest, InfoWindowEquipsAndTheBadgeFollowsTheSlot) {
  Open({Owned(1), Owned(4), Owned(2)});
  EXPECT_EQ(driver_.TextOf("HeaderText"), "Inventory (3 / 24)");
  EXPECT_FALSE(driver_.IsVisible("GridItem3"));
  ASSERT_TRUE(driver_.Click("GridItem0"));
  ASSERT_TRUE(driver_.IsVisible("ItemInfoWindow"));
  EXPECT_NE(driver_.TextOf("ItemInfoDetailText").find("Attack:"), std::string::npos);
  ASSERT_TRUE(driver_.Click("ItemInfoEquipButton"));
  EXPECT_TRUE(driver_.IsVisible("EquipIcon1"));
  EXPECT_FALSE(driver_.IsInteractable("ItemInfoEquipButton"));
  EXPECT_FALSE(driver_.IsInteractable("ItemInfoSellButton")) << "equipped items are not sold";
  EXPECT_TRUE(Pending());
  ASSERT_TRUE(driver_.Click("GridItem1"));
  ASSERT_TRUE(driver_.Click("ItemInfoEquipButton"));
  // After the swap the first weapon holds 9 and the second holds 1, the number that marks the
  // equipped item here.
  EXPECT_EQ(StoredInventory()[0].equipNo, 9);
  EXPECT_EQ(StoredInventory()[1].equipNo, 1);
  ASSERT_TRUE(driver_.Click("GridItem2"));
  EXPECT_FALSE(driver_.IsInteractable("ItemInfoEquipButton")) << "the Ninja's weapon";
  // The stored inventory and the panel's list must still be equal after both equips.
  EXPECT_EQ(StoredInventory(), Panel().store.inventoryList);
}

TEST_F(ItemEditPanelTest, MultiSaleSkipsLockedAndEquippedItems) {
  // The letters used as times make each item distinct, so the comparison after the sale shows
  // exactly which ones are left.
  std::vector<ItemData> inventory = {Owned(1, "a"), Owned(2, "b"), Owned(3, "c"), Owned(4, "d"), Owned(5, "e")};
  inventory[1].lockType = 1;
  inventory[3].equipNo = 1;
  Open(inventory, 100);
  ASSERT_TRUE(driver_.Click("MultiSelectButton"));
  // Cell 2 is deliberately not tapped. Of the four taps, 1 is locked and 3 is equipped, so only 0
  // and 4 enter the selection.
  for (const char* cell : {"GridItem0", "GridItem1", "GridItem3", "GridItem4"}) ASSERT_TRUE(driver_.Click(cell));
  EXPECT_EQ(Panel().itemMultiSelectList, (std::vector<int>{0, 4})) << "locked and equipped cells are not taken";
  EXPECT_TRUE(Panel().gridItems.at("GridItem4")->checkIcon->activeSelf());
  ASSERT_TRUE(driver_.Click("MultiSellButton"));
  EXPECT_EQ(driver_.TextOf("ItemModalSellGetPointText"), std::to_string(SellValue(1) + SellValue(5)));
  ASSERT_TRUE(driver_.Click("ItemModalSellButton"));
  // The items left are b, c and d in their old order. Removing index 0 moves the item at index 4
  // down to 3, so this also catches a sale that removes by an index that has already shifted.
  EXPECT_EQ(StoredInventory(), (std::vector<ItemData>{inventory[1], inventory[2], inventory[3]}));
  EXPECT_EQ(SaveData::Get(SaveKeys::SoulPoint), 100 + SellValue(1) + SellValue(5));
  // The statistic counts only the soul earned by the sale, without the 100 the player started
  // with.
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()).totalGetSoul, SellValue(1) + SellValue(5));
  EXPECT_EQ(driver_.TextOf("HeaderSoulText"), std::to_string(100 + SellValue(1) + SellValue(5)));
  EXPECT_FALSE(driver_.IsVisible("ItemMultiSelectCommand"));
  EXPECT_FALSE(driver_.IsVisible("ItemModalPanel"));
}

TEST_F(ItemEditPanelTest, BuildUpWindowStepsTheTargetAndRefusesWithoutSoul) {
  const auto* row = DataTables::Shared().itemData.FindItem(1);
  // The player holds one soul less than all levels together cost. If a level cost 100 and the
  // maximum were 10, the full cost would be 1000 and the player would hold 999: too little for the
  // maximum, enough for one level.
  const int fullCost = row->BuildCost * row->MaxBuildUp;
  Open({Owned(1)}, fullCost - 1);
  ASSERT_TRUE(driver_.Click("GridItem0"));
  ASSERT_TRUE(driver_.Click("ItemInfoBuildUpButton"));
  EXPECT_EQ(driver_.TextOf("ItemModalBuildUpCostText"), std::to_string(row->BuildCost));
  // The window opens with a target one level up, priced at one BuildCost. Ten more steps must
  // reach the maximum of item 1, or the cost below would not equal fullCost.
  ASSERT_TRUE(driver_.Click("BuildUp10"));
  EXPECT_EQ(driver_.TextOf("ItemModalBuildUpCostText"), std::to_string(fullCost)) << "held at the maximum";
  EXPECT_FALSE(driver_.Click("ItemInfoLockButton")) << "the modal covers the lock";
  ASSERT_TRUE(driver_.Click("ItemModalBuildUpButton"));
  EXPECT_EQ(driver_.TextOf("ItemModalErrorText"), GamePlayManager::LocalizeText("Word_SoulError"));
  // A refused build-up leaves the stored level at 0, and the window stays open for the next press.
  EXPECT_EQ(StoredInventory()[0].itemBuildUp, 0);
  // Stepping down ten stops at one level above the current one, so the next press costs a single
  // BuildCost.
  ASSERT_TRUE(driver_.Click("BuildDown10"));
  ASSERT_TRUE(driver_.Click("ItemModalBuildUpButton"));
  EXPECT_EQ(StoredInventory()[0].itemBuildUp, 1);
  EXPECT_EQ(SaveData::Get(SaveKeys::SoulPoint), fullCost - 1 - row->BuildCost);
  EXPECT_TRUE(driver_.IsVisible("ItemModalPanel")) << "the window stays for the next level";
  EXPECT_TRUE(Panel().gridItems.at("GridItem0")->buildUpIcon->activeSelf());
}

TEST_F(ItemEditPanelTest, BuildUpSparklesOverTheIconAndHidesAfterItsTime) {
  const auto* row = DataTables::Shared().itemData.FindItem(1);
  // Pays for exactly three levels, one for each of the three build-up presses below.
  Open({Owned(1)}, row->BuildCost * 3);
  ASSERT_TRUE(driver_.Click("GridItem0"));
  ASSERT_TRUE(driver_.Click("ItemInfoBuildUpButton"));
  EXPECT_FALSE(driver_.IsVisible("ItemModalBuildUpEffect"));
  ASSERT_TRUE(driver_.Click("ItemModalBuildUpButton"));
  EXPECT_TRUE(driver_.IsVisible("ItemModalBuildUpEffect"));
  driver_.Seconds(0.3f);
  ASSERT_TRUE(driver_.Click("ItemModalBuildUpButton")) << "a second build-up while it still plays";
  EXPECT_EQ(StoredInventory()[0].itemBuildUp, 2);
  // By now 0.9 s have passed since the first press but only 0.6 s since the second. A play
  // restarted by the second press would still be showing if it lasts longer than 0.6 s.
  driver_.Seconds(0.6f);
  EXPECT_FALSE(driver_.IsVisible("ItemModalBuildUpEffect")) << "one play per show, not restarted";
  ASSERT_TRUE(driver_.Click("ItemModalBuildUpButton"));
  EXPECT_TRUE(driver_.IsVisible("ItemModalBuildUpEffect")) << "re-armed once it ended";
}

TEST_F(ItemEditPanelTest, OnlyRankFourCellsShineAndTheShineFollowsTheShownList) {
  // Picks the first fitting row of each rank instead of fixed ids, so the test keeps working when
  // the table changes. 0 means not found yet, and the assertions below stop the test if a rank is
  // missing.
  int rankFour = 0;
  int rankOne = 0;
  for (const auto& sheet : DataTables::Shared().itemData.sheets) {
    for (const auto& row : sheet.list) {
      if (row.RareLv >= 4 && rankFour == 0) rankFour = row.ItemId;
      if (row.RareLv == 1 && rankOne == 0) rankOne = row.ItemId;
    }
  }
  ASSERT_NE(rankFour, 0);
  ASSERT_NE(rankOne, 0);
  // The box holds the same two items in reverse order, so switching lists must move the shine from
  // cell 0 to cell 1.
  Open({Owned(rankFour), Owned(rankOne)}, 0, {Owned(rankOne), Owned(rankFour)});
  // A cell counts as shining when its animator is enabled and in the Shine state. Each call also
  // checks that the image's alpha is above zero exactly when that holds, so a stopped cell may not
  // keep a visible glow.
  const auto shining = [this](int index) {
    const GridItem& cell = *Panel().gridItems.at("GridItem" + std::to_string(index));
    const bool running = cell.shinyEffectAnimator->enabled && cell.shinyEffectAnimator->CurrentStateName() == "Shine";
    EXPECT_EQ(running, cell.shinyImage->color.a > 0.0f) << "cell " << index << ": alpha and animator agree";
    return running;
  };
  Panel().ItemShinyEffectAnimationPlay();  // as the host does when the panel is shown
  driver_.Seconds(0.4f);
  EXPECT_TRUE(shining(0));
  EXPECT_FALSE(shining(1));
  // The test does not call the play method again, so the switch itself must start and stop the
  // shine on the cells.
  ASSERT_TRUE(driver_.Click("ItemBoxModeButton"));
  driver_.Seconds(0.4f);
  EXPECT_FALSE(shining(0));
  EXPECT_TRUE(shining(1));
}

TEST_F(ItemEditPanelTest, MovesRefuseAFullBoxAndShowTheReason) {
  // Forty items fill box 1 to its limit, while box 2 is free.
  Open({Owned(1), Owned(2)}, 0, std::vector<ItemData>(40, Owned(3)));
  ASSERT_TRUE(driver_.Click("GridItem1"));
  ASSERT_TRUE(driver_.Click("ItemInfoMoveButton"));
  ASSERT_TRUE(driver_.Click("ItemModalMoveSetButton1"));
  // The error text is the box name joined directly to the localized reason, with nothing between
  // them.
  EXPECT_EQ(driver_.TextOf("ItemModalErrorText"), "Item Box1" + GamePlayManager::LocalizeText("Word_MoveError1"));
  EXPECT_EQ(StoredInventory().size(), 2u);
  // The refusal kept the move window open, so another box can be chosen at once. This time the
  // item leaves the inventory and arrives in box 2 unchanged, its time included.
  ASSERT_TRUE(driver_.Click("ItemModalMoveSetButton2"));
  EXPECT_EQ(StoredInventory(), (std::vector<ItemData>{Owned(1)}));
  EXPECT_EQ(SaveData::Get(SaveKeys::ItemBox(2)), (std::vector<ItemData>{Owned(2)}));
  EXPECT_FALSE(driver_.IsVisible("ItemInfoWindow"));
  // Box mode opens on box 1, although the last move went to box 2.
  ASSERT_TRUE(driver_.Click("ItemBoxModeButton"));
  EXPECT_EQ(driver_.TextOf("HeaderText"), "Item Box 1 (40 / 40)");
  // The box buttons answer with an item's info open; the info of the box left goes with it.
  ASSERT_TRUE(driver_.Click("GridItem0"));
  EXPECT_TRUE(driver_.IsVisible("ItemInfoWindow"));
  ASSERT_TRUE(driver_.Click("BoxButton2"));
  EXPECT_EQ(driver_.TextOf("HeaderText"), "Item Box 2 (1 / 40)");
  EXPECT_FALSE(driver_.IsVisible("ItemInfoWindow"));
}

TEST_F(ItemEditPanelTest, AnItemTheTablesDoNotKnowShowsAsUnknownWithoutCommands) {
  ItemData stray = Owned(1);
  // Only the id is unknown; type, rank and equip type still come from item 1. The commands must
  // therefore be switched off because the table has no row, not because the other fields are
  // empty.
  stray.itemId = 9999;
  Open({stray});
  ASSERT_TRUE(driver_.Click("GridItem0"));
  EXPECT_EQ(driver_.TextOf("ItemInfoNameText"), "Unknown Item");
  for (const char* button :
       {"ItemInfoBuildUpButton", "ItemInfoEquipButton", "ItemInfoSellButton", "ItemInfoMoveButton"}) {
    EXPECT_FALSE(driver_.IsInteractable(button)) << button;
  }
  // Looking at an unknown item must neither drop it from the save nor change it.
  EXPECT_EQ(StoredInventory(), (std::vector<ItemData>{stray}));
}

}  // namespace
}  // namespace yorunagi
