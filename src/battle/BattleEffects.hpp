#pragma once

#include <string>

#include "foundation/GameUtility.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"
#include "services/BuildUpEffect.hpp"  // the build-up sparkle, shared with the item panel

namespace yorunagi {

// Small self-running presentation objects. The owner places one, calls its show operation
// and forgets it; it animates itself and goes back to the pool, hides or destroys itself.

// A damage number: jumps aside and fades; criticals are gold and grow.
class DamageText : public platform::ComponentOf<DamageText> {
 public:
  SCENE_REF(platform::Text, text);
  SCENE_OPTIONAL_OBJECT(rect);
  void ShowDamageText(bool isCritical, float offsetX);
  void HideDamageText();
};

// HP or SP given back: rises and fades.
class RecoveryText : public platform::ComponentOf<RecoveryText> {
 public:
  SCENE_REF(platform::Text, text);
  SCENE_OPTIONAL_OBJECT(rect);
  void ShowRecoveryText(bool isSpRecovery);
  void HideRecoveryText();
};

// Experience and soul gained from a defeat.
class ExpAndSoulText : public platform::ComponentOf<ExpAndSoulText> {
 public:
  SCENE_REF(platform::Text, text);
  void ShowExpAndSoulText(int exp, int soul);
  void HideExpAndCoinText();
  static std::string Compose(int exp, int soul);
};

// A dropped item falling out of the defeated enemy.
class DropItemEffect : public platform::ComponentOf<DropItemEffect> {
 public:
  SCENE_OBJECT(dropItem);
  void ShowDropItemEffect(float moveDistance);
  void EndDropItemEffect();
};

// Four soul pieces scattering from the defeated enemy.
class DropSoulEffect : public platform::ComponentOf<DropSoulEffect> {
 public:
  SCENE_OBJECT(dropSoul1);
  SCENE_OBJECT(dropSoul2);
  SCENE_OBJECT(dropSoul3);
  SCENE_OBJECT(dropSoul4);
  void ShowDropSoulEffect(float moveDistance);
  void EndDropSoulEffect();
};

// A recovery or power-up flourish that follows its target for a moment.
class SupportEffect : public platform::ComponentOf<SupportEffect> {
 public:
  SCENE_OPTIONAL_REF(platform::Animator, supportEffectAnimator);
  platform::GameObject* targetTrans = nullptr;
  float targetOffsetX = 0.0f;
  float targetOffsetY = 0.0f;
  bool isShow = false;

  void Awake() override;
  void LateUpdate(float deltaSeconds) override;
  void SetTarget(platform::GameObject* target, float offsetX, float offsetY);
  void ShowSupportEffect(const std::string& animeName);
  void HideRecoveryEffect();
};

// A puff of smoke on a defeat; its animation's last event removes it.
class SmokeEffect : public platform::ComponentOf<SmokeEffect> {
 public:
  void Awake() override;
  void HideSmoke();
};

// The picture a stage event shows rising and fading.
class EventEffect : public platform::ComponentOf<EventEffect> {
 public:
  SCENE_OBJECT(eventEffect);
  void ShowEventEffect();
  void EndEffect();
};

// The flash of a trap event.
class DamageEventEffect : public platform::ComponentOf<DamageEventEffect> {
 public:
  SCENE_OPTIONAL_REF(platform::Animator, damageEventAnimator);
  void Awake() override;
  void ShowDamageEventEffect();
};

// SoundEffect events of effect animations: the member name of a sound ("Recovery").
void HookSoundEvents(platform::Animator& animator);
// The sound of an event's enum argument (or int value); nullopt when it names none.
std::optional<GameUtility::SEType> SoundOfEvent(const platform::AnimationEvent& event);

void RegisterBattleEffects();

}  // namespace yorunagi
