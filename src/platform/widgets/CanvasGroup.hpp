#pragma once

#include "platform/scene/Component.hpp"

namespace yorunagi::platform {

// Transparency group: `alpha` multiplies everything drawn below the object; when not
// interactable, buttons below do not click; without blocksRaycasts the pointer passes through.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Marks the root of a widget tree and orders it: trees with a higher sortingOrder draw over
// (and catch the pointer before) lower ones. Widget roots without a Canvas count as order 0.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;
};

}  // namespace yorunagi::platform
