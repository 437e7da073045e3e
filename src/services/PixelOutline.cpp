/*
 * Makes the outline in two ways from the same shifts and copy colour: ModifyMesh rewrites a vertex
 * list, DrawUnder draws the graphic again at each shift. An inactive or disabled effect changes
 * nothing.
 */
#include "services/PixelOutline.hpp"

namespace yorunagi {

using platform::Color;
using platform::Vector2;

std::vector<Vector2> PixelOutline::Offsets() const {
  const float x = effectDistance.x;
  const float y = effectDistance.y;
  // The default distance (1, -1) gives (1, 0), (-1, 0), (0, -1), (0, 1).
  std::vector<Vector2> offsets{{x, 0.0f}, {-x, 0.0f}, {0.0f, y}, {0.0f, -y}};
  if (EightDirection) offsets.insert(offsets.end(), {{x, y}, {x, -y}, {-x, y}, {-x, -y}});
  return offsets;
}

Color PixelOutline::CopyColor(Color original) const {
  // An effect alpha of 0.5 on a widget with alpha 0.5 gives 0.25, so the outline fades with its
  // widget.
  return useGraphicAlpha ? effectColor.WithAlpha(effectColor.a * original.a) : effectColor;
}

void PixelOutline::ModifyMesh(std::vector<UIVertex>& vertices) const {
  if (!IsActiveAndEnabled()) return;
  const std::vector<Vector2> offsets = Offsets();
  std::vector<UIVertex> result;
  // Four vertices with four shifts become 4 * 5 = 20.
  result.reserve(vertices.size() * (offsets.size() + 1));
  for (const Vector2 offset : offsets) {
    for (const UIVertex& vertex : vertices)
      result.push_back({vertex.position + offset, CopyColor(vertex.color), vertex.uv});
  }
  result.insert(result.end(), vertices.begin(), vertices.end());
  vertices = std::move(result);
}

void PixelOutline::DrawUnder(platform::Graphic& graphic, platform::Graphics& graphics) {
  if (!IsActiveAndEnabled()) return;
  const Color color = CopyColor(graphic.color);
  for (const Vector2 offset : Offsets()) graphic.DrawGeometry(graphics, offset, &color);
}

}  // namespace yorunagi
