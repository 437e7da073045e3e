#pragma once

#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Graphic.hpp"

namespace yorunagi {

// One corner of a widget's geometry.
struct UIVertex {
  platform::Vector2 position;
  platform::Color color;
  platform::Vector2 uv;
  bool operator==(const UIVertex&) const = default;
};

// A one-colour outline around a text or picture: shifted copies of the widget's own geometry
// in the effect colour under it, four directions or eight.
class PixelOutline : public platform::ComponentOf<PixelOutline, platform::GraphicEffect> {
 public:
  SCENE_VALUE(platform::Color, effectColor, 0.0f, 0.0f, 0.0f, 0.5f);
  SCENE_VALUE(platform::Vector2, effectDistance, 1.0f, -1.0f);
  SCENE_VALUE(bool, useGraphicAlpha, true);  // the widget's own alpha scales the effect colour
  SCENE_VALUE(bool, EightDirection, false);

  // Shifts of the copies in drawing order: right, left, up, down, then the diagonals.
  std::vector<platform::Vector2> Offsets() const;
  // The colour of a copy of a vertex (or widget) drawn in `original`.
  platform::Color CopyColor(platform::Color original) const;
  // Copies first, the widget's own vertices last (on top), unshifted.
  void ModifyMesh(std::vector<UIVertex>& vertices) const;

  void DrawUnder(platform::Graphic& graphic, platform::Graphics& graphics) override;
};

}  // namespace yorunagi
