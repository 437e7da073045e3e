#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/SaveFormat.hpp"

namespace yorunagi {

// The one table of what each stored value may be. A save read from disk has the values outside
// it repaired (the nearest sound value, one stderr line naming the key, every other value left
// as it is), and the save tool refuses them. Some bounds follow other stored values: the level
// the character's level table, the Disaster count the run status, the random stage the game level.
class SaveValueRules {
 public:
  struct Bounds {
    int min = 0;
    int max = 0;
    std::optional<int> outside;  // what a value outside becomes instead of the nearer bound
    // The value a stored one reads as: itself when in bounds.
    int Repaired(int value) const;
  };

  // Nothing for keys without a rule.
  static std::optional<Bounds> IntBounds(std::string_view key, const SaveDictionary& store);
  // Repairs `store` in place; returns one line per key it changed, naming the key and both values.
  static std::vector<std::string> Repair(SaveDictionary& store);
  // What storing `text` under `key` would put outside the table, this key's value or one whose
  // bounds follow it (as Repair would name them); empty when the change is sound.
  static std::vector<std::string> Refusals(const SaveDictionary& store, const std::string& key,
                                           const std::string& text);
};

}  // namespace yorunagi
