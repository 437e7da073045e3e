#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace yorunagi {

// What a player can see and touch: objects by name, their texts, pictures and buttons, a tap at
// a button's centre and a turn of the mouse wheel. The bot reads the game only through this.
// A name may be a path "Parent/Child": Child found below the first object called Parent (for
// names two panels share).
class ScreenReader {
 public:
  // The canvas the player looks at (1334x750).
  static constexpr float kCanvasWidth = 1334.0f;
  static constexpr float kCanvasHeight = 750.0f;

  static std::string SceneName();
  // A scene change is on its way (the old screen is leaving).
  static bool IsChangingScene();

  // Active and not faded out by a transparency group.
  static bool IsVisible(const std::string& objectName);
  // A button that a tap at its centre would press now: shown, interactable, on the screen
  // and not covered by another widget.
  static bool CanTap(const std::string& objectName);
  // Shown and interactable; cheaper than CanTap (no hit test), for looking before tapping.
  static bool IsEnabledButton(const std::string& objectName);
  // Taps the button at its centre; false (and nothing pressed) when CanTap is false.
  static bool Tap(const std::string& objectName);

  // Plain text of the named Text, "" when absent or hidden.
  static std::string TextOf(const std::string& objectName);
  // The first whole number in the named text ("Lv.12" -> 12, "340 / 500" -> 340).
  static std::optional<int> NumberIn(const std::string& objectName);
  // Both numbers of a "value / max" text.
  static std::optional<std::pair<int, int>> FractionIn(const std::string& objectName);
  // The picture shown by the named Image ("" when none).
  static std::string PictureOf(const std::string& objectName);
  // Names of the shown children of the named object, in order ("" parent -> none).
  static std::vector<std::string> ShownChildren(const std::string& parentName);
  // Turns the wheel over the named scroll view: negative steps show what lies below.
  static bool Scroll(const std::string& viewName, float steps);
  // Centre of the named widget in canvas pixels.
  static std::optional<platform::Vector2> CentreOf(const std::string& objectName);
};

}  // namespace yorunagi
