/*
 * Runs ItemStore's operations on a small item table and checks both the store's lists and what
 * reached SaveData. A test writes a save and loads the store from it through Start, calls an
 * operation by list and index, then compares the two sides with ExpectStored. Some tests edit the
 * store's fields directly; such an edit matches the save again only after a successful operation
 * has written it. The last test needs no save and sorts plain lists with ItemSort.
 */
#include "edit/ItemStore.hpp"

#include <gtest/gtest.h>

#include "edit/ItemSort.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// Item 1 Samurai weapon, 2 Ninja weapon, 3 clothes for all (no build-up), 4 gauntlet,
// 5 soul, 6 pet (rank 4). Item 999 has no row.
constexpr const char* kItemTable =
    "NameKey,ItemId,RareLv,ItemType,EquipType,Speed,Atk,Def,SpiritAtk,SpiritDef,SellValue,MaxBuildUp,BuildCost,"
    "NormalOption,ExOptionTableNo\n"
    "Item0001,1,1,1,1,1.0,20,0,0,0,20,10,100,0,1\n"
    "Item0002,2,2,1,2,0.7,6,0,4,0,25,5,30,0,2\n"
    "Item0003,3,1,2,9,0,0,8,0,0,30,0,0,0,1\n"
    "Item0004,4,3,3,9,0,0,5,0,3,40,5,50,0,1\n"
    "Item0005,5,2,4,9,0,0,0,0,0,50,5,50,0,1\n"
    "Item0006,6,4,5,9,0,0,0,0,0,500000,5,50,0,1\n";

// The type comes from the caller and need not match the row in the table. Equip type 1 or 2 ties
// the item to one character, and 9 means everyone.
ItemData Item(int itemId, int type, int rank = 1, std::string time = "2026/01/01 00:00:00") {
  ItemData item;
  item.itemId = itemId;
  item.itemType = type;
  item.itemRareLv = rank;
  item.itemGetTime = std::move(time);
  item.equipType = itemId <= 2 ? itemId : 9;  // copied from the row, as a drop does
  return item;
}

// Reduces a list to its ids, so that a test can compare contents and order in one line.
std::vector<int> Ids(const std::vector<ItemData>& list) {
  std::vector<int> ids;
  for (const ItemData& item : list) ids.push_back(item.itemId);
  return ids;
}

class ItemStoreTest : public ::testing::Test {
 protected:
  // The folder is set before anything is saved. LoadText returns an error or nothing, so an empty
  // result means the table was read. The store then works on this fixture's table through a
  // pointer.
  void SetUp() override {
    SaveData::SetFolder(folder_.Path());
    ASSERT_FALSE(TableLoader::LoadText(table_, kItemTable, "items.csv").has_value());
    store_.itemMasterData = &table_;
  }
  void TearDown() override { SaveData::UseDefaultFolder(); }

  // The save store holds exactly what the panel shows.
  void ExpectStored() const {
    EXPECT_EQ(SaveData::Get(SaveKeys::Inventory()), store_.inventoryList);
    // Box numbers start at 1; the inventory is a list of its own and is compared above.
    for (int boxNo = 1; boxNo <= ItemStore::kBoxCount; ++boxNo) {
      EXPECT_EQ(SaveData::Get(SaveKeys::ItemBox(boxNo)), store_.List(boxNo)) << "box " << boxNo;
    }
    EXPECT_EQ(SaveData::Get(SaveKeys::SoulPoint), store_.soulPoint);
  }

  // Writes the save first and lets the store read it, so a test that needs a filled box must save
  // that box before calling this.
  void Start(std::vector<ItemData> inventory, int soul = 0) {
    SaveData::Set(SaveKeys::Inventory(), inventory);
    SaveData::Set(SaveKeys::SoulPoint, soul);
    store_.Load();
  }

  // Members are destroyed in reverse order, so the table outlives the store pointing to it, and
  // the folder goes last.
  test_support::TempFolder folder_{"yorunagi-edit"};
  Entity_ItemData table_;
  ItemStore store_;
};

