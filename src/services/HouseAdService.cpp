/*
 * Plays the part of an ad network with a queue of timed tasks and one worker thread. Initializing,
 * loading and ending a video each queue a task, which the worker runs once the clock reaches its
 * due time. The ads hold a weak link to the service and keep their state in atomics, so the main
 * thread can read it while the worker changes it. One mutex guards the queue, the manual clock and
 * the current banner and video; tasks and callbacks run outside it.
 */
#include "services/HouseAdService.hpp"

#include <algorithm>

namespace yorunagi {

using Duration = HouseAdService::Duration;

// The thread starts in the initializer list and uses the mutex, queue and flags at once, so
// worker_ must stay the last member declared.
HouseAdService::HouseAdService(Timing timing, ClockMode clockMode)
    : timing_(timing), clockMode_(clockMode), worker_([this] { RunWorker(); }) {}

HouseAdService::~HouseAdService() {
  {
    // Set under the lock, so the worker cannot check stop_ and then miss the wake-up. Tasks still
    // queued are dropped.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

Duration HouseAdService::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

Duration HouseAdService::NowLocked() const {
  if (clockMode_ == ClockMode::Manual) return manualNow_;
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

bool HouseAdService::HasDueTaskLocked() const { return !tasks_.empty() && tasks_.begin()->first <= NowLocked(); }

void HouseAdService::Schedule(Duration delay, Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace(NowLocked() + std::max(delay, Duration{0}), std::move(task));
  }
  wake_.notify_all();
}

void HouseAdService::RunWorker() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (HasDueTaskLocked()) {
      // The task leaves the queue before the lock is released, because it may call Schedule or
      // Now, which take the same mutex. running_ tells WaitIdle that work is still going on
      // although the queue may look empty.
      Task task = std::move(tasks_.begin()->second);
      tasks_.erase(tasks_.begin());
      running_ = true;
      lock.unlock();
      task();
      lock.lock();
      running_ = false;
      continue;
    }
    idle_.notify_all();
    // A manual clock gives no real time to wait for, so the worker sleeps until Schedule,
    // AdvanceClock or the destructor wakes it.
    if (tasks_.empty() || clockMode_ == ClockMode::Manual) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, start_ + tasks_.begin()->first);
    }
  }
  idle_.notify_all();
}

void HouseAdService::AdvanceClock(Duration step) {
  {
    std::lock_guard lock(mutex_);
    // The clock jumps in one go before the tasks run: a banner load due at 800 after a step from 0
    // to 2000 records 2000 as its load time.
    manualNow_ += std::max(step, Duration{0});
    // Most frames nothing falls due: no need to wake the worker.
    if (!HasDueTaskLocked() && !running_) return;
  }
  wake_.notify_all();
  WaitIdle();
}

void HouseAdService::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Must not be called from a task: running_ stays true until that task returns.
  idle_.wait(lock, [this] { return stop_ || (!running_ && !HasDueTaskLocked()); });
}

