#pragma once

#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

// The sparkle over an item that was built up: plays "BuildUp" once per show and hides itself at
// its end; a show while one still plays is ignored until ResetAnimation() re-arms it.
class BuildUpEffect : public platform::ComponentOf<BuildUpEffect> {
 public:
  SCENE_OPTIONAL_REF(platform::Animator, buildUpAnimator);  // else the first one below
  bool isAnimation = false;
  void Awake() override;
  void ShowBuildUpEffect();
  void HideBuildUpEffect();
  void ResetAnimation() { isAnimation = false; }
};

void RegisterBuildUpEffect();

}  // namespace yorunagi
