/*
 * Computes positions by multiplying 2D matrices up the parent chain on every call, with nothing
 * cached. Plain objects start from localPosition, widgets from anchors, pivot and the parent's
 * rectangle. The two classes call each other: a widget's matrix needs its layout, and canvas
 * conversions need the matrix. A widget chain ends at the first parent that is no widget, where
 * the fixed canvas rectangle takes over.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {
namespace {

const GameObject* WidgetParent(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent != nullptr && parent->rectTransform() != nullptr ? parent : nullptr;
}

}  // namespace

// --- Transform -------------------------------------------------------------------------------

Affine2D Transform::LocalMatrix() const {
  const Vector2 origin =
      owner_->rectTransform() != nullptr ? owner_->rectTransform()->PivotInParent() : localPosition.XY();
  // The rightmost factor acts first: scale, then rotation, then the move. Unrotated, with scale 2
  // and origin (10, 0), the point (1, 0) lands on (12, 0).
  return Affine2D::Translation(origin) * Affine2D::RotationDegrees(localRotation) *
         Affine2D::Scale({localScale.x, localScale.y});
}

Affine2D Transform::LocalToWorld() const {
  const GameObject* parent = owner_->parent();
  // A widget under a plain object is laid out on the canvas, not in world units.
  if (owner_->rectTransform() != nullptr) parent = WidgetParent(*owner_);
  if (parent == nullptr) return LocalMatrix();
  return parent->transform().LocalToWorld() * LocalMatrix();
}

Vector3 Transform::position() const {
  const Vector2 p = LocalToWorld().Apply({0.0f, 0.0f});
  float z = localPosition.z;
  // The matrices are flat, so depth is summed separately, unscaled and through every ancestor: z 1
  // under parents at 2 and 3 gives 6.
  for (const GameObject* o = owner_->parent(); o != nullptr; o = o->parent()) z += o->transform().localPosition.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  if (auto* rect = owner_->rectTransform()) {
    // For a widget only x and y are used; the given z is dropped.
    rect->SetCanvasPosition(world.XY());
    return;
  }
  const GameObject* parent = owner_->parent();
  const Vector2 local = parent ? parent->transform().LocalToWorld().Inverse().Apply(world.XY()) : world.XY();
  const float parentZ = parent ? parent->transform().position().z : 0.0f;
  // Undoes the sum made by position(), so reading the position back gives the requested z.
  localPosition = {local.x, local.y, world.z - parentZ};
}

Vector3 Transform::lossyScale() const {
  const Affine2D m = LocalToWorld();
  return {m.ScaleX(), m.ScaleY(), localScale.z};
}

float Transform::rotation() const { return LocalToWorld().RotationDegreesValue(); }

// --- RectTransform ---------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
  if (const GameObject* parent = WidgetParent(*owner_)) return parent->rectTransform()->LocalRect();
  return {0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
}

Affine2D RectTransform::ParentToCanvas() const {
  if (const GameObject* parent = WidgetParent(*owner_)) return parent->transform().LocalToWorld();
  return {};
}

Vector2 RectTransform::Size() const {
  const Rect parent = ParentRect();
  // The anchors give a share of the parent and sizeDelta is added: anchors 0 to 1 in a width of
  // 200 with -20 give 180. With equal anchors sizeDelta is the size itself.
  return (anchorMax - anchorMin).Scaled(parent.Size()) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  // The pivot is the local origin, so a width of 100 with pivot 0.25 spans -25 to 75.
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
  const Rect parent = ParentRect();
  const Vector2 anchorLow = parent.Min() + anchorMin.Scaled(parent.Size());
  const Vector2 anchorHigh = parent.Min() + anchorMax.Scaled(parent.Size());
  // Example for x: a parent from -100 to 100 with anchors 0.25 and 0.75 gives -50 and 50; pivot
  // 0.5 picks 0, and an anchoredPosition of 10 yields 10.
  return anchorLow + (anchorHigh - anchorLow).Scaled(pivot) + anchoredPosition;
}

Rect RectTransform::CanvasBounds() const {
  const Affine2D toCanvas = owner_->transform().LocalToWorld();
  const Rect local = LocalRect();
  // Rotation can make any corner the outermost, so all four are mapped and the upright box around
  // them is returned.
  const Vector2 corners[4] = {toCanvas.Apply(local.Min()), toCanvas.Apply({local.x + local.width, local.y}),
                              toCanvas.Apply({local.x, local.y + local.height}), toCanvas.Apply(local.Max())};
  Vector2 low = corners[0], high = corners[0];
  for (const Vector2& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  // Testing in local space follows the rotated shape itself, not the larger box of CanvasBounds.
  const Vector2 local = owner_->transform().LocalToWorld().Inverse().Apply(canvasPoint);
  return LocalRect().Contains(local);
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
  const Vector2 inParent = ParentToCanvas().Inverse().Apply(canvasPoint);
  // Shifts by the distance still missing and leaves the anchors alone: pivot at 40, target 55 and
  // an old value of 10 give 25.
  anchoredPosition = anchoredPosition + (inParent - PivotInParent());
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  // Solves Size() for sizeDelta. The pivot point stays put, so the widget grows or shrinks around
  // it.
  sizeDelta = size - (anchorMax - anchorMin).Scaled(parent.Size());
}

}  // namespace yorunagi::platform
