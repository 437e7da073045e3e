/*
 * Tests the house ad service's loading, playback, closing, banner rotation and shutdown. Most
 * tests use a manual clock: AdvanceClock moves time, and the state and events are checked straight
 * after it, so that call has to finish the due work before it returns. Events come from the
 * service's own thread, which is why EventLog locks its lists and records thread ids. The last
 * test runs on the real clock and has to poll instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/HouseAdService.hpp"

namespace yorunagi {
namespace {

using namespace std::chrono_literals;
using State = RewardedAd::State;

// Events as the service raised them, with the thread they came from.
class EventLog {
 public:
  // The callbacks hold a plain pointer to this log, so it must stay alive as long as an ad may
  // still raise events.
  RewardedAdEvents Events() {
    return {[this] { Add("reward"); }, [this] { Add("closed"); }};
  }
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // An empty log also gives true, so check the names before relying on this.
  bool AllFrom(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    for (const auto& id : threads_)
      if (id != thread) return false;
    return true;
  }

 private:
  void Add(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.push_back(name);
    threads_.push_back(std::this_thread::get_id());
  }
  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  std::vector<std::thread::id> threads_;
};

class HouseAdServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<HouseAdService> service_ =
      std::make_shared<HouseAdService>(HouseAdTiming{}, HouseAdService::ClockMode::Manual);
  const HouseAdTiming timing_{};
  EventLog log_;

  std::shared_ptr<RewardedAd> LoadedVideo() {
    auto ad = service_->CreateRewardedAd("unit", log_.Events());
    ad->LoadAd();
    // Advances by exactly the load delay, which is enough: the video counts as loaded at that
    // moment, not after it.
    service_->AdvanceClock(timing_.rewardedLoadDelay);
    return ad;
  }
};

TEST_F(HouseAdServiceTest, VideoLoadsAfterItsDelayOnTheWorker) {
  auto ad = service_->CreateRewardedAd("unit", log_.Events());
  EXPECT_EQ(ad->GetState(), State::NotLoaded);
  ad->Show();  // nothing to play yet
  ad->LoadAd();
  // One millisecond short must still be Loading; the single millisecond added below completes it.
  service_->AdvanceClock(timing_.rewardedLoadDelay - 1ms);
  EXPECT_EQ(ad->GetState(), State::Loading);
  ad->Show();
  EXPECT_EQ(service_->PlayingVideo(), nullptr);
  service_->AdvanceClock(1ms);
  // Loaded, not Showing: the Show made during loading was dropped, not kept for later.
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_TRUE(log_.Names().empty());
}

TEST_F(HouseAdServiceTest, WatchedToTheEndRaisesRewardThenClosedFromItsOwnThread) {
  auto ad = LoadedVideo();
  ad->Show();
  auto playing = service_->PlayingVideo();
  ASSERT_NE(playing, nullptr);
  EXPECT_FLOAT_EQ(playing->SecondsLeft(), 15.0f);
  service_->AdvanceClock(10s);
  EXPECT_FLOAT_EQ(playing->SecondsLeft(), 5.0f);
  // 10 of 15 seconds played is about 0.667, with 5 seconds left.
  EXPECT_NEAR(playing->PlayedFraction(), 10.0f / 15.0f, 1e-4f);
  EXPECT_TRUE(log_.Names().empty());
  service_->AdvanceClock(5s);
  EXPECT_EQ(log_.Names(), (std::vector<std::string>{"reward", "closed"}));
  // False means at least one event came from a thread other than the test's.
  EXPECT_FALSE(log_.AllFrom(std::this_thread::get_id()));
  EXPECT_EQ(ad->GetState(), State::Closed);
  EXPECT_EQ(service_->PlayingVideo(), nullptr);
}

TEST_F(HouseAdServiceTest, ClosedEarlyRaisesOnlyClosedAndTheVideoIsNotReused) {
  auto ad = LoadedVideo();
  ad->Show();
  service_->AdvanceClock(4s);
  service_->CloseVideo();
  // A step of zero lets the worker deliver the close without moving the video's time.
  service_->AdvanceClock(0ms);
  EXPECT_EQ(log_.Names(), (std::vector<std::string>{"closed"}));
  // The end of the video that no longer plays, a second close, a second show: nothing.
  service_->CloseVideo();
  ad->Show();
  // Now 24 s after the start, well past the 15 s end, so an end still scheduled for the closed
  // video would show up as a reward.
  service_->AdvanceClock(20s);
  EXPECT_EQ(log_.Names(), (std::vector<std::string>{"closed"}));
  EXPECT_EQ(ad->GetState(), State::Closed);
}

TEST_F(HouseAdServiceTest, BannerAppearsOnceLoadedAndRotatesItsCreatives) {
  // CreateBanner returns the general banner type, and CreativeIndex needs the house one. The cast
  // is unchecked, so it holds only while the service creates that type.
  auto banner = std::static_pointer_cast<HouseBannerAd>(service_->CreateBanner("banner-unit"));
  EXPECT_EQ(service_->Banner(), banner);
  EXPECT_FALSE(banner->IsLoaded());
  banner->LoadAd();
  service_->AdvanceClock(timing_.bannerLoadDelay);
  ASSERT_TRUE(banner->IsLoaded());
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    // Read before each rotation, so the first entry is the starting creative. With 4 creatives the
    // fifth read wraps from 3 to 0.
    shown.push_back(banner->CreativeIndex(4));
    service_->AdvanceClock(timing_.bannerRotation);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
}

TEST_F(HouseAdServiceTest, AdsWithoutAUnitNeverLoad) {
  auto banner = service_->CreateBanner("");
  auto ad = service_->CreateRewardedAd("", log_.Events());
  banner->LoadAd();
  ad->LoadAd();
  service_->AdvanceClock(1min);
  EXPECT_FALSE(banner->IsLoaded());
  // LoadAd with an empty unit leaves the state at NotLoaded, so the ad doesn't sit in Loading
  // forever.
  EXPECT_EQ(ad->GetState(), State::NotLoaded);
}

TEST_F(HouseAdServiceTest, InitialisationReportsOnTheWorkerAfterItsDelay) {
  // Atomic because the worker writes it and the test thread reads it.
  std::atomic<bool> reported{false};
  service_->Initialize([&reported] { reported = true; });
  EXPECT_FALSE(service_->IsInitialized());
  service_->AdvanceClock(timing_.initializeDelay);
  EXPECT_TRUE(service_->IsInitialized());
  EXPECT_TRUE(reported);
}

// The worker stops and joins with work still pending; ads that outlive the service do nothing.
TEST_F(HouseAdServiceTest, ShutsDownWhilePlayingAndLeavesItsAdsHarmless) {
  auto ad = LoadedVideo();
  auto other = service_->CreateRewardedAd("unit", log_.Events());
  ad->Show();
  // Ends the service only if no ad keeps it alive; an owning pointer inside an ad would leave the
  // worker running past this line.
  service_.reset();
  other->LoadAd();
  other->Show();
  EXPECT_EQ(other->GetState(), State::NotLoaded);
  // The video cut off by the shutdown raises neither event, not even closed.
  EXPECT_TRUE(log_.Names().empty());
}

// The real clock: short delays pass on their own.
TEST(HouseAdServiceClockTest, SystemClockLoadsAndFinishesByItself) {
  HouseAdTiming quick;
  quick.rewardedLoadDelay = 5ms;
  quick.videoLength = 5ms;
  // No clock mode is passed, so this service follows the system clock.
  auto service = std::make_shared<HouseAdService>(quick);
  EventLog log;
  auto ad = service->CreateRewardedAd("unit", log.Events());
  ad->LoadAd();
  // Bounded polling: after 2000 tries the loop gives up and the assertion fails, where an endless
  // wait would hang the run.
  for (int i = 0; i < 2000 && !ad->IsLoaded(); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  for (int i = 0; i < 2000 && ad->GetState() != State::Closed; ++i) std::this_thread::sleep_for(1ms);
  // The Closed state can be seen before the callbacks have finished, so wait for the worker before
  // reading the log.
  service->WaitIdle();
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"reward", "closed"}));
}

}  // namespace
}  // namespace yorunagi
