#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

// Transparency group: `alpha` multiplies everything drawn below the object; when not
// interactable, buttons below do not click; without blocksRaycasts the pointer passes through.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  SCENE_VALUE(float, alpha, 1.0f);
  SCENE_VALUE(bool, interactable, true);
  SCENE_VALUE(bool, blocksRaycasts, true);
};

// Marks the root of a widget tree and orders it: trees with a higher sortingOrder draw over
// (and catch the pointer before) lower ones. Widget roots without a Canvas count as order 0.
class Canvas : public ComponentOf<Canvas> {
 public:
  SCENE_VALUE(int, sortingOrder, 0);
};

}  // namespace yorunagi::platform
