/*
 * Works out whether a button may react, picks its tint from that and runs its click.
 */
#include "platform/widgets/Button.hpp"

#include <cstdio>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/CanvasGroup.hpp"

namespace yorunagi::platform {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the button's own object and climbs to the root, so one non-interactable
  // group at any level blocks it.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent())
    for (auto* group : o->GetComponents<CanvasGroup>())
      if (!group->interactable) return false;
  return true;
}

Color Button::StateTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  for (const Call& call : calls) {
    std::string error;
    // A call that fails is reported and the loop goes on, so later calls and the listeners still
    // run.
    if (!ComponentRegistry::InvokeHandler(call, error)) {
      std::fprintf(stderr, "yorunagi: button %s: %s\n", gameObject().Path().c_str(), error.c_str());
    }
  }
  onClick.Invoke();
}

}  // namespace yorunagi::platform
