#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yorunagi {

// What an advertisement network offers the game: initialisation, a bottom banner and
// rewarded videos. The game talks only to this, so the network behind it can change.

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Loads with an empty request; the banner shows itself once loaded.
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// Raised on the network's own thread: handlers must only set flags.
struct RewardedAdEvents {
  std::function<void()> onUserEarnedReward;
  std::function<void()> onAdClosed;
};

class RewardedAd {
 public:
  enum class State { NotLoaded, Loading, Loaded, Showing, Closed };

  virtual ~RewardedAd() = default;
  virtual void LoadAd() = 0;
  virtual State GetState() const = 0;
  bool IsLoaded() const { return GetState() == State::Loaded; }
  // Plays the video; ignored unless it is loaded. A closed video is never shown again.
  virtual void Show() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The completion report comes on the network's thread.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // An adaptive full-width banner anchored at the bottom of the screen.
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId, RewardedAdEvents events) = 0;
};

}  // namespace yorunagi
