#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "foundation/SingletonComponent.hpp"
#include "services/AdNetwork.hpp"

namespace yorunagi {

class HouseAdService;

// The bottom banner and the rewarded videos. The network reports on its own thread; its
// handlers only set the two flags, and the actions run here on the main thread, from the
// per-frame check.
class AdManager : public SingletonComponent<AdManager> {
 public:
  // Shared with the network's handlers, so a late event never touches a destroyed manager.
  struct Flags {
    std::atomic<bool> isClose{false};
    std::atomic<bool> isReward{false};
  };

  AdManager();
  AdManager(const AdManager& other);
  AdManager& operator=(const AdManager&) = delete;

  std::string andBanner;
  std::string andReward;
  std::string iosBanner;
  std::string iosReward;

  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::function<void()> callback;
  std::function<void()> cancelCallBack;
  const std::shared_ptr<Flags> flags = std::make_shared<Flags>();

  // Sets the network before the service starts; without one it uses the house-ad service.
  void UseNetwork(std::shared_ptr<AdNetwork> network);
  AdNetwork* network() const { return network_.get(); }

  void CreateAndLoadRewardedAd();
  // Plays the loaded video; later exactly one of the two actions runs. Without a loaded
  // video nothing happens and neither ever runs.
  void ShowRewardedAd(std::function<void()> action, std::function<void()> cancel);
  void showBanner();
  void hideBanner();

  void Start() override;
  void Update(float deltaSeconds) override;
  void OnDestroy() override;

 private:
  AdNetwork& Network();
  void AdvanceGameClock(float deltaSeconds);

  std::shared_ptr<AdNetwork> network_;
  // Headless runs keep the house service on game time, so every run shows the same.
  std::shared_ptr<HouseAdService> gameClockService_;
  double gameClockSeconds_ = 0.0;
};

}  // namespace yorunagi
