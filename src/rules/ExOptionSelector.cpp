/*
 * Rolls EX options in two steps: a weighted draw picks how many an item gets, then that many are
 * drawn from the table's candidate list. The tables share four weight and count pairs, so each one
 * is just a pair plus its own candidates. An unknown table number or a failed first draw ends in
 * an empty list.
 */
#include "rules/ExOptionSelector.hpp"

#include <array>
#include <optional>

#include "foundation/GameUtility.hpp"
#include "platform/core/RandomSource.hpp"

namespace yorunagi {
namespace {

// The four weight/count pairs.
const std::vector<int> kWeightsA{650, 350};
// Runs parallel to its weight list, as in the other pairs, so both must keep the same length. Each
// weight list sums to 1000, so 350 here means a 35% chance of one option.
const std::vector<int> kCountsA{0, 1};
const std::vector<int> kWeightsB{500, 350, 150};
const std::vector<int> kCountsB{0, 1, 2};
const std::vector<int> kWeightsC{400, 300, 200, 100};
const std::vector<int> kCountsC{0, 1, 2, 3};
const std::vector<int> kWeightsD{400, 350, 150, 100};
// The only pair without a 0: a successful draw from a D table gives at least one option.
const std::vector<int> kCountsD{1, 2, 3, 4};

using Table = ExOptionSelector::OptionTable;

// The table points at the shared vectors and owns only its candidates.
Table A(std::vector<int> candidates) { return {&kWeightsA, &kCountsA, std::move(candidates)}; }
Table B(std::vector<int> candidates) { return {&kWeightsB, &kCountsB, std::move(candidates)}; }
Table C(std::vector<int> candidates) { return {&kWeightsC, &kCountsC, std::move(candidates)}; }
Table D(std::vector<int> candidates) { return {&kWeightsD, &kCountsD, std::move(candidates)}; }

// Position decides the table number, so inserting a row would renumber every table after it.
const std::array<Table, ExOptionSelector::kTableCount>& Tables() {
  static const std::array<Table, ExOptionSelector::kTableCount> tables{
      A({9, 46, 48, 54}),                     // 1
      A({9, 17, 46, 48, 54}),                 // 2
      A({17, 46, 48, 54}),                    // 3
      B({11, 46, 48, 50, 51, 55}),            // 4
      B({11, 19, 46, 48, 50, 51, 55}),        // 5
      B({19, 46, 48, 50, 51, 55}),            // 6
      C({11, 46, 48, 50, 51, 55}),            // 7
      C({11, 19, 46, 48, 50, 51, 55}),        // 8
      C({19, 46, 48, 50, 51, 55}),            // 9
      D({12, 46, 49, 50, 51, 56}),            // 10
      D({12, 20, 46, 49, 50, 51, 56}),        // 11
      D({20, 46, 49, 50, 51, 56}),            // 12
      A({1, 5, 13, 21, 27, 32, 53}),          // 13
      B({3, 7, 15, 23, 27, 32, 53}),          // 14
      C({3, 7, 15, 23, 28, 33, 53}),          // 15
      D({4, 8, 16, 24, 29, 34, 53}),          // 16
      A({1, 5, 13, 21, 25, 30, 35, 38, 41}),  // 17
      B({1, 5, 13, 21, 25, 30, 35, 38, 41}),  // 18
      C({1, 5, 13, 21, 26, 31, 36, 39, 42}),  // 19
      D({2, 6, 14, 22, 27, 32, 37, 40, 43}),  // 20
      B({1, 5, 9, 17, 44, 47, 54}),           // 21
      C({1, 5, 9, 17, 44, 47, 54}),           // 22
      D({2, 6, 10, 18, 45, 48, 55}),          // 23
      A({1, 5, 13, 21, 44, 47, 52}),          // 24
      B({1, 5, 13, 21, 44, 47, 52}),          // 25
      C({1, 5, 13, 21, 44, 47, 52}),          // 26
      D({2, 6, 14, 22, 45, 48, 52}),          // 27
  };
  return tables;
}

}  // namespace

const ExOptionSelector::OptionTable* ExOptionSelector::FindTable(int optionTableNo) {
  if (optionTableNo < 1 || optionTableNo > kTableCount) return nullptr;
  // Table numbers start at 1 and the array at 0, so table 27 is element 26.
  return &Tables()[static_cast<std::size_t>(optionTableNo - 1)];
}

std::vector<int> ExOptionSelector::ChoiceExOption(int optionTableNo) {
  std::vector<int> options;
  const OptionTable* table = FindTable(optionTableNo);
  if (!table) return options;

  const std::optional<std::size_t> pick = GameUtility::TryLotteryIndex(*table->weights);
  // The second test keeps an index beyond the counts list from being read.
  if (!pick || *pick >= table->counts->size()) return options;
  const int count = (*table->counts)[*pick];

  auto& random = platform::RandomSource::Shared();
  // The last valid index rather than the size: table 1 has four candidates, so the draw is asked
  // for 0 to 3.
  const int last = static_cast<int>(table->candidates.size()) - 1;
  for (int i = 0; i < count; ++i) {
    options.push_back(table->candidates[static_cast<std::size_t>(random.Range(0, last))]);
  }
  return options;
}

}  // namespace yorunagi
