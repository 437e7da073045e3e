#pragma once

#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"

namespace yorunagi {

// The sparkle over an item that was built up: plays "BuildUp" once per show and hides itself at
// its end; a show while one still plays is ignored until ResetAnimation() re-arms it.
class BuildUpEffect : public platform::ComponentOf<BuildUpEffect> {
 public:
  platform::Animator* buildUpAnimator = nullptr;
  bool isAnimation = false;
  void Awake() override;
  void ShowBuildUpEffect();
  void HideBuildUpEffect();
  void ResetAnimation() { isAnimation = false; }
};

void RegisterBuildUpEffect();

}  // namespace yorunagi
