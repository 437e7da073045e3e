#pragma once

#include <cstdint>
#include <string>

#include "foundation/SingletonComponent.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

namespace platform {
class Image;
}

// Every scene change goes through here: the overlay fades in over `interval`, the scene is
// loaded while the screen is covered, and the overlay fades out over the same interval. In a
// window the new scene's textures are made while the overlay is closed (see WarmUp), which may
// keep it closed for a few more frames.
// Runs one step per frame, the first step already inside LoadScene (like a coroutine).
class FadeManager : public SingletonComponent<FadeManager> {
 public:
  FadeManager() = default;
  // A copy builds its own overlay.
  FadeManager(const FadeManager& other);
  FadeManager& operator=(const FadeManager&) = delete;

  float fadeAlpha = 0.0f;
  SCENE_VALUE(platform::Color, fadeColor, platform::Color::Black());
  bool isFading = false;

  void LoadScene(const std::string& scene, float interval);

  void Update(float deltaSeconds) override;
  void OnDestroy() override;

  // Above every other layer: the overlay covers the banner too.
  static constexpr int kOverlayOrder = 30000;

  // The colour the overlay paints this frame, alpha included; fully clear when idle.
  platform::Color OverlayColor() const;
  // The full-screen rectangle, active only while fading.
  platform::Image* overlay() const;

 protected:
  void OnSingletonAwake() override;

 private:
  enum class Phase { Idle, FadingIn, FadingOut };

  // One pass of the sequence; returns after the step that waits for the next frame.
  void Step(float deltaSeconds);
  float Progress() const;
  void SyncOverlay();
  // Has this frame's draw warm the new scene beneath the closed overlay; false when headless.
  static bool WarmNextScreen();
  bool HoldsForWarmUp();

  static constexpr int kMaxWarmUpFrames = 20;

  Phase phase_ = Phase::Idle;
  std::string scene_;
  float interval_ = 0.0f;
  float elapsed_ = 0.0f;
  std::int64_t startedFrame_ = -1;
  int heldFrames_ = 0;
  // The overlay lives on a kept root of its own, which may go first when everything is torn down.
  platform::ObjectRef overlayLayer_;
};

}  // namespace yorunagi
