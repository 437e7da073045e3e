#include "services/LoadingIcon.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

void LoadingIcon::Awake() {
  if (animator == nullptr) animator = gameObject().GetComponent<platform::Animator>();
}

void LoadingIcon::Update(float) {
  // Started here rather than on enable: the animator's set is loaded in its own Awake.
  if (animator != nullptr && animator->CurrentStateName() != kState) animator->Play(kState);
}

void RegisterLoadingIcon() { platform::ComponentRegistry::Register<LoadingIcon>("LoadingIcon"); }

}  // namespace yorunagi
