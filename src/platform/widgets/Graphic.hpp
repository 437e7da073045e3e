#pragma once

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

class Graphics;
class Graphic;

// A widget that draws itself inside its layout rectangle (Text, Image). `color` tints it;
// with raycastTarget it catches the pointer, so a panel over other widgets blocks them.
class Graphic : public Component {
 public:
  using SceneSelf = Graphic;
  SCENE_VALUE(Color, color, Color::White());
  SCENE_VALUE(bool, raycastTarget, true);

  // Draws effects (GraphicEffect components on the object) and then the widget itself.
  void Render(Graphics& graphics);
  // The widget's own geometry, shifted by `offset` canvas pixels; with `colorOverride` every
  // part is drawn in that one colour (outline and shadow effects use it).
  virtual void DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) = 0;
};

// Draws something under a Graphic on the same object, e.g. shifted copies for an outline.
class GraphicEffect : public Component {
 public:
  virtual void DrawUnder(Graphic& graphic, Graphics& graphics) = 0;
};

}  // namespace yorunagi::platform
