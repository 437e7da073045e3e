#pragma once

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace yorunagi {

namespace platform {
class RectTransform;
}

// The part of the screen no notch or rounded corner covers, in canvas pixels (y up).
// A desktop window has none, so it is the whole canvas unless a notch is simulated.
class ScreenSafeArea {
 public:
  struct Insets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  static platform::Vector2 ScreenSize();
  // Always inside the screen, whatever insets were set.
  static platform::Rect SafeArea();
  // Pretends the screen has cut-outs (tests, layout checks); zero insets restore the whole canvas.
  static void SimulateInsets(Insets insets);

 private:
  static Insets& Simulated();
};

// Fits its widget to the safe area once, when created; later changes are not followed.
class SafeAreaBounds : public platform::ComponentOf<SafeAreaBounds> {
 public:
  platform::RectTransform* target = nullptr;

  void Awake() override;

  // Anchors of `rect` from a safe area on a screen of `screenSize`; a screen without size
  // leaves them alone.
  static void FitAnchors(platform::RectTransform& rect, platform::Rect safeArea, platform::Vector2 screenSize);
};

}  // namespace yorunagi
