/*
 * Holds the inventory, the boxes, the soul points and the statistics in memory and applies the
 * item rules to them. Load has to run first, since the other methods work on these copies and
 * write them back whole. A change names its list by number and its items by position, checks
 * everything it needs, and reports an Outcome. Successful changes pass through StoreList, which
 * hands the list to SaveData and raises the manager's save flag.
 */
#include "edit/ItemStore.hpp"

#include <algorithm>

#include "edit/ItemSort.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"

namespace yorunagi {

void ItemStore::Load() {
  statistics = SaveData::Get(SaveKeys::Statistics());
  inventoryList = SaveData::Get(SaveKeys::Inventory());
  for (int boxNo = 1; boxNo <= kBoxCount; ++boxNo) itemBoxDic[boxNo] = SaveData::Get(SaveKeys::ItemBox(boxNo));
  // A saved value outside the range is pulled back to the nearest limit, so the later sums start
  // from a valid amount.
  soulPoint = std::clamp(SaveData::Get(SaveKeys::SoulPoint), 0, kSoulPointMax);
}

// An unknown number gets the scratch list, emptied on each such call so that nothing written to it
// by an earlier caller shows up again.
std::vector<ItemData>& ItemStore::List(int listNo) {
  if (listNo == kInventory) return inventoryList;
  if (listNo >= 1 && listNo <= kBoxCount) return itemBoxDic[listNo];
  noList_.clear();
  return noList_;
}

const std::vector<ItemData>& ItemStore::List(int listNo) const {
  if (listNo == kInventory) return inventoryList;
  // Uses find because operator[] would insert a missing box, which a const method cannot do.
  if (const auto found = itemBoxDic.find(listNo); found != itemBoxDic.end()) return found->second;
  return noList_;
}

// The pointer leads into the vector itself and is no longer valid once an item is added to or
// erased from that list.
const ItemData* ItemStore::ItemAt(int listNo, int index) const {
  const std::vector<ItemData>& list = List(listNo);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

const ItemStore::Row* ItemStore::RowOf(const ItemData& item) const {
  // A table set in itemMasterData takes precedence over the shared one.
  const Entity_ItemData& table = itemMasterData != nullptr ? *itemMasterData : DataTables::Shared().itemData;
  return table.FindItem(item.itemId);
}

bool ItemStore::CheckInventoryMax(int addItemNum) const {
  return static_cast<int>(inventoryList.size()) + addItemNum > kInventoryMax;
}

bool ItemStore::CheckItemBoxMax(int addItemNum, int checkItemBoxNo) const {
  return static_cast<int>(List(checkItemBoxNo).size()) + addItemNum > kItemBoxMax;
}

// Shared by Sell and Move. The order of the checks decides the answer: an item that is both
// equipped and locked reports Equipped.
ItemStore::Outcome ItemStore::CheckMovable(const ItemData& item) const {
  if (RowOf(item) == nullptr) return Outcome::NoRow;
  if (item.equipNo != ItemData::kNotEquipped) return Outcome::Equipped;
  if (item.lockType == 1) return Outcome::Locked;
  return Outcome::Done;
}

bool ItemStore::CanEquip(const ItemData& item, int useCharacterNo) const {
  const Row* row = RowOf(item);
  if (row == nullptr || item.equipNo != ItemData::kNotEquipped) return false;
  if (row->ItemType < 1 || row->ItemType > 5) return false;
  return item.equipType == ItemData::kEveryCharacter || row->EquipType == useCharacterNo;
}

bool ItemStore::CanBuildUp(const ItemData& item) const {
  const Row* row = RowOf(item);
  // A row with MaxBuildUp 0 gives false at every level from 0 up.
  return row != nullptr && item.itemBuildUp < row->MaxBuildUp;
}

ItemStore::Outcome ItemStore::Equip(int index, int useCharacterNo) {
  if (ItemAt(kInventory, index) == nullptr) return Outcome::NoItem;
  ItemData& item = inventoryList[static_cast<std::size_t>(index)];
  if (RowOf(item) == nullptr) return Outcome::NoRow;
  if (item.equipNo != ItemData::kNotEquipped) return Outcome::Equipped;
  // Also guarantees an ItemType of 1..5, which becomes the slot number below.
  if (!CanEquip(item, useCharacterNo)) return Outcome::NotEquippable;
  const int slot = RowOf(item)->ItemType;
  // A fresh save or a new run has nothing in the slot: only a found item is taken off.
  const auto previous = std::find_if(inventoryList.begin(), inventoryList.end(),
                                     [slot](const ItemData& other) { return other.equipNo == slot; });
  // Has to come before the new item gets the slot, so that the two do not hold it together.
  if (previous != inventoryList.end()) previous->equipNo = ItemData::kNotEquipped;
  item.equipNo = slot;
  StoreList(kInventory);
  return Outcome::Done;
}

// The cost grows evenly per level: with a BuildCost of 100, going from level 3 to 5 costs 200. A
// target at or below the current level costs 0.
int ItemStore::BuildUpCost(const ItemData& item, int targetLevel) const {
  const Row* row = RowOf(item);
  if (row == nullptr || targetLevel <= item.itemBuildUp) return 0;
  return row->BuildCost * (targetLevel - item.itemBuildUp);
}

// The target is a wish, not a demand: at level 3 of 10, a target of 1 becomes 4 and a target of 99
// becomes 10. The price is worked out for the clamped target, and too few points leave item and
// points untouched.
ItemStore::Outcome ItemStore::BuildUp(int listNo, int index, int targetLevel) {
  if (ItemAt(listNo, index) == nullptr) return Outcome::NoItem;
  ItemData& item = List(listNo)[static_cast<std::size_t>(index)];
  const Row* row = RowOf(item);
  if (row == nullptr) return Outcome::NoRow;
  // A table maximum of 0 means the item cannot be built up at all.
  if (item.itemBuildUp >= row->MaxBuildUp) return Outcome::AtMaxBuildUp;
  // The check above ensures that level + 1 is not greater than the maximum; std::clamp needs its
  // lower bound not to exceed its upper one.
  const int target = std::clamp(targetLevel, item.itemBuildUp + 1, row->MaxBuildUp);
  const int cost = BuildUpCost(item, target);
  if (soulPoint < cost) return Outcome::NotEnoughSoul;
  soulPoint = std::clamp(soulPoint - cost, 0, kSoulPointMax);
  item.itemBuildUp = target;
  // Does not raise the save flag itself; the StoreList call after it does that for both values.
  SaveData::Set(SaveKeys::SoulPoint, soulPoint);
  StoreList(listNo);
  return Outcome::Done;
}

// Sells what it can: equipped, locked or rowless items are skipped, and one sold item is enough
// for Done. If nothing could be sold, the answer is the reason for the last item checked, which is
// the one with the lowest index.
ItemStore::Outcome ItemStore::Sell(int listNo, std::vector<int> indices, int& gained) {
  gained = 0;
  std::vector<ItemData>& list = List(listNo);
  const std::vector<int> order = DescendingValid(std::move(indices), static_cast<int>(list.size()));
  if (order.empty()) return Outcome::NoItem;
  Outcome refusal = Outcome::NoItem;
  int sold = 0;
  for (const int index : order) {
    const ItemData& item = list[static_cast<std::size_t>(index)];
    if (const Outcome check = CheckMovable(item); check != Outcome::Done) {
      refusal = check;
      continue;
    }
    // Has to be read before the erase, which ends the life of the item reference.
    gained += RowOf(item)->SellValue;
    list.erase(list.begin() + index);
    ++sold;
  }
  if (sold == 0) return refusal;
  soulPoint = std::clamp(soulPoint + gained, 0, kSoulPointMax);
  // Added as long long so that the sum cannot overflow an int before it is clamped. The total
  // counts the full gain even where soulPoint stops at its maximum.
  statistics.totalGetSoul = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(statistics.totalGetSoul) + gained, 0, kTotalGetSoulMax));
  StoreSoulAndStatistics();
  StoreList(listNo);
  return Outcome::Done;
}

