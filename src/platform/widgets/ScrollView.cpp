#include "platform/widgets/ScrollView.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

void ScrollView::Awake() {
  if (content == nullptr && gameObject().childCount() > 0) content = gameObject().GetChild(0);
  // Scrolling counts from the viewport's top edge.
  if (content != nullptr && content->rectTransform() != nullptr) {
    auto& rect = *content->rectTransform();
    rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = 1.0f;
  }
}

void ScrollView::RemapReferences(const CloneContext& context) { content = context.Map(content); }

Vector2 ScrollView::ScrollRange() const {
  if (content == nullptr || content->rectTransform() == nullptr || rectTransform() == nullptr) return {};
  const Vector2 view = rectTransform()->Size();
  const Vector2 inner = content->rectTransform()->Size();
  return {std::max(0.0f, inner.x - view.x), std::max(0.0f, inner.y - view.y)};
}

// The content's offset from its resting place (top-left aligned), kept in anchoredPosition.
float ScrollView::verticalNormalizedPosition() const {
  const Vector2 range = ScrollRange();
  if (content == nullptr || content->rectTransform() == nullptr || range.y <= 0.0f) return 1.0f;
  const float scrolled = content->rectTransform()->anchoredPosition.y;  // 0 at the top, range.y at the bottom
  return 1.0f - std::clamp(scrolled / range.y, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
  if (content == nullptr || content->rectTransform() == nullptr) return;
  const Vector2 range = ScrollRange();
  content->rectTransform()->anchoredPosition.y = (1.0f - std::clamp(value, 0.0f, 1.0f)) * range.y;
}

void ScrollView::ScrollBy(Vector2 delta) {
  if (content == nullptr || content->rectTransform() == nullptr) return;
  const Vector2 range = ScrollRange();
  Vector2& position = content->rectTransform()->anchoredPosition;
  // Dragging up (positive y) reveals what lies below: the content moves up.
  if (vertical) position.y = std::clamp(position.y + delta.y, 0.0f, range.y);
  if (horizontal) position.x = std::clamp(position.x + delta.x, -range.x, 0.0f);
}

}  // namespace yorunagi::platform
