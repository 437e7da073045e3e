#pragma once

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

// Arranges the active child widgets of its object in a column, a row or a grid, from the
// top-left corner: when it wakes, after every frame's updates and tweens, and on Arrange(). With fitContent the
// object's height (column, grid) or width (row) grows to hold them, so a scroll view's
// content can be a LayoutGroup.
class LayoutGroup : public ComponentOf<LayoutGroup> {
 public:
  enum class Direction { Vertical, Horizontal, Grid };
  SCENE_VALUE(Direction, direction, Direction::Vertical);
  SCENE_VALUE(Vector2, spacing, 0.0f, 0.0f);
  SCENE_VALUE(float, padding, 0.0f);
  SCENE_VALUE(Vector2, cellSize, 100.0f, 100.0f);  // grid cells; columns follow from the width
  SCENE_VALUE(bool, fitContent, true);

  void Awake() override { Arrange(); }
  void LateUpdate(float deltaSeconds) override;
  void Arrange();
};

const SceneEnumList<LayoutGroup::Direction>& SceneEnumNames(LayoutGroup::Direction);

}  // namespace yorunagi::platform
