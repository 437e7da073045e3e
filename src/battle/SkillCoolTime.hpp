#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {

// The cool-time gauge over one skill button: a filled overlay that shrinks on game time and
// keeps the button unusable until it is empty. Paused (not reset) while a skill plays.
class SkillCoolTime : public platform::ComponentOf<SkillCoolTime> {
 public:
  SCENE_REF(platform::Image, gaugeImage);
  SCENE_REF(platform::Button, skillButton);
  SCENE_VALUE(float, coolTime, 1.0f);
  bool isCoolTime = false;
  bool isStop = false;
  // Game time runs this many times faster for the gauge (the battle speed toggle).
  float speed = 1.0f;

  void StartCoolTime();
  void ResetCoolTime();
  bool IsReady() const { return !isCoolTime; }
  // 1 = the whole cool time left, 0 = ready.
  float Fill() const { return fill_; }

  void Update(float deltaSeconds) override;
  // Advances the gauge by a span of game time (Update's work, for tests too).
  void Tick(float deltaSeconds);

  static void Register();

 private:
  void SetFill(float fill);
  void ShowGauge(bool shown);
  void SetButtonUsable(bool usable);

  float fill_ = 1.0f;
};

}  // namespace yorunagi
