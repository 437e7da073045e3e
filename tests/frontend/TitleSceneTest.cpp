/*
 * Drives the title through its buttons and the back key and checks where a start leads, which
 * panels open and what reaches the save. Values the title depends on are written before the scene
 * is opened. Opened links and quit requests are kept in static state outside the scene, so the
 * tests clear them around the tap they want to observe.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FrontendTestScenes.hpp"
#include "frontend/TitleScene.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/system/WebLink.hpp"
#include "services/AudioManager.hpp"

namespace yorunagi {
namespace {

using Story = GamePlayManager::StoryType;

class TitleSceneTest : public FrontendFixture {
 protected:
  TitleScene& Title() { return *driver.Get<TitleScene>("TitleScene"); }
};

TEST_F(TitleSceneTest, StartResumesEachStoredStatusInItsScene) {
  struct Case {
    int status;
    const char* scene;
    Story story;
  };
  const Case cases[] = {{0, "StoryScene", Story::Prologue},   {1, "PlayerSelectScene", Story::Prologue},
                        {2, "HomeScene", Story::Prologue},    {3, "GameEndScene", Story::Prologue},
                        {4, "GameEndScene", Story::Prologue}, {5, "StoryScene", Story::Ending}};
  for (const Case& c : cases) {
    for (const char* scene : {"StoryScene", "PlayerSelectScene", "HomeScene", "GameEndScene"}) StandIn(scene);
    Set(SaveKeys::GamePlayStatus, c.status);
    ASSERT_TRUE(Open("TitleScene"));
    // Reset after the load and before the tap, so that Ending in the status 5 case can only have
    // been set by the start button.
    Manager().loadStoryType = Story::Prologue;
    ASSERT_TRUE(driver.Click("StartButton"));
    Title().OnStartButton();  // a second tap during the fade
    ASSERT_TRUE(ArriveAt(c.scene)) << "status " << c.status;
    EXPECT_EQ(Manager().loadStoryType, c.story) << "status " << c.status;
  }
}

// A status outside 0 to 5 has no scene to resume. The start must then release isDone again, or the
// title would stay locked; opening the options afterwards shows that it still answers.
TEST_F(TitleSceneTest, UnknownStatusLeavesTheTitleUsable) {
  Set(SaveKeys::GamePlayStatus, 42);
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("StartButton"));
  driver.Seconds(1.0f);
  EXPECT_EQ(Active(), "TitleScene");
  EXPECT_FALSE(Title().isDone);
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  EXPECT_TRUE(driver.IsVisible("TitleOptionPanel"));
}

TEST_F(TitleSceneTest, SoundSwitchIsStoredAndMutesTheGame) {
  // The flag is inverted: 1 means muted and 0 means audible. The button for the setting already in
  // force is the one that cannot be pressed.
  Set(SaveKeys::SoundFlg, 1);
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_TRUE(AudioManager::Instance()->bgmSource->Mute());
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  EXPECT_FALSE(driver.IsInteractable("SoundOffButton"));
  ASSERT_TRUE(driver.Click("SoundOnButton"));
  EXPECT_FALSE(AudioManager::Instance()->bgmSource->Mute());
  EXPECT_FALSE(driver.IsInteractable("SoundOnButton"));
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::SoundFlg), 0);
}

// Topic 2 has a detail window of its own and topic 5 uses the general one. Both sit in
// HelpDetailPanel, which must disappear with them, or it would stay over the list and its buttons.
TEST_F(TitleSceneTest, HelpShowsTheTablesPagesAndNoPanelForATopicWithoutOne) {
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  ASSERT_TRUE(driver.Click("HelpButton"));
  const auto* row = DataTables::Shared().helpData.FindHelp(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(driver.TextOf("HelpItemTitle02"), row->HelpTitleEn);
  ASSERT_TRUE(driver.Click("HelpItem02"));
  EXPECT_TRUE(driver.IsVisible("HelpStateDetailWindow"));
  EXPECT_FALSE(driver.IsVisible("HelpDetailWindow"));
  ASSERT_TRUE(driver.Click("HelpStateDetailCloseButton"));
  EXPECT_FALSE(driver.IsVisible("HelpDetailPanel"));
  ASSERT_TRUE(driver.Click("HelpItem05"));
  EXPECT_TRUE(driver.IsVisible("HelpDetailWindow"));
  ASSERT_TRUE(driver.Click("HelpDetailCloseButton"));

  // Called directly because the number stands for no topic. Neither the panel nor the flag may be
  // left on, so that the help list can still be closed in the next step.
  Title().OnHelpDetailButton(99);
  EXPECT_FALSE(driver.IsVisible("HelpDetailPanel"));
  EXPECT_FALSE(Title().isHelpDetailWindow);
  ASSERT_TRUE(driver.Click("HelpCloseButton"));
  ASSERT_TRUE(driver.Click("CreditButton"));
  ASSERT_TRUE(driver.Click("CreditCloseButton"));
  // The list of opened links outlives a scene, so it is emptied first and the count of 1 belongs
  // to this tap alone.
  platform::WebLink::ClearOpened();
  ASSERT_TRUE(driver.Click("PrivacyPolicyButton"));
  EXPECT_EQ(platform::WebLink::Opened().size(), 1u);
}

TEST_F(TitleSceneTest, BackKeyAsksBeforeQuitting) {
  ASSERT_TRUE(Open("TitleScene"));
  driver.PressBack();
  ASSERT_TRUE(driver.IsVisible("AppEndPanel"));
  ASSERT_TRUE(driver.Click("AppEndCancelButton"));
  EXPECT_FALSE(driver.IsVisible("AppEndPanel"));
  driver.PressBack();
  // Cleared just before the tap to prove that the button makes the request and the back key does
  // not; cleared again at the end so that it does not carry over into later tests.
  platform::QuitRequest::Clear();
  ASSERT_TRUE(driver.Click("AppEndButton"));
  EXPECT_TRUE(platform::QuitRequest::IsRequested());
  platform::QuitRequest::Clear();
}

TEST_F(TitleSceneTest, AnUnreadableSaveIsNamedOnTheTitle) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before SetFolder reads it.
  std::ofstream(folder / SaveData::DefaultFileName()) << "not a save";
  SaveData::SetFolder(folder.Path());  // read again, as at start-up
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.IsVisible("SaveNoticePanel"));
  EXPECT_NE(driver.TextOf("SaveNoticeText").find("could not be read"), std::string::npos);
  EXPECT_NE(driver.TextOf("SaveNoticeText").find(SaveData::DefaultFileName()), std::string::npos);
  ASSERT_TRUE(driver.Click("SaveNoticeCloseButton"));
  EXPECT_FALSE(driver.IsVisible("SaveNoticePanel"));
}

TEST_F(TitleSceneTest, WinnersSeeTheThreeFigures) {
  GameStatistics statistics;
  statistics.clearCount = 1;
  SaveData::Set(SaveKeys::Statistics(), statistics);
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_TRUE(driver.IsVisible("Chara2"));
  EXPECT_EQ(driver.TextOf("VersionText").rfind("Ver:", 0), 0u);
}

}  // namespace
}  // namespace yorunagi
