/*
 * Keeps one banner and one rewarded video on an ad network, creating a house-ad service on first
 * need if none was supplied. A video is first created and loaded, then shown with two actions. The
 * network's handlers raise shared flags, and Update turns a closed video into one of those actions
 * on a later frame.
 */
#include "services/AdManager.hpp"

#include <utility>

#include "BuildSettings.hpp"
#include "platform/core/AppOptions.hpp"
#include "services/HouseAdService.hpp"
#include "services/HouseAdView.hpp"

namespace yorunagi {

AdManager::AdManager()
    : andBanner(build_settings::kAdBannerAndroid),
      andReward(build_settings::kAdRewardAndroid),
      iosBanner(build_settings::kAdBannerIos),
      iosReward(build_settings::kAdRewardIos) {}

// A copy gets the scene's settings but its own flags and no ads.
AdManager::AdManager(const AdManager& other)
    : SingletonComponent<AdManager>(other),
      andBanner(other.andBanner),
      andReward(other.andReward),
      iosBanner(other.iosBanner),
      iosReward(other.iosReward) {}

// Call this before Start or any video request, since the first use of Network() settles which
// service makes the ads.
void AdManager::UseNetwork(std::shared_ptr<AdNetwork> network) { network_ = std::move(network); }

AdNetwork& AdManager::Network() {
  if (network_ == nullptr) {
    const bool onGameTime = platform::AppOptions::Current().headless;
    auto house = std::make_shared<HouseAdService>(
        HouseAdTiming{}, onGameTime ? HouseAdService::ClockMode::Manual : HouseAdService::ClockMode::System);
    // The second pointer keeps the concrete type, which AdvanceGameClock needs to move the manual
    // clock.
    if (onGameTime) gameClockService_ = house;
    network_ = house;
    gameObject().AddComponent<HouseAdView>()->Present(house);
  }
  return *network_;
}

void AdManager::Start() {
  // An extra copy that is not the live instance loads no banner.
  if (!IsInstance()) return;
  Network().Initialize({});
  bannerView = Network().CreateBanner(andBanner);
  if (bannerView != nullptr) bannerView->LoadAd();
}

void AdManager::CreateAndLoadRewardedAd() {
  RewardedAdEvents events;
  // The handlers hold their own reference to the flags and not the manager, so they may outlive
  // it.
  events.onUserEarnedReward = [flags = flags] { flags->isReward = true; };
  events.onAdClosed = [flags = flags] { flags->isClose = true; };
  rewardedAd = Network().CreateRewardedAd(andReward, std::move(events));
  if (rewardedAd != nullptr) rewardedAd->LoadAd();
}

void AdManager::ShowRewardedAd(std::function<void()> action, std::function<void()> cancel) {
  if (rewardedAd == nullptr || !rewardedAd->IsLoaded()) return;
  // Flags and actions are set before Show, because events can arrive from another thread as soon
  // as it starts.
  flags->isClose = false;
  flags->isReward = false;
  callback = std::move(action);
  cancelCallBack = std::move(cancel);
  rewardedAd->Show();
}

void AdManager::showBanner() {
  if (bannerView != nullptr) bannerView->Show();
}

void AdManager::hideBanner() {
  if (bannerView != nullptr) bannerView->Hide();
}

void AdManager::AdvanceGameClock(float deltaSeconds) {
  if (gameClockService_ == nullptr) return;
  // Whole milliseconds are taken from the running total so fractions carry over: frames of 16.6 ms
  // advance the clock by 16, 17 and 16.
  const auto before = static_cast<long long>(gameClockSeconds_ * 1000.0);
  gameClockSeconds_ += deltaSeconds;
  const auto after = static_cast<long long>(gameClockSeconds_ * 1000.0);
  // Waits for the worker, so what falls due this frame is seen by this frame's check.
  if (after > before) gameClockService_->AdvanceClock(HouseAdService::Duration{after - before});
}

void AdManager::Update(float deltaSeconds) {
  AdvanceGameClock(deltaSeconds);
  if (!flags->isClose) return;
  // Each action runs once: it is taken out before it runs (it may show the next video).
  std::function<void()> action;
  // Closing triggers the choice; a reward alone waits until the video closes.
  if (flags->isReward) {
    flags->isClose = false;
    flags->isReward = false;
    action = std::exchange(callback, nullptr);
  } else {
    flags->isClose = false;
    action = std::exchange(cancelCallBack, nullptr);
  }
  // The action not chosen is dropped before the chosen one runs; clearing later would erase
  // callbacks set by a new ShowRewardedAd call.
  callback = nullptr;
  cancelCallBack = nullptr;
  if (action) action();
}

void AdManager::OnDestroy() {
  rewardedAd.reset();
  bannerView.reset();
  gameClockService_.reset();
  network_.reset();
}

}  // namespace yorunagi
