#pragma once

#include <memory>
#include <string>

#include "platform/render/Color.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

// A picture in the world, centred on its transform (a 100 px sprite is one world unit wide
// at scale 1). Higher sortingOrder draws on top; equal orders keep scene order.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  SCENE_VALUE(std::shared_ptr<Sprite>, sprite);
  SCENE_VALUE(Color, color, Color::White());
  SCENE_VALUE(int, sortingOrder, 0);
  SCENE_VALUE(bool, flipX, false);
  SCENE_VALUE(float, pixelsPerUnit, 100.0f);

  bool SetSprite(const std::string& resourcePath);
  // Size in world units at scale 1.
  Vector2 WorldSize() const;
};

}  // namespace yorunagi::platform
