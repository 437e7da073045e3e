/*
 * Marks the chosen button of a row by disabling it and drawing a ring round its image, while an
 * unchosen one stays clickable and has no ring. The mark is kept in those two widgets, and the
 * test for it reads them back.
 */
#include "frontend/ChoiceMark.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {

namespace {

platform::Color StyleColor(const char* name, platform::Color fallback) {
  const platform::Color* color = platform::Styles::Shared().FindColor(name);
  return color != nullptr ? *color : fallback;
}

}  // namespace

void ChoiceMark::Show(platform::Button* button, bool chosen) {
  if (button == nullptr) return;
  // A disabled button is normally drawn faded; the chosen one must stay the brightest of its row.
  button->interactable = !chosen;
  button->disabledColor = platform::Color::White();
  button->normalColor = StyleColor("ChoicePlain", platform::Color::FromBytes(150, 150, 150));
  if (auto* image = button->gameObject().GetComponent<platform::Image>()) {
    image->borderWidth = chosen ? kRingWidth : 0.0f;
    image->borderColor = StyleColor("ChoiceRing", platform::Color::White());
  }
}

bool ChoiceMark::IsChosen(const platform::Button& button) {
  const auto* image = button.gameObject().GetComponent<platform::Image>();
  // An exact comparison works because Show assigns this very constant. A button without an image
  // never counts as chosen, even after Show disabled it.
  return !button.interactable && image != nullptr && image->borderWidth == kRingWidth;
}

}  // namespace yorunagi
