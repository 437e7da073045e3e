/*
 * Runs a one-shot effect whose end comes from the animation itself: showing activates the object
 * and plays the clip, and an event of that name raised by the animator calls the hide method,
 * which switches the object off and allows the next show.
 */
#include "services/BuildUpEffect.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using platform::AnimationEvent;
using platform::Animator;

void BuildUpEffect::Awake() {
  if (buildUpAnimator == nullptr) buildUpAnimator = gameObject().GetComponentInChildren<Animator>(true);
  // With no animator found the effect still appears, but stays up until a caller hides it.
  if (buildUpAnimator != nullptr)
    buildUpAnimator->On("HideBuildUpEffect", [this](const AnimationEvent&) { HideBuildUpEffect(); });
}

void BuildUpEffect::ShowBuildUpEffect() {
  if (isAnimation) return;
  gameObject().SetActive(true);
  isAnimation = true;
  if (buildUpAnimator != nullptr) buildUpAnimator->Play("BuildUp");
}

void BuildUpEffect::HideBuildUpEffect() {
  isAnimation = false;
  gameObject().SetActive(false);
}

void RegisterBuildUpEffect() { platform::ComponentRegistry::Register<BuildUpEffect>("BuildUpEffect"); }

}  // namespace yorunagi
