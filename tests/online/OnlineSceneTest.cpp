/*
 * Drives the online scene headlessly against a server backend and checks what the player would
 * see: the stage list, stage details, news, the relogin window, failing server data and the edit
 * area. The fixture installs the backend, then registers and logs in one account before a test
 * opens the scene. A test prepares the save or the server's store, opens the scene, waits for the
 * loading mark to go, and then clicks objects by name. The scene reaches the backend through
 * OnlineBackend, while tests change server content through the fixture's plain pointer to the same
 * object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "online/OnlineComponents.hpp"
#include "online/OnlineScene.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/ChoiceMark.hpp"
#include "server/SqliteStore.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "services/backend/EmbeddedBackend.hpp"
#include "services/backend/HttpBackend.hpp"
#include "services/backend/OnlineBackend.hpp"
#include "support/BaseComponents.hpp"
#include "support/RunFixture.hpp"
#include "support/TurningIcons.hpp"

namespace yorunagi {
namespace {

// Registered on the server and also written to the save, so a relogin from the saved account
// succeeds unless a test overwrites the save.
const std::string kUser = "testplayer0000a1";
const std::string kPassword = "testpassword1234";

// The online scene against the embedded backend (the real server code on loopback), with a
// player who has an account and is logged in, as after the home scene's online button.
class OnlineSceneTest : public test_support::RunFixture {
 protected:
  void RegisterScenes() override {
    test_support::RegisterBaseComponents();
    RegisterOnlineComponents();
    StandIn("HomeScene");
  }
  // The order matters: the backend is installed before the account is registered, and the account
  // must exist before it can log in. Both requests answer later, so each is waited for before the
  // next step.
  void SetUp() override {
    RunFixture::SetUp();
    EmbeddedBackend::Options options;
    options.storeFile = folder / "OnlineBackend.db";
    options.contentFolder = YORUNAGI_SOURCE_ASSETS "/Online";
    options.passwordStrength = server::Credentials::Strength::Minimum;
    auto embedded = std::make_unique<EmbeddedBackend>(options);
    // Taken before the move below, which leaves the unique_ptr empty.
    backend = embedded.get();
    OnlineBackend::Replace(std::move(embedded));
    OnlineUserData account{kUser, kPassword};
    SaveData::Set(SaveKeys::OnlineUser(), account);
    bool registered = false, loggedIn = false;
    // The error callback does nothing, so a refused registration shows up as the timeout of the
    // wait that follows. The login below works the same way.
    backend->RegisterUser(
        kUser, kPassword, [&] { registered = true; }, [](const BackendError&) {});
    ASSERT_TRUE(WaitFor([&] { return registered; }));
    backend->Login(
        kUser, kPassword, [&] { loggedIn = true; }, [](const BackendError&) {});
    ASSERT_TRUE(WaitFor([&] { return loggedIn; }));
  }
  // The backend is let go before the base class ends the run, since its store file lies in the
  // run's folder.
  void TearDown() override {
    OnlineBackend::Reset();
    RunFixture::TearDown();
  }

  // Backend answers take wall-clock time; headless frames take almost none.
  ::testing::AssertionResult WaitFor(const std::function<bool()>& done, double seconds = 10) {
    // The condition is tested before the deadline, so one that already holds passes without
    // running a frame, and one that came true in the last frame passes even if the time is up. The
    // steady clock keeps the limit independent of changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return ::testing::AssertionFailure() << "timed out";
      driver.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult OpenAndWaitForList() {
    // A failed opening is handed back as it is. The loading mark also goes when no list could be
    // fetched, so success here does not mean that any stage is listed; tests check Lines() for
    // that.
    if (auto opened = Open("OnlineScene"); !opened) return opened;
    return WaitFor([&] { return !driver.IsVisible("StageListLoading"); });
  }
  // Looked up on each call, because a relogin loads the scene afresh and a kept reference would go
  // stale. The result is dereferenced unchecked, so a wait that spans a reload must test for null
  // first.
  OnlineScene& Scene() { return *driver.Get<OnlineScene>("OnlineScene"); }
  // Counts upwards from StageListItem0 and stops at the first name not found: with items 0 to 4
  // present, the search for item 5 fails and the result is 5. A gap in the numbering would hide
  // the lines after it.
  int Lines() const {
    int count = 0;
    while (driver.Find("StageListItem" + std::to_string(count)) != nullptr) ++count;
    return count;
  }
  std::string LineTitle(int index) const { return LineText("StageListItem" + std::to_string(index)); }
  // Also used for news lines, which have a Title descendant too. A missing line, title or text
  // component gives a marker with the line's name instead of a crash, so a failed comparison says
  // what was missing.
  std::string LineText(const std::string& lineName) const {
    platform::GameObject* line = driver.Find(lineName);
    platform::GameObject* title = line ? line->FindDescendant("Title") : nullptr;
    auto* text = title ? title->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<no line " + lineName + ">";
  }
  // Replaces the saved statistics as a whole: one clear, with the other values at their defaults.
  // Called before the scene is opened, so the list is built with the win already in the save.
  void WinARun() {
    GameStatistics statistics;
    statistics.clearCount = 1;
    SaveData::Set(SaveKeys::Statistics(), statistics);
  }

  // Not owned: OnlineBackend holds the object after SetUp. Do not use the pointer once a test has
  // called OnlineBackend::Replace or Reset.
  EmbeddedBackend* backend = nullptr;
};

// The expected count and picture come from the content folder in the source assets, so editing
// that content can change them.
TEST_F(OnlineSceneTest, ListsTheShippedNormalStagesWithTheFeaturedPicture) {
  ASSERT_TRUE(OpenAndWaitForList());
  EXPECT_EQ(Lines(), 5);
  EXPECT_TRUE(driver.IsVisible("PickUpEventImage"));
  EXPECT_FALSE(driver.IsVisible("PickUpUpdateError"));
  EXPECT_EQ(driver.Get<platform::Image>("PickUpEventImage")->spritePath(), "PickUpEventImages/pickupeventimage10");
  EXPECT_EQ(LineTitle(0), GamePlayManager::LocalizeName("OnlineStage0001"));
  EXPECT_TRUE(Scene().Notices().empty());
}

TEST_F(OnlineSceneTest, AWonRunAddsTheHardStagesAndTheOtherPicture) {
  WinARun();
  ASSERT_TRUE(OpenAndWaitForList());
  EXPECT_EQ(Lines(), 10);
  EXPECT_EQ(driver.Get<platform::Image>("PickUpEventImage")->spritePath(), "PickUpEventImages/pickupeventimage11");
  EXPECT_NE(LineTitle(5).find(GamePlayManager::LocalizeText("Word_LvHard")), std::string::npos);
}

TEST_F(OnlineSceneTest, TheFeaturedStageOpensItsDetailsAndStartsInOnlineMode) {
  ASSERT_TRUE(OpenAndWaitForList());
  ASSERT_TRUE(driver.Click("PickUpEventButton"));
  ASSERT_TRUE(driver.IsVisible("StageListDetailPanel"));
  EXPECT_EQ(driver.TextOf("StageListDetailTitle"), GamePlayManager::LocalizeName("OnlineStage0010"));
  EXPECT_EQ(driver.TextOf("StageListDetailChallengeLv"), "15");
  EXPECT_TRUE(driver.IsVisible("PickUpItemImage1"));
  EXPECT_FALSE(driver.IsVisible("PickUpItemImage2"));  // stage 10 features two items
  EXPECT_FALSE(driver.IsVisible("PickUpItem2"));       // and shows no empty frame
  // The picture whose name shows is the marked one.
  auto marked = [this](const char* frame) {
    return platform::ChoiceMark::IsChosen(*driver.Get<platform::Button>(frame));
  };
  EXPECT_EQ(driver.TextOf("StageListDetailPickUpItemName"), GamePlayManager::LocalizeName("Item0008"));
  EXPECT_TRUE(marked("PickUpItem0"));
  EXPECT_FALSE(marked("PickUpItem1"));
  // Choosing another picture moves the mark instead of adding a second one, so both frames are
  // checked after the click as well as before it.
  ASSERT_TRUE(driver.Click("PickUpItem1"));
  EXPECT_EQ(driver.TextOf("StageListDetailPickUpItemName"), GamePlayManager::LocalizeName("Item0020"));
  EXPECT_FALSE(marked("PickUpItem0"));
  EXPECT_TRUE(marked("PickUpItem1"));

  // The details must arrive in the manager unchanged: OnlineStage0010 becomes stage number 10 and
  // the challenge level shown as 15 stays 15.
  ASSERT_TRUE(driver.Click("StageListDetailDoneButton"));
  ASSERT_TRUE(ArriveAt("StageScene"));
  EXPECT_EQ(Manager().stageMode, GamePlayManager::StageMode::Online);
  EXPECT_EQ(Manager().selectStageNo, 10);
  EXPECT_EQ(Manager().onlineChallengeLv, 15);
  EXPECT_EQ(Manager().onlineGameLv, 0);
}

// Cancelling the details, however they were opened, leaves the other buttons working.
TEST_F(OnlineSceneTest, CancellingTheDetailsLeavesTheOtherButtonsWorking) {
  ASSERT_TRUE(OpenAndWaitForList());
  // The openers alternate between list lines and the featured picture on one open scene, so input
  // left locked by one round would fail in the next. The news button is the probe: it must still
  // open and close its window.
  for (const std::string opener : {"StageListItem1", "PickUpEventButton", "StageListItem0"}) {
    SCOPED_TRACE(opener);
    ASSERT_TRUE(driver.Click(opener));
    ASSERT_TRUE(driver.IsVisible("StageListDetailPanel"));
    ASSERT_TRUE(driver.Click("StageListDetailCancelButton"));
    // Lets the double tap guard run out. A click right after the cancel would count as the rest of
    // that tap and open nothing.
    driver.Seconds(0.5f);
    EXPECT_FALSE(driver.IsVisible("StageListDetailPanel"));
    ASSERT_TRUE(driver.Click("NewsButton"));
    EXPECT_TRUE(driver.IsVisible("NewsInfoPanel"));
    ASSERT_TRUE(driver.Click("NewsCloseButton"));
    EXPECT_FALSE(driver.IsVisible("NewsInfoPanel"));
    driver.Seconds(0.5f);
  }
  ASSERT_TRUE(driver.Click("MapBackButton"));
  ASSERT_TRUE(ArriveAt("HomeScene"));
}

// A quick double tap on a close button: the second tap, on what lay beneath it, opens nothing.
TEST_F(OnlineSceneTest, TheSecondTapOfADoubleTapOnCloseOpensNothingBeneath) {
  struct Case {
    const char* opener;
    const char* closer;
    const char* beneath;  // what the closer's spot shows once the window is gone
    const char* opened;   // the window the beneath button opens, and its close button
    const char* openedCloser;
  };
  const Case cases[] = {
      {"PickUpEventButton", "StageListDetailCancelButton", "PickUpEventButton", "StageListDetailPanel",
       "StageListDetailCancelButton"},
      {"EditButton", "CloseEditButton", "NewsButton", "NewsInfoPanel", "NewsCloseButton"},
  };
  ASSERT_TRUE(OpenAndWaitForList());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closer);
    ASSERT_TRUE(driver.Click(c.opener));
    ASSERT_TRUE(driver.Click(c.closer));
    // The click itself must be delivered; the window staying shut then shows that the scene
    // refused the tap, not that the button was out of reach.
    ASSERT_TRUE(driver.Click(c.beneath));
    EXPECT_FALSE(driver.IsVisible(c.opened));
    driver.Seconds(0.5f);  // a tap of its own
    ASSERT_TRUE(driver.Click(c.beneath));
    EXPECT_TRUE(driver.IsVisible(c.opened));
    ASSERT_TRUE(driver.Click(c.openedCloser));
    // The next case starts with a button of the screen itself, which would be refused this soon
    // after a close.
    driver.Seconds(0.5f);
  }
}

TEST_F(OnlineSceneTest, NewsIsFetchedOnceAndShowsItsDetail) {
  ASSERT_TRUE(OpenAndWaitForList());
  ASSERT_TRUE(driver.Click("NewsButton"));
  ASSERT_TRUE(WaitFor([&] { return Scene().isNewsLoaded; }));
  ASSERT_TRUE(driver.Click("NewsItem0"));
  EXPECT_TRUE(driver.IsVisible("NewsInfoDetailWindow"));
  EXPECT_NE(driver.TextOf("NewsDetailTitle").find("Welcome"), std::string::npos);
  // No pause is needed between these two clicks: the panel's own close button works straight after
  // the detail window has closed, unlike a button on the screen beneath.
  ASSERT_TRUE(driver.Click("NewsDetailCloseButton"));
  ASSERT_TRUE(driver.Click("NewsCloseButton"));
  EXPECT_FALSE(driver.IsVisible("NewsInfoPanel"));

  backend->Store()->PublishNews({});  // a second opening shows what was fetched
  ASSERT_TRUE(driver.Click("NewsButton"));
  driver.Seconds(0.5f);
  EXPECT_NE(driver.Find("NewsItem0"), nullptr);
}

// The news in the game language, the other language when one is missing, an older plain entry as it is.
class OnlineNewsLanguageTest : public OnlineSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The language override is shared by the whole process and would otherwise carry over into later
  // tests.
  void TearDown() override {
    Localize::SetLanguageOverride(std::nullopt);
    OnlineSceneTest::TearDown();
  }
};

TEST_P(OnlineNewsLanguageTest, EachNewsTextShowsInOneLanguage) {
  const bool japanese = std::string(GetParam()) == "ja";
  Localize::SetLanguageOverride(GetParam());
  // Published before the scene opens, because the news is fetched once. In English the first entry
  // shows "Night", the second falls back to its Japanese text, and the third shows its plain title
  // whole. The first entry's plain title differs from both of its language texts, so showing that
  // by mistake would fail the test.
  backend->Store()->PublishNews({
      {"夜 / Night", "本文\nBody", 1, {{"ja", "夜"}, {"en", "Night"}}, {{"ja", "本文"}, {"en", "Body"}}},
      {"祭", "祭の本文", 2, {{"ja", "祭"}}, {{"ja", "祭の本文"}}},
      {"Old / 古い", "Kept as published", 3},
  });
  ASSERT_TRUE(OpenAndWaitForList());
  ASSERT_TRUE(driver.Click("NewsButton"));
  ASSERT_TRUE(WaitFor([&] { return Scene().isNewsLoaded; }));
  EXPECT_EQ(LineText("NewsItem0"), japanese ? "夜" : "Night");
  EXPECT_EQ(LineText("NewsItem1"), "祭");
  EXPECT_EQ(LineText("NewsItem2"), "Old / 古い");

  ASSERT_TRUE(driver.Click("NewsItem0"));
  EXPECT_EQ(driver.TextOf("NewsDetailTitle"), japanese ? "夜" : "Night");
  EXPECT_EQ(driver.TextOf("NewsDetailBody"), japanese ? "本文" : "Body");
  ASSERT_TRUE(driver.Click("NewsDetailCloseButton"));
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("NewsItem1"));
  EXPECT_EQ(driver.TextOf("NewsDetailBody"), "祭の本文");
  ASSERT_TRUE(driver.Click("NewsDetailCloseButton"));
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("NewsItem2"));
  EXPECT_EQ(driver.TextOf("NewsDetailBody"), "Kept as published");
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineNewsLanguageTest, ::testing::Values("ja", "en"));

TEST_F(OnlineSceneTest, ARevokedLoginOpensOneReloginWindowThatLogsInAgain) {
  // Only the server forgets the login. The client learns of it when the scene's requests are
  // refused.
  backend->Store()->RevokeTickets(backend->Store()->FindAccount(kUser)->id);
  ASSERT_TRUE(OpenAndWaitForList());
  ASSERT_TRUE(Scene().isOpenReLoginWindow);
  EXPECT_TRUE(driver.IsVisible("ReLoginPanel"));
  // Its hourglass (and the scene's others) turns inside its panel.
  EXPECT_EQ(test_support::LoadingIconsLeavingTheirParent(), std::vector<std::string>{});
  // Logged in again, the scene loads afresh and lists the stages.
  ASSERT_TRUE(WaitFor([&] {
    // The null test must come first, because Scene() dereferences its lookup and the object may be
    // gone during the reload. Five lines show that the list was fetched again under the new login.
    return driver.Get<OnlineScene>("OnlineScene") != nullptr && !Scene().isOpenReLoginWindow && Lines() == 5;
  }));
}

TEST_F(OnlineSceneTest, AFailedReloginOffersTheButtonsAndRefusesOtherInput) {
  backend->Store()->RevokeTickets(backend->Store()->FindAccount(kUser)->id);
  // The server keeps the right password, so the automatic relogin with the saved one is refused
  // and the window falls back to its buttons.
  SaveData::Set(SaveKeys::OnlineUser(), OnlineUserData{kUser, "not-the-password"});
  ASSERT_TRUE(OpenAndWaitForList());
  ASSERT_TRUE(WaitFor([&] { return driver.IsVisible("ReLoginButton"); }));
  EXPECT_EQ(driver.TextOf("ReLoginMessage"), GamePlayManager::LocalizeText("Word_Online3"));
  // The handlers are called directly instead of clicked, so it is their own refusal that is tested
  // and not the panel lying over the buttons.
  Scene().OnMapBackButton();
  Scene().OnNewsButton();
  EXPECT_FALSE(Scene().isFade);
  EXPECT_FALSE(driver.IsVisible("NewsInfoPanel"));
  ASSERT_TRUE(driver.Click("ReLoginCloseButton"));
  EXPECT_FALSE(driver.IsVisible("ReLoginPanel"));
}

TEST_F(OnlineSceneTest, BrokenTitleDataListsWhatIsSoundAndNeverStartsAnUnchosenStage) {
  // The picture number is a word, and the only stage entry has the number 7 as its value. Neither
  // is usable, so no line appears, a notice is kept and the error mark shows.
  backend->Store()->PublishTitleData({{"PickUpImageNo", "ten"}, {"StageList", "{\"keys\":[\"a\"],\"values\":[7]}"}});
  ASSERT_TRUE(OpenAndWaitForList());
  EXPECT_EQ(Lines(), 0);
  EXPECT_FALSE(Scene().Notices().empty());
  EXPECT_TRUE(driver.IsVisible("PickUpUpdateError"));
  ASSERT_TRUE(driver.Click("PickUpEventButton"));  // nothing listed: nothing opens
  EXPECT_FALSE(driver.IsVisible("StageListDetailPanel"));
  Scene().ShowStageListDetailWindow(3);  // an index that is not listed
  ASSERT_TRUE(driver.IsVisible("StageListDetailPanel"));
  ASSERT_TRUE(driver.Click("StageListDetailDoneButton"));
  // Gives a scene change time to happen, so that still being in the online scene means that none
  // was started.
  driver.Seconds(1.0f);
  EXPECT_EQ(Active(), "OnlineScene");
}

TEST_F(OnlineSceneTest, AnUnreachableServerLeavesTheListEmptyWithoutARelogin) {
  // A failed connection must not be taken for a revoked login: the list stays empty, no relogin
  // window opens and the way back still works.
  OnlineBackend::Replace(std::make_unique<HttpBackend>("http://127.0.0.1:1"));
  ASSERT_TRUE(OpenAndWaitForList());
  EXPECT_EQ(Lines(), 0);
  EXPECT_FALSE(driver.IsVisible("ReLoginPanel"));
  ASSERT_TRUE(driver.Click("MapBackButton"));
  ASSERT_TRUE(ArriveAt("HomeScene"));
}

// The edit area starts filled from the save as at home (header first, then the panels), and
// its menu button shows the item panel.
TEST_F(OnlineSceneTest, TheEditAreaStartsFilledAndItsMenuShowsTheItemPanel) {
  // Saved before the scene opens, because the edit area is filled from the save while the scene
  // starts.
  Set(SaveKeys::SelectCharacter, 2);
  Set(SaveKeys::CharacterPoint, 70);
  Set(SaveKeys::SoulPoint, 1234);
  ASSERT_TRUE(OpenAndWaitForList());
  OnlineScene& scene = Scene();
  // These stop the test on a null pointer, since the checks below read through them.
  ASSERT_NE(scene.editParent, nullptr);
  ASSERT_NE(scene.itemEditController, nullptr);
  ASSERT_NE(scene.characterEditController, nullptr);
  ASSERT_NE(scene.skillEditController, nullptr);
  EXPECT_EQ(scene.editParent->useCharacterNo, 2);
  EXPECT_EQ(scene.editParent->characterPoint, 70);
  EXPECT_EQ(scene.itemEditController->useCharacterNo, 2);  // read from the header, filled before it
  EXPECT_NE(driver.Find("GridItem0"), nullptr);

  ASSERT_TRUE(driver.Click("EditButton"));
  EXPECT_TRUE(driver.IsVisible("CharacterUI"));
  // The button of the panel on show is disabled. Switching to the items frees this one and
  // disables the item button instead.
  EXPECT_FALSE(driver.IsInteractable("CharacterEditButton"));
  ASSERT_TRUE(driver.Click("ItemEditButton"));
  EXPECT_TRUE(driver.IsVisible("ItemEditUI"));
  EXPECT_TRUE(driver.IsVisible("ItemEdit"));
  EXPECT_FALSE(driver.IsVisible("CharacterUI"));
  EXPECT_FALSE(driver.IsInteractable("ItemEditButton"));
  EXPECT_TRUE(driver.IsInteractable("CharacterEditButton"));
  EXPECT_NE(driver.TextOf("HeaderSoulText").find("1234"), std::string::npos) << driver.TextOf("HeaderSoulText");
}

}  // namespace
}  // namespace yorunagi
