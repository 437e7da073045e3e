/*
 * Checks how the ad manager turns events from a network's thread into a single reward or cancel
 * action on the main thread. The events only set flags; a later frame reads them and runs the
 * action. The tests therefore alternate between AdvanceClock, which moves the ad service, and
 * Frame, which moves the game. A scripted network covers a late reward after closing, and the
 * final tests let the manager create its own service, once with headless game time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.hpp"
#include "foundation/Localize.hpp"
#include "platform/core/AppOptions.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"
#include "services/AdManager.hpp"
#include "services/HouseAdService.hpp"
#include "services/HouseAdView.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi {
namespace {

using namespace std::chrono_literals;
using platform::GameObject;
using platform::SceneManager;

class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetGlobals();
    // The countdown texts are compared in English, whatever language the machine uses.
    Localize::SetLanguageOverride("en");
    manager_ = GameObject::Create("Services")->AddComponent<AdManager>();
    // Has to come before the first frame: a manager without a network makes its own house service,
    // and the tests would then drive the wrong one.
    manager_->UseNetwork(service_);
    view_ = manager_->gameObject().AddComponent<HouseAdView>();
    view_->Present(service_);
    Frame();  // the manager starts: initialise, banner
  }
  void TearDown() override {
    test_support::ResetGlobals();
    Localize::SetLanguageOverride(std::nullopt);
  }
  static void Frame() { SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep); }

  // Runs no frame: loading finishes on the service's side alone.
  void LoadVideo() {
    manager_->CreateAndLoadRewardedAd();
    service_->AdvanceClock(HouseAdTiming{}.rewardedLoadDelay);
  }
  void Show() {
    // Both actions write to one list, so a test sees which ran, how often and in what order.
    manager_->ShowRewardedAd([this] { actions_.push_back("reward"); }, [this] { actions_.push_back("cancel"); });
  }

  std::shared_ptr<HouseAdService> service_ =
      std::make_shared<HouseAdService>(HouseAdTiming{}, HouseAdService::ClockMode::Manual);
  AdManager* manager_ = nullptr;
  HouseAdView* view_ = nullptr;
  std::vector<std::string> actions_;
};

// What the player does with the video, and the one action that must follow.
TEST_F(AdManagerTest, ExactlyOneActionRunsOnTheMainThreadAfterTheVideo) {
  struct Case {
    const char* name;
    bool load;
    std::chrono::milliseconds closeAfter;  // 0 = never pressed
    std::vector<std::string> expected;
  };
  // Closing at 14999 ms is one millisecond before the 15 s end and must still cancel. Where
  // closeAfter is 0, the 20 s step below plays a loaded video to its end.
  const std::vector<Case> cases{
      {"watched to the end", true, 0ms, {"reward"}},
      {"closed early", true, 3s, {"cancel"}},
      {"closed just before the end", true, 14999ms, {"cancel"}},
      {"shown before loading", false, 0ms, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions_.clear();
    if (c.load) LoadVideo();
    Show();
    if (c.closeAfter > 0ms) {
      service_->AdvanceClock(c.closeAfter);
      service_->CloseVideo();
    }
    // Longer than the whole video, so an end event left over from a closed one would also have
    // fired by now.
    service_->AdvanceClock(20s);
    // The service's thread only set the flags: nothing ran before the frame's check.
    EXPECT_TRUE(actions_.empty());
    // The first frame runs the action; the second would expose a flag that was not cleared, as a
    // repeated entry.
    Frame();
    Frame();
    EXPECT_EQ(actions_, c.expected);
    EXPECT_FALSE(manager_->flags->isClose);
    // Drops the used video so that the next case starts without one. The last case depends on
    // this, since it shows without loading.
    manager_->rewardedAd.reset();
  }
}

TEST_F(AdManagerTest, ShowBeforeTheVideoLoadedLeavesItLoadingAndRunsNothing) {
  manager_->CreateAndLoadRewardedAd();
  // Still short of the load delay, so the video is loading when Show is called.
  service_->AdvanceClock(500ms);
  Show();
  EXPECT_EQ(service_->PlayingVideo(), nullptr);
  // Long enough to load and play to the end; an early Show kept for later would have produced a
  // reward here.
  service_->AdvanceClock(1min);
  Frame();
  EXPECT_TRUE(actions_.empty());
  // The same video can still be shown once it has loaded.
  EXPECT_TRUE(manager_->rewardedAd->IsLoaded());
  Show();
  EXPECT_NE(service_->PlayingVideo(), nullptr);
}

TEST_F(AdManagerTest, BannerUsesTheUnitSettingAndStaysUpOnceLoaded) {
  ASSERT_NE(manager_->bannerView, nullptr);
  EXPECT_EQ(service_->Banner()->unitId(), build_settings::kAdBannerAndroid);
  // Creating the banner is not enough to show its strip: it stays hidden until the banner has
  // loaded.
  EXPECT_FALSE(view_->bannerRoot()->activeSelf());
  service_->AdvanceClock(HouseAdTiming{}.bannerLoadDelay);
  // The view picks up the banner's state during a frame, so each change below needs one before it
  // is checked.
  Frame();
  EXPECT_TRUE(view_->bannerRoot()->activeSelf());
  EXPECT_TRUE(service_->IsInitialized());
  const platform::Rect strip = view_->bannerRoot()->rectTransform()->CanvasBounds();
  // The strip starts at the canvas origin and spans its full width.
  EXPECT_EQ(strip, (platform::Rect{0, 0, platform::RectTransform::kCanvasWidth, HouseAdView::kBannerHeight}));
  manager_->hideBanner();
  Frame();
  EXPECT_FALSE(view_->bannerRoot()->activeSelf());
  manager_->showBanner();
  Frame();
  EXPECT_TRUE(view_->bannerRoot()->activeSelf());
  LoadVideo();
  // Loading a video must not start it; only Show does.
  EXPECT_EQ(service_->PlayingVideo(), nullptr);
  Show();
  EXPECT_EQ(service_->PlayingVideo()->unitId(), build_settings::kAdRewardAndroid);
}

// The overlay a player sees: the countdown runs and the close button cancels.
TEST_F(AdManagerTest, OverlayCountsDownAndItsCloseButtonCancels) {
  LoadVideo();
  EXPECT_FALSE(view_->videoRoot()->activeSelf());
  Show();
  Frame();
  ASSERT_TRUE(view_->videoRoot()->activeSelf());
  EXPECT_EQ(view_->countdownText()->text, "Reward in 15 s");
  service_->AdvanceClock(6500ms);
  Frame();
  // 15 - 6.5 leaves 8.5 s, shown rounded up as 9, so the text doesn't promise the reward early.
  EXPECT_EQ(view_->countdownText()->text, "Reward in 9 s");
  view_->closeButton()->GetComponent<platform::Button>()->Click();
  // Gives the worker a turn to raise the close; the frame after it runs the cancel action and
  // hides the overlay.
  service_->AdvanceClock(0ms);
  Frame();
  EXPECT_EQ(actions_, (std::vector<std::string>{"cancel"}));
  EXPECT_FALSE(view_->videoRoot()->activeSelf());
}

// A network that raises the events when the test says, from another thread.
class ScriptedVideo : public RewardedAd {
 public:
  explicit ScriptedVideo(RewardedAdEvents events) : events_(std::move(events)) {}
  // Loaded at once, so these tests need no clock.
  void LoadAd() override { state_ = State::Loaded; }
  State GetState() const override { return state_; }
  void Show() override { state_ = State::Showing; }
  void Raise(bool reward) {
    // The join makes the event finish before Raise returns: it still comes from another thread,
    // but the order stays fixed. Raise leaves the state alone, so a test can send a reward after a
    // close.
    std::thread([this, reward] { reward ? events_.onUserEarnedReward() : events_.onAdClosed(); }).join();
  }

 private:
  RewardedAdEvents events_;
  State state_ = State::NotLoaded;
};

// Hands out scripted videos and keeps the latest one for the test to raise events on.
// Initialisation never reports back and there is no banner, so the manager must manage without
// either.
class ScriptedNetwork : public AdNetwork {
 public:
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<BannerAd> CreateBanner(const std::string&) override { return nullptr; }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&, RewardedAdEvents events) override {
    video = std::make_shared<ScriptedVideo>(std::move(events));
    return video;
  }
  std::shared_ptr<ScriptedVideo> video;
};

// A reward that arrives after the closing comes too late: cancel runs, and the stray flag
// lasts only until the next show clears it.
TEST(AdManagerLateRewardTest, RewardAfterCloseRunsCancelAndIsClearedByTheNextShow) {
  // No fixture here, so the test clears the scene itself, before and after.
  SceneManager::Instance().Reset();
  auto network = std::make_shared<ScriptedNetwork>();
  auto* manager = GameObject::Create("Services")->AddComponent<AdManager>();
  manager->UseNetwork(network);
  std::vector<std::string> actions;
  auto show = [&] {
    manager->ShowRewardedAd([&] { actions.push_back("reward"); }, [&] { actions.push_back("cancel"); });
  };
  manager->CreateAndLoadRewardedAd();
  show();
  network->video->Raise(false);
  // Closed without a reward, so this frame runs cancel and uses up the close flag.
  SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  network->video->Raise(true);
  // Only a close triggers an action, so the late reward runs nothing and its flag stays set.
  SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  EXPECT_EQ(actions, (std::vector<std::string>{"cancel"}));
  EXPECT_TRUE(manager->flags->isReward);

  manager->CreateAndLoadRewardedAd();
  show();
  // Had the flag survived, the close below would have counted as a reward for a video that wasn't
  // watched to the end.
  EXPECT_FALSE(manager->flags->isReward);
  network->video->Raise(false);
  SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  EXPECT_EQ(actions, (std::vector<std::string>{"cancel", "cancel"}));
  SceneManager::Instance().Reset();
}

TEST(AdManagerSingleInstanceTest, FirstManagerSurvivesLoadsAndMakesItsOwnHouseService) {
  SceneManager::Instance().Reset();
  // Both scenes bring a manager of their own, so the second load creates a duplicate.
  for (const char* name : {"FirstScene", "NextScene"}) {
    SceneManager::Instance().RegisterBuilder(name, [](std::string&) {
      GameObject::Create("Services")->AddComponent<AdManager>();
      return true;
    });
  }
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("FirstScene"));
  SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  AdManager* first = AdManager::Instance();
  ASSERT_NE(first, nullptr);
  // UseNetwork was never called, so the manager had to make this service and its view itself.
  EXPECT_NE(dynamic_cast<HouseAdService*>(first->network()), nullptr);
  EXPECT_NE(first->gameObject().GetComponent<HouseAdView>(), nullptr);
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("NextScene"));
  SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  // The older manager wins and outlives the scene change; the count below confirms that the
  // newcomer is gone.
  EXPECT_EQ(AdManager::Instance(), first);
  int managers = 0;
  platform::ForEachSceneObject(true, [&](GameObject& object) {
    managers += static_cast<int>(object.GetComponents<AdManager>().size());
    return true;
  });
  EXPECT_EQ(managers, 1);
  SceneManager::Instance().Reset();  // joins the service's worker
}

}  // namespace
}  // namespace yorunagi

namespace yorunagi {
namespace {

// Headless runs keep the house service on game time: the same frames always show the same.
TEST(AdManagerGameClockTest, HeadlessRunsWatchTheVideoOnGameTime) {
  SceneManager::Instance().Reset();
  // Set before the manager exists, because the clock its service runs on depends on it.
  platform::AppOptions::Current().headless = true;
  auto* manager = GameObject::Create("Services")->AddComponent<AdManager>();
  auto frames = [](float seconds) {
    // Counts 60 frames to a second. Rounding keeps float error from losing a frame: 14.9 s gives
    // 894.
    for (long i = 0; i < std::lround(seconds * 60.0f); ++i)
      SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
  };
  // The banner's load delay falls between 0.5 s and 1 s of game time, with no real waiting.
  frames(0.5f);
  EXPECT_FALSE(manager->bannerView->IsLoaded());
  frames(0.5f);
  EXPECT_TRUE(manager->bannerView->IsLoaded());
  manager->CreateAndLoadRewardedAd();
  frames(1.6f);
  ASSERT_TRUE(manager->rewardedAd->IsLoaded());
  std::vector<std::string> actions;
  manager->ShowRewardedAd([&] { actions.push_back("reward"); }, [&] { actions.push_back("cancel"); });
  // 894 frames stop short of the 900 that make up 15 s; the 12 added below reach 906, enough for
  // the end and the frame that runs the reward.
  frames(14.9f);
  EXPECT_TRUE(actions.empty());
  frames(0.2f);
  EXPECT_EQ(actions, (std::vector<std::string>{"reward"}));
  // The options are shared by the whole process, so later tests would otherwise run headless too.
  platform::AppOptions::Current().headless = false;
  SceneManager::Instance().Reset();
}

}  // namespace
}  // namespace yorunagi
