#pragma once

#include "platform/core/Math.hpp"

namespace yorunagi::platform {

class GameObject;

// Position, scale and rotation of an object relative to its parent. World objects use
// world units (1 unit = 100 canvas pixels at the camera's zoom); widgets (objects with a
// RectTransform) live in canvas pixels and take their position from the RectTransform.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vector3 localPosition{};
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees, counter-clockwise about z

  // World position (widgets: the pivot in canvas pixels, y up from the bottom-left corner).
  Vector3 position() const;
  // Moves the object so its world position (widgets: pivot in canvas pixels) becomes `world`.
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float rotation() const;

  // Local frame -> world (widgets: -> canvas pixels, origin of the frame at the pivot).
  Affine2D LocalToWorld() const;

  GameObject& gameObject() const { return *owner_; }

 private:
  friend class GameObject;
  Affine2D LocalMatrix() const;
  GameObject* owner_;
};

// Layout rectangle of a widget, measured in canvas pixels with y up. A widget whose parent is
// not a widget is laid out in the whole canvas (kCanvasWidth x kCanvasHeight).
class RectTransform {
 public:
  static constexpr float kCanvasWidth = 1334.0f;
  static constexpr float kCanvasHeight = 750.0f;

  explicit RectTransform(GameObject& owner) : owner_(&owner) {}

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};  // pivot relative to the anchor reference point
  Vector2 sizeDelta{100.0f, 100.0f};

  // Size of the rectangle after stretching between the anchors.
  Vector2 Size() const;
  // The rectangle in the widget's own frame (origin at the pivot).
  Rect LocalRect() const;
  // Pivot position in the parent's frame (origin at the parent's pivot, or the canvas origin).
  Vector2 PivotInParent() const;
  // Axis-aligned bounds on the canvas, after every parent's scale and rotation.
  Rect CanvasBounds() const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  // Moves the widget so its pivot lands on a canvas point (e.g. from WorldToScreenPoint).
  void SetCanvasPosition(Vector2 canvasPoint);
  // Sets sizeDelta so the rectangle has this size with the current anchors.
  void SetSize(Vector2 size);

  GameObject& gameObject() const { return *owner_; }

 private:
  // The parent's rectangle in the parent's frame and that frame's map to canvas pixels.
  Rect ParentRect() const;
  Affine2D ParentToCanvas() const;
  GameObject* owner_;
};

}  // namespace yorunagi::platform
