/*
 * Keeps no state of its own: Show writes the choice into the button and its Image, and IsChosen
 * reads it back from two of those fields, interactable and borderWidth.
 */
#include "platform/widgets/ChoiceMark.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi::platform {

namespace {

Color StyleColor(const char* name, Color fallback) {
  const Color* color = Styles::Shared().FindColor(name);
  return color != nullptr ? *color : fallback;
}

}  // namespace

void ChoiceMark::Show(Button* button, bool chosen) {
  if (button == nullptr) return;
  // A disabled button is normally drawn faded; the chosen one must stay the brightest of its row.
  button->interactable = !chosen;
  button->disabledColor = Color::White();
  button->normalColor = StyleColor("ChoicePlain", Color::FromBytes(150, 150, 150));
  if (auto* image = button->gameObject().GetComponent<Image>()) {
    image->borderWidth = chosen ? kRingWidth : 0.0f;
    image->borderColor = StyleColor("ChoiceRing", Color::White());
  }
}

bool ChoiceMark::IsChosen(const Button& button) {
  const auto* image = button.gameObject().GetComponent<Image>();
  // The exact float comparison works because Show stores this same constant. A button without an
  // Image gives false even after Show chose it.
  return !button.interactable && image != nullptr && image->borderWidth == kRingWidth;
}

}  // namespace yorunagi::platform
