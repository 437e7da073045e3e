#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/AdNetwork.hpp"

namespace yorunagi {

class HouseBannerAd;
class HouseRewardedAd;

// How long things take on the house-ad service.
struct HouseAdTiming {
  std::chrono::milliseconds initializeDelay{300};
  std::chrono::milliseconds bannerLoadDelay{800};
  std::chrono::milliseconds rewardedLoadDelay{1500};
  std::chrono::milliseconds videoLength{15000};
  std::chrono::milliseconds bannerRotation{6000};
};

// The advertisement network of our own: it promotes the game's own features. It behaves like
// a real one: loads take a moment, the video plays for its length on the service's own
// thread, and the reward and closed events come from that thread.
// Time is the system's steady clock, or a manual clock tests move on with AdvanceClock.
class HouseAdService : public AdNetwork, public std::enable_shared_from_this<HouseAdService> {
 public:
  using Duration = std::chrono::milliseconds;

  using Timing = HouseAdTiming;
  enum class ClockMode { System, Manual };

  // Build through make_shared: the ads it hands out keep a weak link back.
  explicit HouseAdService(Timing timing = {}, ClockMode clockMode = ClockMode::System);
  ~HouseAdService() override;  // stops and joins the worker
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId, RewardedAdEvents events) override;

  const Timing& timing() const { return timing_; }
  // Time since the service started, on its clock.
  Duration Now() const;
  bool IsInitialized() const { return initialized_.load(); }

  // What the screen shows (main thread).
  std::shared_ptr<HouseBannerAd> Banner() const;
  std::shared_ptr<HouseRewardedAd> PlayingVideo() const;
  // The close button of the playing video: ends it without reward.
  void CloseVideo();

  // Manual clock: moves time on and waits until the worker handled everything due by then.
  void AdvanceClock(Duration step);
  // Waits until the worker has handled every task that is due.
  void WaitIdle();

 private:
  friend class HouseBannerAd;
  friend class HouseRewardedAd;

  using Task = std::function<void()>;
  // Runs `task` on the worker once the clock reaches now + delay.
  void Schedule(Duration delay, Task task);
  void RunWorker();
  Duration NowLocked() const;
  bool HasDueTaskLocked() const;
  void StartVideo(const std::shared_ptr<HouseRewardedAd>& ad);
  void FinishVideo(const std::shared_ptr<HouseRewardedAd>& ad, bool watched);

  const Timing timing_;
  const ClockMode clockMode_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<Duration, Task> tasks_;  // by due time; equal times keep their order
  Duration manualNow_{0};
  bool running_ = false;  // a task is being run (outside the lock)
  bool stop_ = false;
  std::shared_ptr<HouseBannerAd> banner_;
  std::shared_ptr<HouseRewardedAd> playing_;
  std::atomic<bool> initialized_{false};
  std::thread worker_;
};

class HouseBannerAd : public BannerAd, public std::enable_shared_from_this<HouseBannerAd> {
 public:
  HouseBannerAd(std::weak_ptr<HouseAdService> service, std::string unitId);
  void LoadAd() override;
  bool IsLoaded() const override { return loaded_.load(); }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  bool IsVisible() const { return visible_.load(); }
  const std::string& unitId() const { return unitId_; }
  // Which of the house creatives shows now (they take turns while the banner is up).
  int CreativeIndex(int creativeCount) const;

 private:
  friend class HouseAdService;
  std::weak_ptr<HouseAdService> service_;
  std::string unitId_;
  std::atomic<bool> loadRequested_{false};
  std::atomic<bool> loaded_{false};
  std::atomic<bool> visible_{true};
  std::atomic<long long> loadedAtMs_{0};
};

class HouseRewardedAd : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
 public:
  HouseRewardedAd(std::weak_ptr<HouseAdService> service, std::string unitId, RewardedAdEvents events);
  void LoadAd() override;
  State GetState() const override { return state_.load(); }
  void Show() override;
  const std::string& unitId() const { return unitId_; }
  // Seconds of the video still to watch (0 when not playing).
  float SecondsLeft() const;
  // 0..1 of the video played.
  float PlayedFraction() const;

 private:
  friend class HouseAdService;
  std::weak_ptr<HouseAdService> service_;
  std::string unitId_;
  RewardedAdEvents events_;
  std::atomic<State> state_{State::NotLoaded};
  std::atomic<long long> startedAtMs_{0};
};

}  // namespace yorunagi