TEST_F(ItemStoreTest, EquipReplacesOnlyTheSlotsItemAndRefusesOthers) {
  Start({Item(1, 1), Item(1, 1), Item(2, 1), Item(3, 2), Item(999, 1)});
  using O = ItemStore::Outcome;
  // Fresh save: nothing in the slot yet, nothing else changes.
  EXPECT_EQ(store_.Equip(0, 1), O::Done);
  EXPECT_EQ(store_.inventoryList[0].equipNo, 1);
  EXPECT_EQ(store_.Equip(1, 1), O::Done);
  // Equipping the second item releases the first: 9 is the number of an item that is not equipped.
  EXPECT_EQ(store_.inventoryList[0].equipNo, 9);
  EXPECT_EQ(store_.inventoryList[1].equipNo, 1);
  EXPECT_EQ(store_.Equip(3, 2), O::Done) << "an item for everyone fits any character";
  EXPECT_EQ(store_.inventoryList[3].equipNo, 2);
  EXPECT_EQ(store_.inventoryList[1].equipNo, 1) << "another slot keeps its item";
  EXPECT_EQ(store_.Equip(2, 1), O::NotEquippable) << "the Ninja's weapon";
  // The item already sits in this slot, so the call is refused instead of being repeated.
  EXPECT_EQ(store_.Equip(1, 1), O::Equipped);
  EXPECT_EQ(store_.Equip(4, 1), O::NoRow);
  // Index 24 lies beyond the five items and gives an outcome instead of an access.
  EXPECT_EQ(store_.Equip(24, 1), O::NoItem);
  ExpectStored();
}

TEST_F(ItemStoreTest, BuildUpCostsSoulAndStopsAtTheMaximum) {
  ItemData nearlyFull = Item(1, 1);
  nearlyFull.itemBuildUp = 9;
  Start({Item(1, 1), nearlyFull, Item(3, 2)}, 999);
  using O = ItemStore::Outcome;
  // Ten steps from 0 to 10 at the row's cost of 100 each make 1000, one more than the 999 soul in
  // hand, so the next call must change neither the item nor the soul.
  EXPECT_EQ(store_.BuildUpCost(store_.inventoryList[0], 10), 1000);
  EXPECT_EQ(store_.BuildUp(ItemStore::kInventory, 0, 10), O::NotEnoughSoul);
  EXPECT_EQ(store_.inventoryList[0].itemBuildUp, 0);
  EXPECT_EQ(store_.soulPoint, 999);
  store_.soulPoint = 1000;
  EXPECT_EQ(store_.BuildUp(ItemStore::kInventory, 0, 10), O::Done);
  EXPECT_EQ(store_.inventoryList[0].itemBuildUp, 10);
  EXPECT_EQ(store_.soulPoint, 0);
  ExpectStored();
  // From 9 only one step is left, so a target of 50 costs 100 and uses up exactly this soul.
  store_.soulPoint = 100;
  EXPECT_EQ(store_.BuildUp(ItemStore::kInventory, 1, 50), O::Done) << "the target is clamped to the maximum";
  EXPECT_EQ(store_.inventoryList[1].itemBuildUp, 10);
  EXPECT_EQ(store_.soulPoint, 0);
  store_.soulPoint = 5000;
  // The calls below are refused and write nothing, so the save needs the same soul by hand for
  // ExpectStored to match.
  SaveData::Set(SaveKeys::SoulPoint, 5000);
  EXPECT_EQ(store_.BuildUp(ItemStore::kInventory, 1, 11), O::AtMaxBuildUp);
  EXPECT_EQ(store_.BuildUp(ItemStore::kInventory, 2, 1), O::AtMaxBuildUp) << "a table maximum of 0";
  EXPECT_EQ(store_.soulPoint, 5000);
  ExpectStored();
}

