/*
 * Runs one skill's cool time: StartCoolTime locks the button and fills the gauge, Tick drains it,
 * and the tick that empties it unlocks the button again. ResetCoolTime ends the wait at once and
 * also lifts a pause.
 */
#include "battle/SkillCoolTime.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

void SkillCoolTime::StartCoolTime() {
  if (isCoolTime) return;
  // A table cool time of zero or less has nothing to wait for: the skill is ready at once.
  if (coolTime <= 0.0f) return;
  SetButtonUsable(false);
  isCoolTime = true;
  SetFill(1.0f);
  ShowGauge(true);
}

void SkillCoolTime::ResetCoolTime() {
  isCoolTime = false;
  isStop = false;
  SetFill(1.0f);
  ShowGauge(false);
  SetButtonUsable(true);
}

void SkillCoolTime::Update(float deltaSeconds) { Tick(deltaSeconds * speed); }

void SkillCoolTime::Tick(float deltaSeconds) {
  if (isStop || !isCoolTime) return;
  // The division relies on StartCoolTime refusing a coolTime of zero or less. With coolTime 4, a
  // tick of 0.5 takes 0.125 off the fill, so eight ticks empty it.
  SetFill(fill_ - deltaSeconds / coolTime);
  if (fill_ > 0.0f) return;
  isCoolTime = false;
  ShowGauge(false);
  SetButtonUsable(true);
}

void SkillCoolTime::SetFill(float fill) {
  fill_ = fill;
  if (gaugeImage != nullptr) gaugeImage->fillAmount = fill;
}

void SkillCoolTime::ShowGauge(bool shown) {
  if (gaugeImage != nullptr) gaugeImage->gameObject().SetActive(shown);
}

void SkillCoolTime::SetButtonUsable(bool usable) {
  if (skillButton != nullptr) skillButton->interactable = usable;
}

void SkillCoolTime::Register() { ComponentRegistry::Register<SkillCoolTime>("SkillCoolTime"); }

}  // namespace yorunagi
