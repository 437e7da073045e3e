/*
 * Plays the prologue and the ending through the scene driver and checks the typing, the picture
 * changes and the scene each story leads to. Play picks the story and loads the scene, then taps
 * or simulated time carry it on. Tests that look at saved flags read the file back first, so they
 * check what was stored and not just what is in memory.
 */
#include <gtest/gtest.h>

#include "FrontendTestScenes.hpp"
#include "frontend/StoryScene.hpp"
#include "platform/motion/TypewriterText.hpp"

namespace yorunagi {
namespace {

class StorySceneTest : public FrontendFixture {
 protected:
  StoryScene& Story() { return *driver.Get<StoryScene>("StoryScene"); }
  float Alpha(const std::string& image) { return driver.Get<platform::CanvasGroup>(image)->alpha; }
  void Play(GamePlayManager::StoryType type) {
    ASSERT_TRUE(Open("StoryScene"));  // the services come with the first load
    // The type is set between two loads: Manager() needs the first one, and the second starts the
    // scene anew with the chosen story.
    Manager().loadStoryType = type;
    ASSERT_TRUE(Open("StoryScene"));
  }
};

TEST_F(StorySceneTest, PrologueTypesInThePlayersLanguageAndTapsMoveItOn) {
  Play(GamePlayManager::StoryType::Prologue);
  driver.Seconds(1.1f);
  const std::string first = driver.TextOf("StoryText");
  EXPECT_FALSE(first.empty());
  EXPECT_LT(first.size(), 10u);  // still typing, in English
  ASSERT_TRUE(driver.Click("PageButton"));
  // rfind at position 0 matches only a prefix, so this shows that the first tap filled in the
  // passage being typed and did not move past it.
  EXPECT_EQ(driver.TextOf("StoryText").rfind("Long ago", 0), 0u);
  ASSERT_TRUE(driver.Click("PageButton"));  // on to the next passage at once
  EXPECT_EQ(Story().phaseCount, 1);
  // Two taps per passage, one to complete it and one to move on, take phaseCount from 1 to 3.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(driver.Click("PageButton"));
    ASSERT_TRUE(driver.Click("PageButton"));
  }
  driver.Seconds(1.0f);
  EXPECT_EQ(Story().phaseCount, 3);
  EXPECT_NEAR(Alpha("Prologue2"), 1.0f, 1e-3f);
  EXPECT_NEAR(Alpha("Prologue1"), 0.0f, 1e-3f);
}

TEST_F(StorySceneTest, SkipEndsThePrologueAtCharacterSelect) {
  Play(GamePlayManager::StoryType::Prologue);
  ASSERT_TRUE(driver.Click("SkipButton"));
  ASSERT_TRUE(ArriveAt("PlayerSelectScene"));
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 1);
  EXPECT_EQ(Get(SaveKeys::PrologueFlg), 1);
}

TEST_F(StorySceneTest, EndingPlayedThroughEndsOnTheLastPictureAndOpensTheGameEnd) {
  Play(GamePlayManager::StoryType::Ending);
  ASSERT_TRUE(driver.RunUntil([&] { return Active() == "GameEndScene"; }, 120.0f));
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 4);
  EXPECT_EQ(Get(SaveKeys::EndingFlg), 1);
}

TEST_F(StorySceneTest, ShortEndingStillGivesWayToTheLastPicture) {
  Play(GamePlayManager::StoryType::Ending);
  auto& story = Story();
  // With the list empty, no further passage can bring on a picture change, yet Ending3 must still
  // replace Ending1 before the game end opens.
  story.textList->clear();  // the passage being typed was the only one
  driver.Seconds(1.0f);
  story.typewriterText->TypeText("", 0.1f);
  driver.Seconds(2.2f);
  EXPECT_NEAR(Alpha("Ending3"), 1.0f, 1e-3f);
  EXPECT_NEAR(Alpha("Ending1"), 0.0f, 1e-3f);
  ASSERT_TRUE(ArriveAt("GameEndScene"));
}

}  // namespace
}  // namespace yorunagi
