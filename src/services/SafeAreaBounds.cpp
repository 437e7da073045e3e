/*
 * Turns insets into a safe rectangle and that rectangle into anchors given as fractions of the
 * screen. The insets are one static value shared by the whole program, so they must be set before
 * Awake runs to have an effect on a widget.
 */
#include "services/SafeAreaBounds.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.hpp"

namespace yorunagi {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

ScreenSafeArea::Insets& ScreenSafeArea::Simulated() {
  static Insets insets;
  return insets;
}

Vector2 ScreenSafeArea::ScreenSize() { return {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight}; }

void ScreenSafeArea::SimulateInsets(Insets insets) { Simulated() = insets; }

Rect ScreenSafeArea::SafeArea() {
  const Vector2 screen = ScreenSize();
  const Insets& insets = Simulated();
  // NaN and infinity count as no inset; clamp alone would let NaN through.
  auto inset = [](float value, float limit) { return std::isfinite(value) ? std::clamp(value, 0.0f, limit) : 0.0f; };
  const float left = inset(insets.left, screen.x);
  // The second side gets only what the first left: on a width of 1000, left 700 and right 500
  // become 700 and 300, with width 0, not -200.
  const float right = inset(insets.right, screen.x - left);
  const float bottom = inset(insets.bottom, screen.y);
  const float top = inset(insets.top, screen.y - bottom);
  return {left, bottom, screen.x - left - right, screen.y - bottom - top};
}

void SafeAreaBounds::Awake() {
  target = rectTransform();
  if (target == nullptr) return;
  FitAnchors(*target, ScreenSafeArea::SafeArea(), ScreenSafeArea::ScreenSize());
}

void SafeAreaBounds::FitAnchors(RectTransform& rect, Rect safeArea, Vector2 screenSize) {
  // Written as a negation so that NaN is turned away too.
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return;
  rect.anchorMin = {safeArea.x / screenSize.x, safeArea.y / screenSize.y};
  rect.anchorMax = {(safeArea.x + safeArea.width) / screenSize.x, (safeArea.y + safeArea.height) / screenSize.y};
}

}  // namespace yorunagi
