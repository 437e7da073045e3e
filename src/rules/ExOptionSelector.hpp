#pragma once

#include <vector>

namespace yorunagi {

// Rolls the EX options of a new item from one of the 27 option tables.
class ExOptionSelector {
 public:
  static constexpr int kTableCount = 27;

  struct OptionTable {
    const std::vector<int>* weights;  // chance of each option count
    const std::vector<int>* counts;   // how many options each weight gives
    std::vector<int> candidates;      // ExOptionType values, drawn with repetition
  };

  // The rolled EX options in roll order; empty for a table number outside 1..27.
  static std::vector<int> ChoiceExOption(int optionTableNo);

  // nullptr outside 1..27.
  static const OptionTable* FindTable(int optionTableNo);
};

}  // namespace yorunagi
