#pragma once

#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

// A waiting icon that turns while it is shown: whenever its object is active, its animator
// plays "Loading", so whoever shows the icon needs nothing more than SetActive.
class LoadingIcon : public platform::ComponentOf<LoadingIcon> {
 public:
  static constexpr const char* kState = "Loading";
  SCENE_OPTIONAL_REF(platform::Animator, animator);  // on the icon itself unless set up in the scene

  void Awake() override;
  void Update(float deltaSeconds) override;
};

void RegisterLoadingIcon();

}  // namespace yorunagi
