/*
 * Fetches the sprite from the shared catalog and converts its size to world units.
 */
#include "platform/widgets/SpriteRenderer.hpp"

namespace yorunagi::platform {

bool SpriteRenderer::SetSprite(const std::string& resourcePath) {
  sprite = SpriteCatalog::Shared().Get(resourcePath);
  return sprite != nullptr;
}

Vector2 SpriteRenderer::WorldSize() const {
  // At 100 pixels per unit a sprite 250 wide measures 2.5; without a sprite there is nothing to
  // measure.
  if (!sprite || pixelsPerUnit <= 0.0f) return {};
  return sprite->size() * (1.0f / pixelsPerUnit);
}

}  // namespace yorunagi::platform
