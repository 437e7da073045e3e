#pragma once

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {

// Setters for scene references that may be unbound (an optional field, a template without that
// widget): an unbound one is passed over, so controllers need not check every reference.
inline void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

inline void SetText(Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

inline void SetInteractable(Button* button, bool interactable) {
  if (button != nullptr) button->interactable = interactable;
}

inline void SetPicture(Image* image, const std::string& path) {
  if (image != nullptr) image->SetSprite(path);
}

}  // namespace yorunagi::platform
