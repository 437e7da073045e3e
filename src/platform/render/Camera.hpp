#pragma once

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

// Orthographic camera looking at the world from its transform's position. With the default
// size the canvas shows 7.5 world units top to bottom: 1 unit = 100 canvas pixels.
class Camera : public ComponentOf<Camera> {
 public:
  SCENE_VALUE(float, orthographicSize, 3.75f);  // half the visible height in world units
  SCENE_VALUE(Color, backgroundColor, Color::FromBytes(16, 18, 32));

  // The first active, enabled camera of the loaded scene (tagged "MainCamera" preferred), or nullptr.
  static Camera* main();

  float PixelsPerUnit() const;
  // World point -> canvas pixels (y up, origin bottom-left); z is kept.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Affine2D WorldToCanvas() const;
};

}  // namespace yorunagi::platform
