/*
 * Tests the scene that closes a run: what it shows, what it pays and when the payment reaches the
 * save file. A test writes a finished run into the save data through EndRun, opens the scene, then
 * reads pictures, texts, points and statistics back. The run has to be stored before the scene
 * opens, because the rewards are worked out from it. They count in memory once the scene is open,
 * but the file has them only after OK.
 */
#include <gtest/gtest.h>

#include "HomeTestScenes.hpp"
#include "home/GameEndScene.hpp"
#include "platform/motion/Animator.hpp"

namespace yorunagi {
namespace {

class GameEndSceneTest : public HomeRunFixture {
 protected:
  void EndRun(int status, int gameLv, int disasterCount, std::vector<int> randomClears) {
    Set(SaveKeys::GamePlayStatus, status);
    Set(SaveKeys::GameLv, gameLv);
    Set(SaveKeys::DisasterCount, disasterCount);
    // Starting from a fresh WorldStageData replaces the whole stored record, so clear lists from
    // before do not survive the call.
    WorldStageData clears;
    clears.clearRandomStageList = std::move(randomClears);
    SaveData::Set(SaveKeys::WorldStages(), clears);
  }
  std::string StateOf(const std::string& picture) const {
    return driver.Get<platform::Animator>(picture)->CurrentStateName();
  }
  GameStatistics Statistics() { return SaveData::Get(SaveKeys::Statistics()); }
};

TEST_F(GameEndSceneTest, LostRunPaysTheFirstDisasterAndEachRandomStageThenGoesToCharacterSelect) {
  Set(SaveKeys::CharacterPoint, 5);
  EndRun(3, 0, 0, {2, 2});
  Set(SaveKeys::SelectCharacter, 3);
  ASSERT_TRUE(Open("GameEndScene"));
  EXPECT_TRUE(driver.IsVisible("GameEndUI"));
  EXPECT_EQ(StateOf("DownCharacterImage"), "Down3");
  EXPECT_FALSE(driver.IsVisible("Shiny"));
  EXPECT_FALSE(driver.IsVisible("OkButton"));  // until the reward area has settled
  driver.Seconds(0.8f);
  ASSERT_TRUE(driver.IsVisible("OkButton"));
  EXPECT_EQ(driver.TextOf("SumRewardText"), "+ 55");
  // The 5 points held before plus the 55 earned make 60; the statistics count only the 55.
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 60);
  EXPECT_EQ(Statistics().totalGetCharacterPoint, 55);
  EXPECT_EQ(Statistics().clearCount, 0);

  ASSERT_TRUE(driver.Click("OkButton"));
  driver.Get<GameEndScene>("GameEndScene")->OnGameEndOkButton();  // a second press changes nothing
  ASSERT_TRUE(ArriveAt("PlayerSelectScene"));
  SaveData::UpdateSaveData();  // what the file holds
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 1);
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 60);
}

TEST_F(GameEndSceneTest, WonHardRunListsEveryDisasterLevelFromTheTopAndCountsTheClear) {
  EndRun(4, 1, 3, {5});
  Set(SaveKeys::SelectCharacter, 2);
  ASSERT_TRUE(Open("GameEndScene"));
  EXPECT_TRUE(driver.IsVisible("GameClearUI"));
  EXPECT_EQ(StateOf("ClearCharacterImage"), "Clear2");
  EXPECT_EQ(StateOf("Shiny"), "Shiny");
  const auto* table = &DataTables::Shared().resultReward;
  const auto rewards = GameEndScene::CollectRewards(*table, 1, 3, {5});
  // The balance starts at zero, so the scene must bring it to this same sum of 460.
  EXPECT_EQ(rewards.sum, 180 + 90 + 60 + 30 + 100);
  const std::string& lines = rewards.lines;
  EXPECT_LT(lines.find(GamePlayManager::LocalizeText("ResultReward012")),
            lines.find(GamePlayManager::LocalizeText("ResultReward009")));
  EXPECT_EQ(Statistics().clearCount, 1);
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 460);
}

TEST_F(GameEndSceneTest, PointsStayWithinTheirBoundAndNothingMatchingPaysNothing) {
  // So close to the bound that the run's reward would pass it.
  Set(SaveKeys::CharacterPoint, 99990);
  EndRun(3, 0, 3, {});
  ASSERT_TRUE(Open("GameEndScene"));
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), GameEndScene::kMaxCharacterPoint);

  Entity_ResultReward empty;
  const auto none = GameEndScene::CollectRewards(empty, 0, 3, {1, 2});
  EXPECT_EQ(none.sum, 0);
  EXPECT_EQ(none.lines, "");
}

TEST_F(GameEndSceneTest, ClosingBeforeOkKeepsTheFileSoTheRewardsArePaidOnce) {
  EndRun(4, 0, 3, {});
  // Puts the unpaid run in the file, so the reload below returns to a state from before the
  // rewards.
  ASSERT_TRUE(SaveData::SaveAndWait());
  ASSERT_TRUE(Open("GameEndScene"));
  SaveData::UpdateSaveData();  // the app closed here
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 0);
  EXPECT_EQ(Statistics().clearCount, 0);
}

}  // namespace
}  // namespace yorunagi
