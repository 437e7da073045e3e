#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "HomeTestScenes.hpp"
#include "home/HomeScene.hpp"
#include "home/WorldMap.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Image.hpp"
#include "services/backend/HttpBackend.hpp"
#include "services/backend/OnlineBackend.hpp"
#include "stage/StageReward.hpp"

namespace yorunagi {
namespace {

using Mode = GamePlayManager::StageMode;

class HomeSceneTest : public HomeRunFixture {
 protected:
  // A home visit of a run in progress with the tutorial already seen and no random draw pending.
  void SetUpRun(int daysLeft, int randomEvent = -1) {
    Set(SaveKeys::GamePlayStatus, 2);
    Set(SaveKeys::TutorialFlg, 1);
    Set(SaveKeys::DaysLeft, daysLeft);
    Set(SaveKeys::RandomEvent, randomEvent);
  }
  HomeScene& Home() { return *driver.Get<HomeScene>("HomeScene"); }

  // Starts world stage `no` from its point and stands in for the stage: it ends without
  // offering a random stage next time.
  void PlayWorldStage(int no) {
    char name[16];
    std::snprintf(name, sizeof name, "StagePoint%02d", no);
    ASSERT_TRUE(driver.Click(name));
    ASSERT_TRUE(driver.IsVisible("StageInfoPanel"));
    ASSERT_TRUE(driver.Click("StageInfoDoneButton"));
    ASSERT_TRUE(ArriveAt("StageScene"));
    EXPECT_EQ(Manager().stageMode, Mode::Stage);
    EXPECT_EQ(Manager().selectStageNo, no);
    Set(SaveKeys::RandomEvent, -1);
  }

  std::set<int> ShownPoints() {
    std::set<int> shown;
    for (WorldStageInfo* point : Home().worldStagePoints)
      if (point->gameObject().activeSelf()) shown.insert(point->stageNo);
    return shown;
  }
};

TEST_F(HomeSceneTest, ThreeWorldStagesBringTheDisasterThatCannotBePutOff) {
  SetUpRun(3);
  for (int day = 3; day > 0; --day) {
    ASSERT_TRUE(Open("HomeScene"));
    EXPECT_EQ(driver.TextOf("DaysLeftText"), day == 1 ? std::string("1 day until the Night Parade")
                                                      : std::to_string(day) + " days until the Night Parade");
    EXPECT_EQ(driver.TextOf("DaysLeftTitle"), "Night Parade I");  // by the name the map and the stage give it
    EXPECT_FALSE(driver.IsVisible("EventWindow"));
    PlayWorldStage(1);
    EXPECT_EQ(Get(SaveKeys::DaysLeft), day - 1);
  }
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.IsVisible("EventType1"));
  EXPECT_FALSE(driver.IsVisible("SelectLeftButton"));
  EXPECT_EQ(driver.TextOf("EventType1Title"), "The Night Parade Comes");
  EXPECT_FALSE(driver.Click("StagePoint01"));  // the window covers the map
  Home().OnEventCancelButton();
  EXPECT_TRUE(driver.IsVisible("EventWindow"));
  ASSERT_TRUE(driver.Click("EventDisasterButton"));
  ASSERT_TRUE(ArriveAt("StageScene"));
  EXPECT_EQ(Manager().stageMode, Mode::Disaster);
  EXPECT_EQ(Manager().selectStageNo, 1);
  EXPECT_EQ(Get(SaveKeys::DaysLeft), 0);  // the Disaster costs no day
}

// The Disaster cannot be put off, so its window leaves the gear and the options in reach.
TEST_F(HomeSceneTest, GearAndOptionsAnswerWhileTheDisasterWaits) {
  SetUpRun(0);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.IsVisible("EventWindow"));
  driver.Seconds(0.5f);  // it has popped in
  for (auto [opener, shown, closer] : {std::tuple{"EditButton", "EditUI", "EditCloseButton"},
                                       std::tuple{"OptionButton", "OptionUI", "OptionCloseButton"}}) {
    ASSERT_TRUE(driver.Click(opener));
    EXPECT_TRUE(driver.IsVisible(shown));
    driver.Seconds(0.5f);
    ASSERT_TRUE(driver.Click(closer));
    EXPECT_TRUE(driver.IsVisible("EventWindow"));
    driver.Seconds(0.5f);
  }
  ASSERT_TRUE(driver.Click("EventDisasterButton"));
  ASSERT_TRUE(ArriveAt("StageScene"));
  EXPECT_EQ(Manager().stageMode, Mode::Disaster);
}

