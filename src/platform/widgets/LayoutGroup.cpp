/*
 * Places child widgets in sequence from the top-left corner, then optionally resizes its own
 * rectangle to fit them. Arrange recomputes every placement on each pass, so a position set by
 * hand on an arranged child is overwritten. Columns and rows read each child's sizeDelta, while a
 * grid replaces it with cellSize.
 */
#include "platform/widgets/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

void LayoutGroup::LateUpdate(float) { Arrange(); }

void LayoutGroup::Arrange() {
  RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const Vector2 size = own->Size();
  // n cells have n - 1 gaps, so one spacing is added before dividing: width 340, padding 10, cells
  // 100, spacing 10 give 330 / 110 = 3.
  const int columns =
      direction == Direction::Grid
          ? std::max(1, static_cast<int>(std::floor((size.x - 2 * padding + spacing.x) / (cellSize.x + spacing.x))))
          : 1;
  float x = padding, y = padding;  // from the top-left corner, y downwards
  float extent = padding;
  int index = 0;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    GameObject* child = gameObject().GetChild(i);
    RectTransform* rect = child->rectTransform();
    // Skipped children do not advance index, x or y, so they leave no gap.
    if (rect == nullptr || !child->activeSelf() || child->IsDestroyed()) continue;
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    if (direction == Direction::Grid) {
      rect->sizeDelta = cellSize;
      const int column = index % columns, row = index / columns;
      rect->anchoredPosition = {padding + column * (cellSize.x + spacing.x),
                                -(padding + row * (cellSize.y + spacing.y))};
      extent = padding + (row + 1) * cellSize.y + row * spacing.y;
    } else if (direction == Direction::Vertical) {
      rect->anchoredPosition = {padding, -y};
      y += rect->sizeDelta.y + spacing.y;
      // Leaves out the gap already added for a next child.
      extent = y - spacing.y;
    } else {
      rect->anchoredPosition = {x, -padding};
      x += rect->sizeDelta.x + spacing.x;
      extent = x - spacing.x;
    }
    ++index;
  }
  if (!fitContent) return;
  // Far-side padding; with no children placed, extent is twice the padding.
  extent += padding;
  if (direction == Direction::Horizontal) {
    own->SetSize({extent, size.y});
  } else {
    own->SetSize({size.x, extent});
  }
}

const SceneEnumList<LayoutGroup::Direction>& SceneEnumNames(LayoutGroup::Direction) {
  static const SceneEnumList<LayoutGroup::Direction> names{{"Vertical", LayoutGroup::Direction::Vertical},
                                                           {"Horizontal", LayoutGroup::Direction::Horizontal},
                                                           {"Grid", LayoutGroup::Direction::Grid}};
  return names;
}

}  // namespace yorunagi::platform
