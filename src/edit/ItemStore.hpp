#pragma once

#include <map>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// The items of the edit panel: the inventory, the three boxes, soul points and statistics,
// with every command that changes them. Each command checks its conditions again when it
// runs, writes what it changed to the save store and leaves the save pending.
class ItemStore {
 public:
  using Row = Entity_ItemData::Param;
  static constexpr int kInventory = 0;  // list number of the inventory; boxes are 1 to 3
  static constexpr int kBoxCount = 3;
  static constexpr int kInventoryMax = 24;
  static constexpr int kItemBoxMax = 40;
  static constexpr int kSoulPointMax = 999999;
  static constexpr int kTotalGetSoulMax = 99999999;

  enum class Outcome {
    Done,
    NoItem,    // no item at that index
    NoRow,     // the item has no table row
    Equipped,  // equipped items stay in the inventory
    Locked,
    NotEquippable,  // another character's item, or not an equipment slot
    NotEnoughSoul,
    AtMaxBuildUp,
    NoRoom,  // the target list would pass its capacity
    SameList,
  };

  std::vector<ItemData> inventoryList;
  std::map<int, std::vector<ItemData>> itemBoxDic;
  GameStatistics statistics;
  int soulPoint = 0;
  const Entity_ItemData* itemMasterData = nullptr;

  // Reads the lists, soul points and statistics from the save store.
  void Load();

  // 0 = inventory, 1..3 = box; any other number is an empty list that is never stored.
  std::vector<ItemData>& List(int listNo);
  const std::vector<ItemData>& List(int listNo) const;
  const ItemData* ItemAt(int listNo, int index) const;
  const Row* RowOf(const ItemData& item) const;

  // True when the items do not fit.
  bool CheckInventoryMax(int addItemNum) const;
  bool CheckItemBoxMax(int addItemNum, int checkItemBoxNo) const;

  // Why an item may not be sold or moved; Done when it may.
  Outcome CheckMovable(const ItemData& item) const;
  bool CanEquip(const ItemData& item, int useCharacterNo) const;
  bool CanBuildUp(const ItemData& item) const;

  // Equips the inventory item into its slot, taking the slot's previous item off.
  Outcome Equip(int index, int useCharacterNo);
  // Soul points to go from the item's level to `targetLevel`.
  int BuildUpCost(const ItemData& item, int targetLevel) const;
  Outcome BuildUp(int listNo, int index, int targetLevel);
  // Sells the items at `indices` that may be sold; the others stay. `gained` = soul received.
  Outcome Sell(int listNo, std::vector<int> indices, int& gained);
  // Moves the items at `indices` (all must be movable) to the end of the other list.
  Outcome Move(int fromListNo, int toListNo, std::vector<int> indices);
  Outcome ToggleLock(int listNo, int index);
  // Sorts the list by sort button 0..5 (other numbers keep the order) and stores it.
  void Sort(int listNo, int buttonNo);

  // Highest first, each index once, only indices inside the list.
  static std::vector<int> DescendingValid(std::vector<int> indices, int count);

 private:
  void StoreList(int listNo) const;
  void StoreSoulAndStatistics() const;
  static void MarkPending();
  int Capacity(int listNo) const;

  std::vector<ItemData> noList_;
};

}  // namespace yorunagi
