/*
 * Draws a widget on top of its enabled effects.
 */
#include "platform/widgets/Graphic.hpp"

#include "platform/render/Graphics.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

void Graphic::Render(Graphics& graphics) {
  for (auto* effect : gameObject().GetComponents<GraphicEffect>())
    if (effect->enabled) effect->DrawUnder(*this, graphics);
  // Zero offset and no override: the widget itself, in place and in its own colours.
  DrawGeometry(graphics, {0.0f, 0.0f}, nullptr);
}

}  // namespace yorunagi::platform
