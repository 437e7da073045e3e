#pragma once

#include <vector>

#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// The six orders of the item sort panel. Every order puts equipped items first (slot order),
// then applies its own key, then item id, then the acquisition text in the language's
// collation order.
class ItemSort {
 public:
  enum class Order : int {
    ItemTypeSortByDesc = 0,
    ItemRareLvSortByDesc = 1,
    ItemBuildUpSortByDesc = 2,
    ItemTypeSortByAsc = 3,
    ItemRareLvSortByAsc = 4,
    ItemBuildUpSortByAsc = 5,
  };

  // Sorts by button number 0..5; any other number leaves the list as it is.
  static void Sort(std::vector<ItemData>& list, int buttonNo);
};

}  // namespace yorunagi
