#include "services/FadeManager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/render/WarmUp.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Image.hpp"
#include "services/ServiceWidgets.hpp"

namespace yorunagi {

FadeManager::FadeManager(const FadeManager& other)
    : SingletonComponent<FadeManager>(other), fadeColor(other.fadeColor) {}

void FadeManager::OnSingletonAwake() {
  platform::GameObject* layer = service_widgets::Layer("FadeOverlay", kOverlayOrder);
  service_widgets::Panel(layer, fadeColor)->raycastTarget = false;  // callers guard their own buttons while fading
  overlayLayer_ = layer->Ref();
  SyncOverlay();
}

void FadeManager::OnDestroy() {
  if (auto layer = overlayLayer_.lock()) platform::GameObject::Destroy(layer.get());
  overlayLayer_.reset();
}

platform::Image* FadeManager::overlay() const {
  auto layer = overlayLayer_.lock();
  return layer != nullptr && !layer->IsDestroyed() ? layer->GetComponent<platform::Image>() : nullptr;
}

void FadeManager::LoadScene(const std::string& scene, float interval) {
  // A negative or broken interval would never end the wait loops; treat it as no fade.
  interval_ = std::isfinite(interval) ? std::max(interval, 0.0f) : 0.0f;
  scene_ = scene;
  isFading = true;
  elapsed_ = 0.0f;
  phase_ = Phase::FadingIn;
  startedFrame_ = platform::GameTime::FrameCount();
  Step(platform::GameTime::DeltaTime());
  SyncOverlay();
}

void FadeManager::Update(float deltaSeconds) {
  // The call itself ran this frame's step.
  if (platform::GameTime::FrameCount() == startedFrame_) return;
  Step(deltaSeconds);
  SyncOverlay();
}

float FadeManager::Progress() const {
  if (interval_ <= 0.0f) return 1.0f;
  return std::clamp(elapsed_ / interval_, 0.0f, 1.0f);
}

void FadeManager::Step(float deltaSeconds) {
  if (phase_ == Phase::FadingIn) {
    if (elapsed_ <= interval_) {
      fadeAlpha = Progress();
      elapsed_ += deltaSeconds;
      return;
    }
    platform::SceneManager::Instance().LoadScene(scene_);
    phase_ = Phase::FadingOut;
    elapsed_ = 0.0f;
    heldFrames_ = 0;
    WarmNextScreen();  // this frame draws the new scene: warm it instead
  }
  if (phase_ == Phase::FadingOut) {
    if (HoldsForWarmUp()) {
      fadeAlpha = 1.0f;
      return;
    }
    if (elapsed_ <= interval_) {
      fadeAlpha = 1.0f - Progress();
      elapsed_ += deltaSeconds;
      return;
    }
    phase_ = Phase::Idle;
    fadeAlpha = 0.0f;
    isFading = false;
  }
}

bool FadeManager::WarmNextScreen() {
  // Headless games draw only for pictures: nothing to warm, and their timing stays as it was.
  if (platform::Engine::Instance().IsHeadless()) return false;
  platform::WarmUp::RequestBelow(kOverlayOrder);
  return true;
}

bool FadeManager::HoldsForWarmUp() {
  // The overlay stays closed while the new screen's textures are still being made (a few
  // frames at most: what is left after kMaxWarmUpFrames is made as it is first drawn).
  if (elapsed_ <= 0.0f || platform::WarmUp::LastFinished() || heldFrames_ >= kMaxWarmUpFrames) return false;
  if (!WarmNextScreen()) return false;
  ++heldFrames_;
  return true;
}

platform::Color FadeManager::OverlayColor() const { return fadeColor.WithAlpha(isFading ? fadeAlpha : 0.0f); }

void FadeManager::SyncOverlay() {
  platform::Image* image = overlay();
  if (image == nullptr) return;
  image->color = OverlayColor();
  if (image->gameObject().activeSelf() != isFading) image->gameObject().SetActive(isFading);
}

}  // namespace yorunagi