TEST_F(HomeSceneTest, TheLastDisasterHasItsOwnTitle) {
  SetUpRun(0);
  Set(SaveKeys::DisasterCount, 2);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(driver.TextOf("EventType1Title"), "The Final Night Parade Comes");
  EXPECT_EQ(driver.TextOf("DaysLeftTitle"), "The Great Night Parade");
  EXPECT_EQ(Manager().selectStageNo, 3);
}

TEST_F(HomeSceneTest, RandomStageIsDrawnOncePerStageAndKeptWhenPutOff) {
  SetUpRun(3, 0);
  platform::RandomSource::Shared().QueueFixedDraws({0, 0});  // the chance, then the first table entry
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.IsVisible("EventType2"));
  const int offered = Get(SaveKeys::RandomEvent);
  EXPECT_GT(offered, 0);
  ASSERT_TRUE(driver.Click("EventCancelButton"));
  EXPECT_FALSE(driver.IsVisible("EventWindow"));

  ASSERT_TRUE(Open("HomeScene"));  // back again: the same offer, no new draw
  ASSERT_TRUE(driver.IsVisible("EventType2"));
  EXPECT_EQ(Get(SaveKeys::RandomEvent), offered);
  ASSERT_TRUE(driver.Click("EventRandomButton"));
  ASSERT_TRUE(ArriveAt("StageScene"));
  EXPECT_EQ(Manager().stageMode, Mode::Random);
  EXPECT_EQ(Manager().selectStageNo, offered);
  EXPECT_EQ(Get(SaveKeys::DaysLeft), 2);

  // A decision without an offer holds until a stage has been played.
  Set(SaveKeys::RandomEvent, 0);
  platform::RandomSource::Shared().QueueFixedDraws({99});
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(Get(SaveKeys::RandomEvent), -1);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_FALSE(driver.IsVisible("EventWindow"));
}

TEST_F(HomeSceneTest, EventDoneWaitsWhileAnotherWindowIsOpen) {
  SetUpRun(0);
  ASSERT_TRUE(Open("HomeScene"));
  Home().OnOptionButton();
  Home().OnEventDoneButton(1);
  EXPECT_FALSE(Home().Input().IsChangingScene());
}

TEST_F(HomeSceneTest, PageArrowsStopAtTheEndsAndTheCameraFollows) {
  SetUpRun(3);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(Home().worldMapSelectNo, 3);  // no stored page: the middle one
  EXPECT_EQ(driver.TextOf("MapPageText"), "3 / 5");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver.Click("SelectLeftButton"));
  EXPECT_EQ(Home().worldMapSelectNo, 1);
  EXPECT_EQ(driver.TextOf("MapPageText"), "1 / 5");
  EXPECT_FALSE(driver.IsVisible("SelectLeftButton"));  // nothing lies beyond the map's ends
  Home().OnMapSelectLeftButton();
  EXPECT_EQ(Home().worldMapSelectNo, 1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver.Click("SelectRightButton"));
  EXPECT_EQ(Home().worldMapSelectNo, 5);
  EXPECT_FALSE(driver.IsVisible("SelectRightButton"));
  EXPECT_TRUE(driver.IsVisible("SelectLeftButton"));
  // The camera closes the gap by the frame's share of a second: after 8 s, four pages away,
  // less than a hundredth of a unit is left.
  driver.Seconds(8.0f);
  const float page5 = platform::GameObject::Find("MapPage5")->transform().position().x;
  EXPECT_NEAR(platform::Camera::main()->transform().position().x, page5, 0.1f);

  Set(SaveKeys::LastWorldMap, 9);  // a page the map does not have
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(Home().worldMapSelectNo, 3);

  // The first Hard run remembers the last page of the Normal ones, where nothing is open on
  // Hard yet: the map opens on the page of the lowest open stage.
  Set(SaveKeys::LastWorldMap, 5);
  Set(SaveKeys::GameLv, 1);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(Home().worldMapSelectNo, 3);
}