// Either every valid index moves or none does. All refusals come before the first erase, so a
// failed call leaves both lists as they were.
ItemStore::Outcome ItemStore::Move(int fromListNo, int toListNo, std::vector<int> indices) {
  if (fromListNo == toListNo) return Outcome::SameList;
  if (Capacity(fromListNo) == 0 || Capacity(toListNo) == 0) return Outcome::NoItem;
  std::vector<ItemData>& from = List(fromListNo);
  // Invalid and repeated indices are gone after this, so order.size() is the exact number of
  // places needed in the target list.
  const std::vector<int> order = DescendingValid(std::move(indices), static_cast<int>(from.size()));
  if (order.empty()) return Outcome::NoItem;
  for (const int index : order) {
    if (const Outcome check = CheckMovable(from[static_cast<std::size_t>(index)]); check != Outcome::Done) {
      return check;
    }
  }
  std::vector<ItemData>& to = List(toListNo);
  if (static_cast<int>(to.size() + order.size()) > Capacity(toListNo)) return Outcome::NoRoom;
  // Highest index first keeps the remaining indices valid; the items arrive in that order.
  for (const int index : order) {
    // Copied out first because the erase overwrites or destroys the element. For indices 1 and 4,
    // item 4 arrives first and item 1 after it.
    ItemData moved = from[static_cast<std::size_t>(index)];
    moved.equipNo = ItemData::kNotEquipped;
    moved.lockType = 0;
    from.erase(from.begin() + index);
    to.push_back(std::move(moved));
  }
  StoreList(fromListNo);
  StoreList(toListNo);
  return Outcome::Done;
}

