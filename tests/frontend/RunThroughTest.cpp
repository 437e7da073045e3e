#include <gtest/gtest.h>

#include "FrontendTestScenes.hpp"
#include "home/HomeScene.hpp"

namespace yorunagi {
namespace {

// A player's way through the run's scenes, the stage stood in for by writing what its result writes.
class RunThroughTest : public FrontendFixture {};

TEST_F(RunThroughTest, FirstStartToAStageAndBackHomeWithADayLess) {
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("StartButton"));
  ASSERT_TRUE(ArriveAt("StoryScene"));
  driver.Seconds(1.2f);
  ASSERT_TRUE(driver.Click("SkipButton"));
  ASSERT_TRUE(ArriveAt("PlayerSelectScene"));
  ASSERT_TRUE(driver.Click("SelectOkButton"));
  ASSERT_TRUE(ArriveAt("HomeScene"));
  ASSERT_TRUE(driver.IsVisible("TutorialUI"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Click("TutorialNextButton"));
  if (driver.IsVisible("EventWindow")) {
    ASSERT_TRUE(driver.Click("EventCancelButton"));
  }
  ASSERT_TRUE(driver.Click("StagePoint01"));
  ASSERT_TRUE(driver.Click("StageInfoDoneButton"));
  ASSERT_TRUE(ArriveAt("StageScene"));

  // The stage is won: its result records the clear and hands the decision back to home.
  WorldStageData clears = SaveData::Get(SaveKeys::WorldStages());
  clears.clearNormalStageList.push_back(1);
  SaveData::Set(SaveKeys::WorldStages(), clears);
  Set(SaveKeys::RandomEvent, 0);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(driver.TextOf("DaysLeftText"), "2 days until the Night Parade");
  EXPECT_FALSE(driver.IsVisible("TutorialUI"));
  EXPECT_TRUE(driver.IsVisible("StagePoint02"));
  EXPECT_EQ(Get(SaveKeys::LastWorldMap), 3);
}

TEST_F(RunThroughTest, LostDisasterEndsTheRunAndPaysAtTheNextCharacterSelect) {
  Set(SaveKeys::GamePlayStatus, 3);  // what a lost Disaster writes
  Set(SaveKeys::CharacterPoint, 10);
  ASSERT_TRUE(SaveData::SaveAndWait());
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("StartButton"));
  ASSERT_TRUE(ArriveAt("GameEndScene"));
  driver.Seconds(0.8f);
  ASSERT_TRUE(driver.Click("OkButton"));
  ASSERT_TRUE(ArriveAt("PlayerSelectScene"));
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 25);
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 1);
}

TEST_F(RunThroughTest, WinningWithoutHavingSeenTheEndingPlaysItFirst) {
  Set(SaveKeys::GamePlayStatus, 5);  // what the last Disaster cleared writes before the ending is seen
  Set(SaveKeys::DisasterCount, 3);
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("StartButton"));
  ASSERT_TRUE(ArriveAt("StoryScene"));
  driver.Seconds(1.2f);
  ASSERT_TRUE(driver.Click("SkipButton"));
  ASSERT_TRUE(ArriveAt("GameEndScene"));
  EXPECT_TRUE(driver.IsVisible("GameClearUI"));
  EXPECT_EQ(Get(SaveKeys::EndingFlg), 1);
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()).clearCount, 1);
}

}  // namespace
}  // namespace yorunagi
