#pragma once

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

class GameObject;

// A scrolling viewport: its own rectangle clips `content` (a child widget, by default the
// first child) which moves by pointer drag and mouse wheel, held inside the viewport's bounds.
// The content hangs from the viewport's top edge (Awake sets its vertical anchors and pivot to 1);
// its anchoredPosition.y is how far it is scrolled down.
class ScrollView : public ComponentOf<ScrollView> {
 public:
  SCENE_OBJECT(content);
  SCENE_VALUE(bool, horizontal, false);
  SCENE_VALUE(bool, vertical, true);
  SCENE_VALUE(float, wheelSpeed, 60.0f);  // pixels per wheel step

  void Awake() override;
  void RemapReferences(const CloneContext& context) override;

  // 1 = top (or left), 0 = bottom (or right).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
  // Moves the content by a canvas-pixel delta (y up), clamped.
  void ScrollBy(Vector2 delta);
  // How far the content can move (content size minus viewport size, never negative).
  Vector2 ScrollRange() const;
};

}  // namespace yorunagi::platform