// Clearing a stage opens exactly what the stage result announces for it.
TEST_F(HomeSceneTest, MapOpensAsStagesClearOnTheRunsLevel) {
  struct Case {
    int gameLv;
    std::vector<int> normal, hard;
    std::set<int> shown;
  };
  const std::vector<int> firstRoute{1, 2, 3, 4, 5, 6};
  std::vector<int> all;
  for (int i = 1; i <= 20; ++i) all.push_back(i);
  std::vector<int> allHard = all;
  allHard.push_back(203);
  std::set<int> twenty(all.begin(), all.end());
  std::set<int> everything = twenty;
  everything.insert({21, 22});
  const Case cases[] = {
      {0, {}, {}, {1}},
      {0, {}, firstRoute, {1}},  // clears on Hard do not count on Normal
      {0, firstRoute, {}, {1, 2, 3, 4, 5, 6, 7, 9, 13}},
      {0, {1, 2, 3, 4, 5, 6, 9, 10}, {}, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 17}},
      {0, allHard, {}, twenty},  // 21 and 22 are not on the Normal map
      {1, {}, all, twenty},
      {1, {}, allHard, everything},
  };
  for (const Case& c : cases) {
    SetUpRun(3);
    Set(SaveKeys::GameLv, c.gameLv);
    WorldStageData clears;
    clears.clearNormalStageList = c.normal;
    clears.clearHardStageList = c.hard;
    SaveData::Set(SaveKeys::WorldStages(), clears);
    ASSERT_TRUE(Open("HomeScene"));
    EXPECT_EQ(ShownPoints(), c.shown) << "level " << c.gameLv << ", " << c.normal.size() << " Normal clears";
    EXPECT_EQ(driver.IsVisible("GameLvInfo"), c.gameLv == 1);
  }
}

// Each point opens after exactly the clear whose result announces it, on both levels.
TEST_F(HomeSceneTest, StagePointsOpenWhereTheStageResultSaysTheyDo) {
  SetUpRun(3);
  ASSERT_TRUE(Open("HomeScene"));
  struct Level {
    int firstStageId;
    std::vector<int> WorldStageInfo::*requirements;
    std::vector<int> disasterIds;
  };
  const Level levels[] = {{1000, &WorldStageInfo::requestClearStageNos1, {101, 102, 103}},
                          {2000, &WorldStageInfo::requestClearStageNos2, {201, 202, 203}}};
  for (const Level& level : levels) {
    std::vector<std::pair<int, int>> clears;  // requirement entry, stage id announcing
    for (int no = 1; no <= 22; ++no) clears.push_back({no, level.firstStageId + no});
    for (int id : level.disasterIds) clears.push_back({id, id});
    for (const auto& [requirement, stageId] : clears) {
      const std::string announcement = StageReward::GetStageRewardText(stageId);
      for (WorldStageInfo* point : Home().worldStagePoints) {
        char key[16];
        std::snprintf(key, sizeof key, "Stage%04d", point->stageNo);
        // English lists the names between the colour tags, parted by ", ".
        const std::string name = GamePlayManager::LocalizeName(key);
        bool announced = false;
        for (const char* before : {">", ", "})
          for (const char* after : {"<", ","})
            announced = announced || announcement.find(before + name + after) != std::string::npos;
        const bool opens = (point->*level.requirements) == std::vector<int>{requirement};
        EXPECT_EQ(announced, opens) << "point " << point->stageNo << " after clearing " << stageId;
      }
    }
  }
}

TEST_F(HomeSceneTest, ClearedPointShowsItsMark) {
  SetUpRun(3);
  WorldStageData clears;
  clears.clearNormalStageList = {1};
  SaveData::Set(SaveKeys::WorldStages(), clears);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(driver.Get<platform::Image>("StagePoint01")->spritePath(), "Map/Clear");
  EXPECT_EQ(driver.Get<platform::Image>("StagePoint02")->spritePath(), "Map/Point");
}

