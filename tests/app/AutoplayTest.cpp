#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

template <class T>
bool HasDuplicates(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// One whole seeded run played by the bot through the real scenes, from the title to the game
// end; then the save it leaves behind must load and hold the run's results once.
TEST(AutoplayTest, OneRunToTheGameEndLeavesASoundSave) {
  const test_support::TempFolder temp("yorunagi-autoplay");
  ::testing::internal::CaptureStdout();
  const int code = RunApp({"--autoplay", "--headless", "--autoplay-runs", "1", "--seed", "5", "--data-dir",
                           temp.Path().string(), "--frames", "2000000"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("run 1 over"), std::string::npos) << out;
  EXPECT_NE(out.find(" disaster "), std::string::npos) << "a run ends with a Disaster:\n" << out;
  EXPECT_NE(out.find("autoplay: 1 runs"), std::string::npos) << out;
  // The run line carries what the screens showed: soul earned, points paid and who ended the run.
  EXPECT_TRUE(
      std::regex_search(out, std::regex(R"(autoplay run run=1 .* soul=[0-9]+ points=[0-9]+ killer=(-|[0-9]+))")))
      << out;
  // Each visit home says what the bot did in the edit area.
  EXPECT_TRUE(std::regex_search(
      out, std::regex(R"(autoplay edit run=1 equipped=[0-9]+ builtUp=[0-9]+ treeOpened=[0-9]+ slots=[0-9]+)")))
      << out;

  SaveData::UpdateSaveData();
  ASSERT_EQ(SaveData::LastLoad().outcome, SaveData::LoadReport::Outcome::Loaded) << SaveData::LastLoad().problem;
  const GameStatistics stats = SaveData::Get(SaveKeys::Statistics());
  EXPECT_GT(stats.totalDefeatEnemy, 0);
  EXPECT_GT(stats.totalGetSoul, 0);
  EXPECT_FALSE(HasDuplicates(stats.totalGetItemTypes));
  const auto inventory = SaveData::Get(SaveKeys::Inventory());
  EXPECT_LE(static_cast<int>(inventory.size()), stats.totalGetItem);
  // What it found, it wears.
  if (!inventory.empty()) {
    EXPECT_TRUE(std::any_of(inventory.begin(), inventory.end(),
                            [](const ItemData& item) { return item.equipNo != ItemData::kNotEquipped; }));
  }
  const WorldStageData world = SaveData::Get(SaveKeys::WorldStages());
  EXPECT_FALSE(HasDuplicates(world.clearNormalStageList));
  EXPECT_FALSE(HasDuplicates(world.clearHardStageList));
  EXPECT_EQ(SaveData::Get(SaveKeys::GamePlayStatus), 1) << "back at character select after the game end";
}

}  // namespace
}  // namespace yorunagi
