#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace yorunagi::platform {

class Graphics;
class Graphic;
class Button;

// One widget as drawn this frame: accumulated transparency, the clip of enclosing scroll
// views, and whether it can catch the pointer.
struct WidgetEntry {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip{};          // canvas pixels
  int canvasOrder = 0;  // sorting order of the widget's root canvas; below 0 = behind the world
};

// Draws the loaded scene: the camera's background, world sprites by sorting order, then the
// widget trees (roots with a layout rectangle or a Canvas) by Canvas order, each in tree order.
class SceneRenderer {
 public:
  static void Draw(Graphics& graphics);
  // Widgets in drawing order (later ones lie on top).
  static std::vector<WidgetEntry> CollectWidgets();
  // The topmost widget that catches the pointer at a canvas point, or nullptr.
  static Graphic* Raycast(Vector2 canvasPoint);
  // What the screen shows, one line per visible text, picture and button in drawing order
  // ("  text    Tap to begin", "  picture Title/Moon", "  button  StartButton (disabled)").
  static std::string Describe();
};

// Turns pointer presses, moves, releases and wheel steps into clicks and scrolling.
// A click is a press and a release on the same interactable button while it is the topmost
// target; a press that moves more than kDragThreshold inside a scroll view scrolls instead.
class PointerInput {
 public:
  static constexpr float kDragThreshold = 10.0f;
  static PointerInput& Shared();

  void Press(Vector2 canvasPoint);
  void Move(Vector2 canvasPoint);
  void Release(Vector2 canvasPoint);
  void Wheel(Vector2 canvasPoint, float steps);
  void Reset();

  // The button that a press at this point would reach (it may be non-interactable), or nullptr.
  static Button* ButtonAt(Vector2 canvasPoint);

 private:
  struct State;
  State& S();
};

}  // namespace yorunagi::platform
