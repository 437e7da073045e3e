/*
 * Checks how ExOptionSelector turns a table number into a list of EX options, first with queued
 * draws that fix the outcome and then with a long seeded run whose frequencies are measured. A
 * roll takes one draw from 1 to 1000 that picks the number of options by the table's weights, then
 * one draw per option as an index into the table's candidates. The random source is shared, so the
 * fixture seeds it before a test and empties its queue afterwards.
 */
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "platform/core/RandomSource.hpp"
#include "rules/ExOptionSelector.hpp"

namespace yorunagi {
namespace {

class ExOptionSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { random().Seed(20261223); }
  void TearDown() override { random().ClearFixedDraws(); }
  static platform::RandomSource& random() { return platform::RandomSource::Shared(); }
};

// Fewest and most options each table can give, by its weight/count pair.
struct PairRange {
  int table, fewest, most;
};
constexpr PairRange kRanges[] = {
    {1, 0, 1},  {2, 0, 1},  {3, 0, 1},  {4, 0, 2},  {5, 0, 2},  {6, 0, 2},  {7, 0, 3},  {8, 0, 3},  {9, 0, 3},
    {10, 1, 4}, {11, 1, 4}, {12, 1, 4}, {13, 0, 1}, {14, 0, 2}, {15, 0, 3}, {16, 1, 4}, {17, 0, 1}, {18, 0, 2},
    {19, 0, 3}, {20, 1, 4}, {21, 0, 2}, {22, 0, 3}, {23, 1, 4}, {24, 0, 1}, {25, 0, 2}, {26, 0, 3}, {27, 1, 4},
};

TEST_F(ExOptionSelectorTest, LowestAndHighestWeightDrawsGiveTheFewestAndMostOptions) {
  for (const PairRange& range : kRanges) {
    // A weight draw of 1 falls in the first band, and the four zeros are enough index draws for
    // the largest count. Unused ones are cleared so that the next roll starts with its own weight
    // draw.
    random().QueueFixedDraws({1, 0, 0, 0, 0});
    EXPECT_EQ(static_cast<int>(ExOptionSelector::ChoiceExOption(range.table).size()), range.fewest) << range.table;
    random().ClearFixedDraws();
    random().QueueFixedDraws({1000, 0, 0, 0, 0});
    EXPECT_EQ(static_cast<int>(ExOptionSelector::ChoiceExOption(range.table).size()), range.most) << range.table;
    random().ClearFixedDraws();
  }
}

// The draws sit on the edges of the running totals 400, 750 and 900. A draw equal to a total still
// belongs to its band, so 400 gives one option and 401 gives two.
TEST_F(ExOptionSelectorTest, WeightBandsOfPairD) {
  // Weights 400, 350, 150, 100 give 1, 2, 3, 4 options.
  const std::pair<int, std::size_t> bands[] = {{400, 1}, {401, 2}, {750, 2}, {751, 3}, {900, 3}, {901, 4}};
  for (const auto& [draw, count] : bands) {
    random().QueueFixedDraws({draw, 0, 0, 0, 0});
    EXPECT_EQ(ExOptionSelector::ChoiceExOption(10).size(), count) << draw;
    random().ClearFixedDraws();
  }
}

TEST_F(ExOptionSelectorTest, CandidatesComeInRollOrderAndMayRepeat) {
  // Table 4 uses up exactly these three draws, 1000 for two options and then index 0 twice, so
  // nothing is left over for the next roll.
  random().QueueFixedDraws({1000, 0, 0});
  EXPECT_EQ(ExOptionSelector::ChoiceExOption(4), (std::vector<int>{11, 11}));  // AtkUpLv3 twice
  random().QueueFixedDraws({1000, 6, 0, 3, 5});
  EXPECT_EQ(ExOptionSelector::ChoiceExOption(27), (std::vector<int>{52, 2, 22, 48}));
}

TEST_F(ExOptionSelectorTest, TablesOutsideOneToTwentySevenGiveNothing) {
  for (int table : {0, 28, -1, -27, 1000}) {
    EXPECT_TRUE(ExOptionSelector::ChoiceExOption(table).empty()) << table;
    EXPECT_EQ(ExOptionSelector::FindTable(table), nullptr);
  }
}

TEST_F(ExOptionSelectorTest, SeededDistributionFollowsTheWeights) {
  // With 40000 rolls a share of 0.40 has a standard deviation of about 0.0025, so the tolerance of
  // 0.01 is about four of them.
  constexpr int kRolls = 40000;
  std::map<std::size_t, int> countsA;
  std::map<std::size_t, int> countsD;
  for (int i = 0; i < kRolls; ++i) {
    ++countsA[ExOptionSelector::ChoiceExOption(1).size()];
    const std::vector<int> rolled = ExOptionSelector::ChoiceExOption(10);
    ++countsD[rolled.size()];
    const std::vector<int>& candidates = ExOptionSelector::FindTable(10)->candidates;
    for (int option : rolled) {
      ASSERT_NE(std::find(candidates.begin(), candidates.end(), option), candidates.end()) << option;
    }
  }
  auto share = [](int n) { return n / static_cast<double>(kRolls); };
  EXPECT_NEAR(share(countsA[0]), 0.65, 0.01);
  EXPECT_NEAR(share(countsA[1]), 0.35, 0.01);
  // Reading countsA[0] and countsA[1] has put both keys in the map, so a size of 2 means no roll
  // gave another count.
  EXPECT_EQ(countsA.size(), 2u);
  EXPECT_NEAR(share(countsD[1]), 0.40, 0.01);
  EXPECT_NEAR(share(countsD[2]), 0.35, 0.01);
  EXPECT_NEAR(share(countsD[3]), 0.15, 0.01);
  EXPECT_NEAR(share(countsD[4]), 0.10, 0.01);
  EXPECT_EQ(countsD.count(0), 0u);
}

TEST_F(ExOptionSelectorTest, EveryCandidateIsAnExOption) {
  for (int table = 1; table <= ExOptionSelector::kTableCount; ++table) {
    const ExOptionSelector::OptionTable* options = ExOptionSelector::FindTable(table);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->weights->size(), options->counts->size());
    for (int candidate : options->candidates) {
      EXPECT_TRUE(candidate >= 1 && candidate <= 56) << table << ": " << candidate;
    }
  }
}

}  // namespace
}  // namespace yorunagi
