#pragma once

#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"

namespace yorunagi {

// A waiting icon that turns while it is shown: whenever its object is active, its animator
// plays "Loading", so whoever shows the icon needs nothing more than SetActive.
class LoadingIcon : public platform::ComponentOf<LoadingIcon> {
 public:
  static constexpr const char* kState = "Loading";
  platform::Animator* animator = nullptr;  // on the icon itself unless set up in the scene

  void Awake() override;
  void Update(float deltaSeconds) override;
};

void RegisterLoadingIcon();

}  // namespace yorunagi