void HouseAdService::Initialize(std::function<void()> onComplete) {
  Schedule(timing_.initializeDelay, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerAd> HouseAdService::CreateBanner(const std::string& unitId) {
  auto banner = std::make_shared<HouseBannerAd>(weak_from_this(), unitId);
  std::lock_guard lock(mutex_);
  banner_ = banner;
  return banner;
}

std::shared_ptr<RewardedAd> HouseAdService::CreateRewardedAd(const std::string& unitId, RewardedAdEvents events) {
  return std::make_shared<HouseRewardedAd>(weak_from_this(), unitId, std::move(events));
}

std::shared_ptr<HouseBannerAd> HouseAdService::Banner() const {
  std::lock_guard lock(mutex_);
  return banner_;
}

std::shared_ptr<HouseRewardedAd> HouseAdService::PlayingVideo() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

void HouseAdService::CloseVideo() {
  std::shared_ptr<HouseRewardedAd> ad = PlayingVideo();
  if (ad == nullptr) return;
  Schedule(Duration{0}, [this, ad] { FinishVideo(ad, false); });
}

void HouseAdService::StartVideo(const std::shared_ptr<HouseRewardedAd>& ad) {
  {
    std::lock_guard lock(mutex_);
    ad->startedAtMs_ = NowLocked().count();
    playing_ = ad;
  }
  Schedule(timing_.videoLength, [this, ad] { FinishVideo(ad, true); });
}

// Worker thread. Whichever comes first, the end of the video or the close button, wins.
void HouseAdService::FinishVideo(const std::shared_ptr<HouseRewardedAd>& ad, bool watched) {
  RewardedAd::State showing = RewardedAd::State::Showing;
  // After a close at 5 s the state is Closed, so the task queued for 15 s fails the exchange and
  // sends no second event.
  if (!ad->state_.compare_exchange_strong(showing, RewardedAd::State::Closed)) return;
  if (watched && ad->events_.onUserEarnedReward) ad->events_.onUserEarnedReward();
  {
    std::lock_guard lock(mutex_);
    if (playing_ == ad) playing_.reset();
  }
  if (ad->events_.onAdClosed) ad->events_.onAdClosed();
}

// --- banner ------------------------------------------------------------------------------

HouseBannerAd::HouseBannerAd(std::weak_ptr<HouseAdService> service, std::string unitId)
    : service_(std::move(service)), unitId_(std::move(unitId)) {}

void HouseBannerAd::LoadAd() {
  auto service = service_.lock();
  // A banner without a unit has nothing to fill it, as with any network.
  if (service == nullptr || unitId_.empty() || loadRequested_.exchange(true)) return;
  service->Schedule(service->timing().bannerLoadDelay, [this, self = shared_from_this(), raw = service.get()] {
    // Time first, flag second: CreativeIndex checks loaded_ before it reads the time.
    loadedAtMs_ = raw->Now().count();
    loaded_ = true;
  });
}

int HouseBannerAd::CreativeIndex(int creativeCount) const {
  auto service = service_.lock();
  if (service == nullptr || creativeCount <= 0 || !loaded_) return 0;
  const long long rotation = std::max<long long>(service->timing().bannerRotation.count(), 1);
  const long long shown = std::max<long long>(service->Now().count() - loadedAtMs_.load(), 0);
  // With 6000 ms per creative and 4 creatives, 19000 ms gives 3 and 25000 ms wraps to 0.
  return static_cast<int>((shown / rotation) % creativeCount);
}

// --- rewarded video ----------------------------------------------------------------------

HouseRewardedAd::HouseRewardedAd(std::weak_ptr<HouseAdService> service, std::string unitId, RewardedAdEvents events)
    : service_(std::move(service)), unitId_(std::move(unitId)), events_(std::move(events)) {}

void HouseRewardedAd::LoadAd() {
  auto service = service_.lock();
  if (service == nullptr || unitId_.empty()) return;
  State notLoaded = State::NotLoaded;
  // The exchange lets one call through. An ad that is loading, loaded, showing or closed is not
  // loaded again, so a further video needs a new ad object.
  if (!state_.compare_exchange_strong(notLoaded, State::Loading)) return;
  service->Schedule(service->timing().rewardedLoadDelay, [this, self = shared_from_this()] {
    State loading = State::Loading;
    state_.compare_exchange_strong(loading, State::Loaded);
  });
}

void HouseRewardedAd::Show() {
  auto service = service_.lock();
  if (service == nullptr) return;
  State loaded = State::Loaded;
  if (!state_.compare_exchange_strong(loaded, State::Showing)) return;
  service->StartVideo(shared_from_this());
}

float HouseRewardedAd::SecondsLeft() const {
  auto service = service_.lock();
  if (service == nullptr || state_.load() != State::Showing) return 0.0f;
  // 4000 ms into a 15000 ms video this leaves 11000 ms, returned as 11.0.
  const long long left = service->timing().videoLength.count() - (service->Now().count() - startedAtMs_.load());
  return static_cast<float>(std::max<long long>(left, 0)) / 1000.0f;
}

float HouseRewardedAd::PlayedFraction() const {
  auto service = service_.lock();
  if (service == nullptr) return 0.0f;
  const float length = static_cast<float>(service->timing().videoLength.count()) / 1000.0f;
  if (length <= 0.0f) return 1.0f;
  return std::clamp(1.0f - SecondsLeft() / length, 0.0f, 1.0f);
}

}  // namespace yorunagi