ItemStore::Outcome ItemStore::ToggleLock(int listNo, int index) {
  if (ItemAt(listNo, index) == nullptr) return Outcome::NoItem;
  ItemData& item = List(listNo)[static_cast<std::size_t>(index)];
  // Any lock value other than 1 counts as unlocked and becomes 1.
  item.lockType = item.lockType == 1 ? 0 : 1;
  StoreList(listNo);
  return Outcome::Done;
}

void ItemStore::Sort(int listNo, int buttonNo) {
  ItemSort::Sort(List(listNo), buttonNo);
  // Stored even if the button number was unknown and the order did not change.
  StoreList(listNo);
}

// With a count of 6, the indices 2, 5, 2, 9 become 5, 2. Sell and Move rely on this order: erasing
// from the back does not shift the positions still to be handled.
std::vector<int> ItemStore::DescendingValid(std::vector<int> indices, int count) {
  std::erase_if(indices, [count](int index) { return index < 0 || index >= count; });
  std::sort(indices.begin(), indices.end(), std::greater<>());
  // std::unique removes only neighbouring duplicates, so it needs the sort before it.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

void ItemStore::StoreList(int listNo) const {
  if (listNo == kInventory) {
    SaveData::Set(SaveKeys::Inventory(), inventoryList);
  } else if (listNo >= 1 && listNo <= kBoxCount) {
    SaveData::Set(SaveKeys::ItemBox(listNo), List(listNo));
  }
  // Raised for an unknown list number too, although nothing was written for it.
  MarkPending();
}

void ItemStore::StoreSoulAndStatistics() const {
  SaveData::Set(SaveKeys::SoulPoint, soulPoint);
  SaveData::Set(SaveKeys::Statistics(), statistics);
  MarkPending();
}

void ItemStore::MarkPending() {
  // Without a manager instance the values are still set in SaveData, but no flag is raised.
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->isFlgSave = true;
}

int ItemStore::Capacity(int listNo) const {
  if (listNo == kInventory) return kInventoryMax;
  if (listNo >= 1 && listNo <= kBoxCount) return kItemBoxMax;
  // Zero marks an unknown list number; Move uses it to refuse before it touches either list.
  return 0;
}

}  // namespace yorunagi
