/*
 * Finds the scene's camera and maps between world units and canvas pixels. Both point conversions
 * use the one matrix from WorldToCanvas, so they stay each other's inverse.
 */
#include "platform/render/Camera.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace yorunagi::platform {

Camera* Camera::main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  ForEachSceneObject(false, [&](GameObject& object) {
    auto* camera = object.GetComponent<Camera>();
    if (camera == nullptr || !camera->enabled) return true;
    if (first == nullptr) first = camera;
    if (object.tag == "MainCamera") tagged = camera;
    return tagged == nullptr;
  });
  return tagged != nullptr ? tagged : first;
}

float Camera::PixelsPerUnit() const {
  // A size of 3.75 spreads the canvas height over 7.5 units; zero or less would divide badly and
  // gets 100.
  return orthographicSize > 0.0f ? RectTransform::kCanvasHeight / (2.0f * orthographicSize) : 100.0f;
}

Affine2D Camera::WorldToCanvas() const {
  const Vector3 eye = transform().position();
  const float ppu = PixelsPerUnit();
  // Applied right to left: the eye moves to the origin, units become pixels, then the origin moves
  // to the canvas centre.
  return Affine2D::Translation({RectTransform::kCanvasWidth * 0.5f, RectTransform::kCanvasHeight * 0.5f}) *
         Affine2D::Scale({ppu, ppu}) * Affine2D::Translation({-eye.x, -eye.y});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 p = WorldToCanvas().Apply(world.XY());
  return {p.x, p.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 p = WorldToCanvas().Inverse().Apply(screen.XY());
  return {p.x, p.y, screen.z};
}

}  // namespace yorunagi::platform