TEST_F(HomeSceneTest, TutorialEndsAfterThreeStepsForwardAndIsNotShownAgain) {
  Set(SaveKeys::GamePlayStatus, 2);
  Set(SaveKeys::RandomEvent, -1);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.IsVisible("Tutorial1"));
  EXPECT_FALSE(driver.IsVisible("TutorialBackButton"));
  ASSERT_TRUE(driver.Click("TutorialNextButton"));
  EXPECT_TRUE(driver.IsVisible("Tutorial2"));
  ASSERT_TRUE(driver.Click("TutorialBackButton"));
  EXPECT_TRUE(driver.IsVisible("Tutorial1"));
  EXPECT_FALSE(driver.IsVisible("TutorialBackButton"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Click("TutorialNextButton"));
  EXPECT_FALSE(driver.IsVisible("TutorialUI"));
  EXPECT_EQ(Get(SaveKeys::TutorialFlg), 1);
  SaveData::UpdateSaveData();  // it reached the file
  EXPECT_EQ(Get(SaveKeys::TutorialFlg), 1);
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_FALSE(driver.IsVisible("TutorialUI"));
}

TEST_F(HomeSceneTest, WindowsKeepEachOtherOutWhileOnlineIsOpen) {
  SetUpRun(3);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("EditButton"));
  EXPECT_TRUE(driver.IsVisible("CharacterUI"));
  EXPECT_FALSE(driver.IsInteractable("CharacterEditButton"));
  ASSERT_TRUE(driver.Click("SkillEditButton"));
  EXPECT_TRUE(driver.IsVisible("SkillEditUI"));
  EXPECT_FALSE(driver.IsVisible("CharacterUI"));
  EXPECT_TRUE(driver.IsInteractable("CharacterEditButton"));
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("EditCloseButton"));
  driver.Seconds(0.5f);                                                         // a tap of its own
  OnlineBackend::Replace(std::make_unique<HttpBackend>("http://127.0.0.1:1"));  // nobody answers
  ASSERT_TRUE(driver.Click("OnlineButton"));
  EXPECT_TRUE(driver.IsVisible("OnlineMessagePanel"));
  Home().OnWorldStageButton(1);
  EXPECT_FALSE(driver.IsVisible("StageInfoPanel"));
  for (int i = 0; i < 5000 && !driver.IsVisible("OnlineCloseButton"); ++i) {  // the refusal takes wall time
    driver.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(driver.Click("OnlineCloseButton"));
  OnlineBackend::Reset();
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("StagePoint01"));
  EXPECT_TRUE(driver.IsVisible("StageInfoPanel"));
}

// Closing stage info or the online panel is silent; closing the edit area and putting off an
// offer say Cancel.
TEST_F(HomeSceneTest, OnlyTheEditAreaAndAPutOffOfferSoundCancelOnClosing) {
  struct Case {
    const char* opener;
    const char* closer;
    bool cancelHeard;
  };
  const Case cases[] = {
      {"StagePoint01", "StageInfoCloseButton", false},
      {"OnlineButton", "OnlineCloseButton", false},
      {"EditButton", "EditCloseButton", true},
      {nullptr, "EventCancelButton", true},  // the offer opens with the scene
  };
  auto cancels = [] {
    const auto& heard = platform::AudioDevice::Shared().History();
    return std::count_if(heard.begin(), heard.end(), [](const auto& record) { return record.clip == "cancel"; });
  };
  OnlineBackend::Replace(std::make_unique<HttpBackend>("http://127.0.0.1:1"));  // nobody answers
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closer);
    SetUpRun(3, c.opener == nullptr ? 0 : -1);
    if (c.opener == nullptr) platform::RandomSource::Shared().QueueFixedDraws({0, 0});
    ASSERT_TRUE(Open("HomeScene"));
    if (c.opener != nullptr) {
      ASSERT_TRUE(driver.Click(c.opener));
    }
    for (int i = 0; i < 5000 && !driver.IsVisible(c.closer); ++i) {  // the online refusal takes wall time
      driver.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    driver.Seconds(0.5f);  // a tap of its own
    platform::AudioDevice::Shared().ClearHistory();
    ASSERT_TRUE(driver.Click(c.closer));
    EXPECT_EQ(cancels(), c.cancelHeard ? 1 : 0);
  }
  OnlineBackend::Reset();
}