TEST_F(ItemStoreTest, MultiSaleSellsOnlyFreeItemsWithRowsFromTheHighestIndex) {
  std::vector<ItemData> inventory;
  // The ids run 1 to 5 and then 1 to 3 again; the distinct times tell items with the same id apart
  // when the remaining list is compared.
  for (int i = 0; i < 8; ++i) inventory.push_back(Item(i % 5 + 1, 1, 1, "t" + std::to_string(i)));
  inventory[3].lockType = 1;
  inventory[4].equipNo = 4;
  inventory[6].itemId = 999;
  Start(inventory, 10);
  const std::vector<ItemData> before = store_.inventoryList;
  int gained = 0;
  // 2, 5, 7 go; locked 3, equipped 4 and row-less 6 stay; repeats and stale indices are ignored.
  EXPECT_EQ(store_.Sell(ItemStore::kInventory, {2, 5, 7, 3, 4, 6, 5, 40, -1}, gained), ItemStore::Outcome::Done);
  // Index 2 is item 3 for 30, index 5 is item 1 for 20 and index 7 is item 3 for 30. The repeated
  // 5 is paid once, and the indices mean positions before the sale.
  EXPECT_EQ(gained, 30 + 20 + 30);
  EXPECT_EQ(store_.soulPoint, 90);
  EXPECT_EQ(store_.statistics.totalGetSoul, 80);
  EXPECT_EQ(store_.inventoryList, (std::vector<ItemData>{before[0], before[1], before[3], before[4], before[6]}));
  ExpectStored();
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()).totalGetSoul, 80);
  // After the sale index 2 holds the locked item that used to be at 3. With nothing sellable in
  // the request, the outcome names the reason.
  EXPECT_EQ(store_.Sell(ItemStore::kInventory, {2}, gained), ItemStore::Outcome::Locked);
  EXPECT_EQ(store_.inventoryList.size(), 5u);
}

TEST_F(ItemStoreTest, SoulAndTotalsAreClampedOnSale) {
  Start({Item(6, 5), Item(6, 5), Item(6, 5)}, 999000);
  GameStatistics statistics;
  statistics.totalGetSoul = 99999000;
  // Start has already loaded the store, so the statistics saved here need a second Load to reach
  // it.
  SaveData::Set(SaveKeys::Statistics(), statistics);
  store_.Load();
  int gained = 0;
  EXPECT_EQ(store_.Sell(ItemStore::kInventory, {0, 1}, gained), ItemStore::Outcome::Done);
  // Two pets at 500000 each. The gain reports the full sum, although the soul and the running
  // total stop at their maximums.
  EXPECT_EQ(gained, 1000000);
  EXPECT_EQ(store_.soulPoint, ItemStore::kSoulPointMax);
  EXPECT_EQ(store_.statistics.totalGetSoul, ItemStore::kTotalGetSoulMax);
  ExpectStored();
}

