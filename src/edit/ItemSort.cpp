/*
 * Sorts an item list in place by one of six button orders. A single comparison applies its keys
 * one after another and goes on to the next only on a tie, with ICU collation for the last,
 * textual key. The collator is chosen once per sort from the current language, so all comparisons
 * of one sort use the same rules.
 */
#include "edit/ItemSort.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "foundation/GamePlayManager.hpp"

namespace yorunagi {
namespace {

// One collator per language, made on first use (creating one is costly).
const icu::Collator* CollatorFor(int localizeCode) {
  static std::unique_ptr<icu::Collator> collators[2];
  // Code 0 selects Japanese; every other code shares the English slot.
  const int slot = localizeCode == 0 ? 0 : 1;
  if (collators[slot] == nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    collators[slot].reset(icu::Collator::createInstance(icu::Locale(slot == 0 ? "ja" : "en"), status));
    // A failed creation leaves the slot null, so CompareText falls back to byte order and the next
    // sort tries again.
    if (U_FAILURE(status)) collators[slot].reset();
  }
  return collators[slot].get();
}

int CompareText(const icu::Collator* collator, const std::string& a, const std::string& b) {
  if (collator == nullptr) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b);
  return static_cast<int>(result);
}

// Negative when a sorts before b by the order's own key.
int CompareByOrder(ItemSort::Order order, const ItemData& a, const ItemData& b) {
  // The descending orders swap the operands: for ranks 5 and 3, b - a is -2, so the item of rank 5
  // comes first.
  switch (order) {
    case ItemSort::Order::ItemTypeSortByDesc: return b.itemType - a.itemType;
    case ItemSort::Order::ItemRareLvSortByDesc: return b.itemRareLv - a.itemRareLv;
    case ItemSort::Order::ItemBuildUpSortByDesc: return b.itemBuildUp - a.itemBuildUp;
    case ItemSort::Order::ItemTypeSortByAsc: return a.itemType - b.itemType;
    case ItemSort::Order::ItemRareLvSortByAsc: return a.itemRareLv - b.itemRareLv;
    case ItemSort::Order::ItemBuildUpSortByAsc: return a.itemBuildUp - b.itemBuildUp;
  }
  return 0;
}

}  // namespace

void ItemSort::Sort(std::vector<ItemData>& list, int buttonNo) {
  if (buttonNo < 0 || buttonNo > 5) return;
  const auto order = static_cast<Order>(buttonNo);
  const icu::Collator* collator = CollatorFor(GamePlayManager::LocalizeCode());
  // Items equal in every key keep their previous order, because the sort is stable.
  std::stable_sort(list.begin(), list.end(), [&](const ItemData& a, const ItemData& b) {
    // Compared before the chosen key and always ascending, so a descending order does not push
    // equipped items to the end.
    if (a.equipNo != b.equipNo) return a.equipNo < b.equipNo;
    if (const int byOrder = CompareByOrder(order, a, b); byOrder != 0) return byOrder < 0;
    if (a.itemId != b.itemId) return a.itemId < b.itemId;
    return CompareText(collator, a.itemGetTime, b.itemGetTime) < 0;
  });
}

}  // namespace yorunagi
