#pragma once

#include <memory>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

class HouseAdService;

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

// What the house-ad service puts on screen, above every scene: the bottom banner once it has
// loaded, and the playing video (an animated promo with its countdown and a close button).
// Reads the service's state each frame on the main thread; the close button asks the service
// to end the video, and the service reports the closing from its own thread.
class HouseAdView : public platform::ComponentOf<HouseAdView> {
 public:
  static constexpr float kBannerHeight = 64.0f;
  static constexpr int kBannerOrder = 900;
  static constexpr int kVideoOrder = 1100;

  HouseAdView() = default;
  // A copy shows nothing until it is given a service.
  HouseAdView(const HouseAdView& other) : platform::ComponentOf<HouseAdView>(other) {}
  HouseAdView& operator=(const HouseAdView&) = delete;

  // Builds the widgets under this object and starts following `service`.
  void Present(std::shared_ptr<HouseAdService> service);

  void Update(float deltaSeconds) override;
  void OnDestroy() override;

  // The two layers (nullptr once they are gone).
  platform::GameObject* bannerRoot() const { return Live(bannerLayer_); }
  platform::GameObject* videoRoot() const { return Live(videoLayer_); }
  platform::GameObject* closeButton() const { return closeButton_; }
  // The countdown as the player reads it.
  platform::Text* countdownText() const { return countdownText_; }

 private:
  void BuildBanner();
  void BuildVideo();
  void RefreshBanner();
  void RefreshVideo();

  static platform::GameObject* Live(const platform::ObjectRef& layer);

  std::shared_ptr<HouseAdService> service_;
  // Kept roots of their own, which may go first when everything is torn down; the widget
  // pointers below are used only while their layer lives.
  platform::ObjectRef bannerLayer_;
  platform::ObjectRef videoLayer_;
  platform::Image* bannerIcon_ = nullptr;
  platform::Text* bannerHeadline_ = nullptr;
  platform::Text* bannerSubline_ = nullptr;
  int bannerCreative_ = -1;

  platform::GameObject* closeButton_ = nullptr;
  platform::Transform* moon_ = nullptr;
  platform::GameObject* hero_ = nullptr;
  platform::Image* heroImage_ = nullptr;
  platform::Text* tagline_ = nullptr;
  platform::Image* sparkle_ = nullptr;
  platform::Image* progress_ = nullptr;
  platform::Text* ringNumber_ = nullptr;
  platform::Text* countdownText_ = nullptr;
  int videoCreative_ = -1;
};

}  // namespace yorunagi