// The rank-4 shine pulses from its start each time the edit area opens on the item panel.
TEST_F(HomeSceneTest, TheRankFourShineRestartsWhenTheEditAreaReopensOnItems) {
  SetUpRun(3);
  ItemData legendary;
  legendary.itemId = 61;
  legendary.itemRareLv = 4;
  legendary.itemType = 1;
  legendary.equipType = 1;
  SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{legendary});
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("EditButton"));
  ASSERT_TRUE(driver.Click("ItemEditButton"));
  platform::GameObject* shine = driver.Find("GridItem0")->FindDescendant("Shine");
  ASSERT_NE(shine, nullptr);
  const float startAlpha = shine->GetComponent<platform::Image>()->color.a;
  driver.Seconds(0.6f);  // well into the pulse
  const float pulsedAlpha = shine->GetComponent<platform::Image>()->color.a;
  EXPECT_GT(pulsedAlpha, startAlpha + 0.3f);
  ASSERT_TRUE(driver.Click("EditCloseButton"));
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("EditButton"));
  driver.Frames(1);
  EXPECT_TRUE(driver.IsVisible("ItemEditUI"));
  EXPECT_NEAR(shine->GetComponent<platform::Image>()->color.a, startAlpha, 0.05f);
}

// A quick double tap on a close button: the second tap, on what lay beneath it, opens or closes nothing;
// nor does the second tap on Gear close the area it opened.
TEST_F(HomeSceneTest, TheSecondTapOfADoubleTapOnCloseActsOnNothingBeneath) {
  struct Case {
    std::vector<const char*> openers;
    const char* closer;
    const char* beneath;  // what the closer's spot shows once the window is gone (on the middle page)
    const char* shown;    // the window the beneath button opens or closes
  };
  const Case cases[] = {
      {{"EditButton"}, "EditCloseButton", "EditButton", "EditUI"},
      {{"OptionButton"}, "OptionCloseButton", "StagePoint03", "StageInfoPanel"},
      {{"OptionButton", "StatisticsButton"}, "StatisticsCloseButton", "OptionCloseButton", "OptionUI"},
  };
  SetUpRun(3);
  WorldStageData clears;
  for (int stageNo = 1; stageNo <= 22; ++stageNo) clears.clearNormalStageList.push_back(stageNo);
  SaveData::Set(SaveKeys::WorldStages(), clears);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closer);
    ASSERT_TRUE(Open("HomeScene"));
    for (const char* opener : c.openers) ASSERT_TRUE(driver.Click(opener));
    driver.Seconds(0.5f);
    ASSERT_TRUE(driver.Click(c.closer));
    const bool shownAfterClose = driver.IsVisible(c.shown);
    ASSERT_TRUE(driver.Click(c.beneath));
    EXPECT_EQ(driver.IsVisible(c.shown), shownAfterClose);
    driver.Seconds(0.5f);  // a tap of its own
    ASSERT_TRUE(driver.Click(c.beneath));
    EXPECT_NE(driver.IsVisible(c.shown), shownAfterClose);
  }
  // The other way round: Gear's second tap falls on the Close of the area it just opened.
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("EditButton"));
  ASSERT_TRUE(driver.Click("EditCloseButton"));
  EXPECT_TRUE(driver.IsVisible("EditUI"));
}

TEST_F(HomeSceneTest, GivingUpFromTheOptionsEndsTheRunWithoutSpendingADay) {
  SetUpRun(2);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("OptionButton"));
  ASSERT_TRUE(driver.Click("StatisticsButton"));
  EXPECT_NE(driver.TextOf("StatisticsTexts").find("Runs won     :  0\n"), std::string::npos);
  ASSERT_TRUE(driver.Click("StatisticsCloseButton"));
  ASSERT_TRUE(driver.Click("GiveUpButton"));
  ASSERT_TRUE(driver.Click("GiveUpDoneButton"));
  EXPECT_TRUE(Home().Input().IsChangingScene());
  Home().OnStageInfoDoneButton();
  Home().OnWorldStageButton(1);
  ASSERT_TRUE(ArriveAt("PlayerSelectScene"));
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 1);
  EXPECT_EQ(Get(SaveKeys::DaysLeft), 2);
}

TEST_F(HomeSceneTest, BackToTheTitleFromTheOptions) {
  SetUpRun(2);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("OptionButton"));
  ASSERT_TRUE(driver.Click("TitleBackButton"));
  ASSERT_TRUE(ArriveAt("TitleScene"));
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 2);
}

}  // namespace
}  // namespace yorunagi