TEST_F(ItemStoreTest, MovesKeepCapacityAndArriveInReverseOrder) {
  std::vector<ItemData> box(38, Item(3, 2));
  // Saved before Start, whose Load brings the box into the store.
  SaveData::Set(SaveKeys::ItemBox(2), box);
  Start({Item(1, 1, 1, "a"), Item(2, 1, 1, "b"), Item(3, 2, 1, "c"), Item(4, 3, 1, "d"), Item(5, 4, 1, "e")});
  using O = ItemStore::Outcome;
  // 38 + 3 = 41 is too many for the box, and the whole move is refused. The two items moved below
  // fill it to exactly 40.
  EXPECT_EQ(store_.Move(ItemStore::kInventory, 2, {0, 1, 2}), O::NoRoom);
  EXPECT_EQ(store_.inventoryList.size(), 5u);
  EXPECT_EQ(store_.List(2).size(), 38u);
  EXPECT_EQ(store_.Move(ItemStore::kInventory, 2, {1, 4}), O::Done);
  EXPECT_EQ(Ids(store_.inventoryList), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(store_.List(2).size(), 40u);
  // The higher index is moved first: item 5 from index 4 lands at 38, then item 2 from index 1 at
  // 39.
  EXPECT_EQ(store_.List(2)[38].itemId, 5);
  EXPECT_EQ(store_.List(2)[39].itemId, 2);
  ExpectStored();

  store_.inventoryList[0].equipNo = 1;
  store_.inventoryList[1].lockType = 1;
  EXPECT_EQ(store_.Move(ItemStore::kInventory, 1, {0}), O::Equipped);
  // Index 2 could move alone, but the locked index 1 stops both, so box 1 stays empty.
  EXPECT_EQ(store_.Move(ItemStore::kInventory, 1, {2, 1}), O::Locked) << "nothing moves when one may not";
  EXPECT_EQ(store_.List(1).size(), 0u);

  // Back to a full inventory.
  store_.inventoryList.assign(23, Item(3, 2));
  // 23 + 2 = 25 exceeds the inventory's room, while the single item below makes 24 and fits.
  EXPECT_EQ(store_.Move(2, ItemStore::kInventory, {0, 1}), O::NoRoom);
  EXPECT_EQ(store_.Move(2, ItemStore::kInventory, {39}), O::Done);
  EXPECT_EQ(store_.inventoryList.back().itemId, 2);
  EXPECT_EQ(store_.List(2).size(), 39u);
  EXPECT_EQ(store_.Move(2, 2, {0}), O::SameList);
  ExpectStored();
}

TEST_F(ItemStoreTest, LockTogglesAndProtects) {
  Start({Item(1, 1)});
  EXPECT_EQ(store_.ToggleLock(ItemStore::kInventory, 0), ItemStore::Outcome::Done);
  EXPECT_EQ(store_.CheckMovable(store_.inventoryList[0]), ItemStore::Outcome::Locked);
  ExpectStored();
  store_.ToggleLock(ItemStore::kInventory, 0);
  EXPECT_EQ(store_.CheckMovable(store_.inventoryList[0]), ItemStore::Outcome::Done);
  EXPECT_EQ(store_.ToggleLock(ItemStore::kInventory, 1), ItemStore::Outcome::NoItem);
}

TEST_F(ItemStoreTest, EverySortPutsEquippedFirstThenItsKeyThenIdThenTime) {
  // id, type, rank, build-up, equip, time
  struct Row {
    int id, type, rank, buildUp, equip;
    const char* time;
  };
  const std::vector<Row> rows = {{4, 3, 3, 2, 9, "b"}, {1, 1, 1, 0, 9, "a"}, {6, 5, 4, 1, 5, "a"},
                                 {2, 1, 2, 5, 9, "a"}, {1, 1, 1, 0, 1, "a"}, {5, 4, 2, 0, 9, "a"},
                                 {4, 3, 3, 2, 9, "a"}, {3, 2, 1, 3, 9, "B"}, {3, 2, 1, 3, 9, "a"}};
  std::vector<ItemData> items;
  for (const Row& s : rows) {
    ItemData item = Item(s.id, s.type, s.rank, s.time);
    item.itemBuildUp = s.buildUp;
    item.equipNo = s.equip;
    items.push_back(item);
  }
  // Turns each item into its id and time, such as "3B", so the order of a list can be compared as
  // text. The equipped and the free item 1 both read "1a"; their positions tell them apart.
  auto Order = [](const std::vector<ItemData>& list) {
    std::vector<std::string> keys;
    for (const ItemData& item : list) keys.push_back(std::to_string(item.itemId) + item.itemGetTime);
    return keys;
  };
  using V = std::vector<std::string>;
  // Texts follow the collation order: "a" before "B", unlike a byte comparison.
  const struct {
    // Buttons 0, 1 and 2 sort by type, rank and build-up from high to low, and 3, 4 and 5 by the
    // same keys from low to high. Ties go by ascending id and then time in both directions. The
    // equipped items lead each result in order of slot, 1 before 5.
    int button;
    V expected;
  } cases[] = {
      {0, {"1a", "6a", "5a", "4a", "4b", "3a", "3B", "1a", "2a"}},
      {1, {"1a", "6a", "4a", "4b", "2a", "5a", "1a", "3a", "3B"}},
      {2, {"1a", "6a", "2a", "3a", "3B", "4a", "4b", "1a", "5a"}},
      {3, {"1a", "6a", "1a", "2a", "3a", "3B", "4a", "4b", "5a"}},
      {4, {"1a", "6a", "1a", "3a", "3B", "2a", "5a", "4a", "4b"}},
      {5, {"1a", "6a", "1a", "5a", "4a", "4b", "3a", "3B", "2a"}},
  };
  for (const auto& c : cases) {
    std::vector<ItemData> list = items;
    ItemSort::Sort(list, c.button);
    EXPECT_EQ(Order(list), c.expected) << "button " << c.button;
  }
  // A button number without a sort leaves the list in its given order.
  std::vector<ItemData> unchanged = items;
  ItemSort::Sort(unchanged, 6);
  EXPECT_EQ(unchanged, items);
}

}  // namespace
}  // namespace yorunagi
