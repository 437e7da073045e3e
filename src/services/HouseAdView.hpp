#pragma once

#include <memory>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

class HouseAdService;

// The widgets of the banner template (UI/Ads/HouseAdBanner) the view changes.
class HouseAdBanner : public platform::ComponentOf<HouseAdBanner> {
 public:
  SCENE_REF(platform::Image, icon);
  SCENE_REF(platform::Text, headline);
  SCENE_REF(platform::Text, subline);
};

// The widgets of the video template (UI/Ads/HouseAdVideo) the view moves and fills.
class HouseAdVideo : public platform::ComponentOf<HouseAdVideo> {
 public:
  SCENE_REF(platform::Image, moon);
  SCENE_REF(platform::Image, sparkle);
  SCENE_REF(platform::Text, title);
  SCENE_REF(platform::Image, hero);
  SCENE_REF(platform::Text, tagline);
  SCENE_REF(platform::Image, progress);
  SCENE_REF(platform::Text, countdown);
  SCENE_REF(platform::Text, ringNumber);
  SCENE_REF(platform::Button, closeButton);
};

// What the house-ad service puts on screen, above every scene: the bottom banner once it has
// loaded, and the playing video (an animated promo with its countdown and a close button).
// Both are template files under UI/Ads; this component places them as layers of their own,
// reads the service's state each frame on the main thread and fills in the creative shown.
// The close button asks the service to end the video, and the service reports the closing
// from its own thread.
class HouseAdView : public platform::ComponentOf<HouseAdView> {
 public:
  static constexpr float kBannerHeight = 64.0f;

  HouseAdView() = default;
  // A copy shows nothing until it is given a service.
  HouseAdView(const HouseAdView& other) : platform::ComponentOf<HouseAdView>(other) {}
  HouseAdView& operator=(const HouseAdView&) = delete;

  // Places the two layers and starts following `service`. A broken template is reported
  // on stderr and its layer left out; the ads then simply do not show.
  void Present(std::shared_ptr<HouseAdService> service);

  void Update(float deltaSeconds) override;
  void OnDestroy() override;

  // The two layers (nullptr once they are gone).
  platform::GameObject* bannerRoot() const { return Live(bannerLayer_); }
  platform::GameObject* videoRoot() const { return Live(videoLayer_); }
  platform::GameObject* closeButton() const;
  // The countdown as the player reads it.
  platform::Text* countdownText() const;

  // Makes the templates' components usable in files (the view does it before placing them).
  static void RegisterComponents();

 private:
  void PlaceBanner();
  void PlaceVideo();
  void RefreshBanner();
  void RefreshVideo();

  static platform::GameObject* Live(const platform::ObjectRef& layer);
  HouseAdBanner* banner() const;
  HouseAdVideo* video() const;

  std::shared_ptr<HouseAdService> service_;
  // Kept roots of their own, which may go first when everything is torn down; their widgets
  // are used only while their layer lives.
  platform::ObjectRef bannerLayer_;
  platform::ObjectRef videoLayer_;
  int bannerCreative_ = -1;
  int videoCreative_ = -1;
};

}  // namespace yorunagi
