/*
 * Runs the player's side of a fight. A timer counts up while neither side is using a skill, an
 * attack starts once it passes the limit, and animation events send the hits and the end of the
 * action to the battle controller. Skills come in through PlaySkillAnime and may cut into a
 * running attack. isAttack and isSkill hold the timer until an end method clears them and checks
 * the outcome. InitializeCharacter has to run before animations are played, because state names
 * are built from characterTypeName.
 */
#include "battle/BattlePlayer.hpp"

#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

void BattlePlayer::Awake() {
  if (playerAnimator == nullptr) playerAnimator = gameObject().GetComponentInChildren<Animator>(true);
  if (playerSprite == nullptr) playerSprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
  MeasurePicture();
  // Without an animator no events arrive; PlayAttackAnime then delivers the hit and the end
  // itself.
  if (playerAnimator == nullptr) return;
  playerAnimator->On("PlayerAttackHit", [this](const AnimationEvent&) { PlayerAttackHit(); });
  playerAnimator->On("PlayerSkillHit", [this](const AnimationEvent& e) { PlayerSkillHit(e.intValue); });
  playerAnimator->On("AttackAnimeEnd", [this](const AnimationEvent&) { AttackAnimeEnd(); });
  playerAnimator->On("SkillAnimeEnd", [this](const AnimationEvent&) { SkillAnimeEnd(); });
  playerAnimator->On("BattleHitStop", [this](const AnimationEvent& e) {
    if (battlePartController != nullptr) battlePartController->BattleHitStop(e.floatValue);
  });
  playerAnimator->On("SoundEffect", [this](const AnimationEvent& e) {
    if (auto se = SoundOfEvent(e)) SoundEffect(*se);
  });
}

void BattlePlayer::MeasurePicture() {
  if (playerSprite == nullptr) return;
  const Vector2 size = playerSprite->WorldSize();
  const Vector3 scale = playerSprite->transform().lossyScale();
  // A sprite 2.0 wide at scale 1.5 is stored as 3.0. InitializeCharacter measures again, since a
  // new picture can have another size.
  spriteBoundsSizeX = size.x * scale.x;
  spriteBoundsSizeY = size.y * scale.y;
}

void BattlePlayer::InitializeCharacter(int characterNo) {
  characterTypeName = GameUtility::GetCharacterName(characterNo);
  if (playerSprite != nullptr && !characterTypeName.empty()) playerSprite->SetSprite("Characters/" + characterTypeName);
  MeasurePicture();
  if (playerAnimator != nullptr && !characterTypeName.empty())
    playerAnimator->SetAnimationSet("BattleAnimations/" + characterTypeName + "_BattleAnimations");
}

void BattlePlayer::Update(float deltaSeconds) {
  // At a factor of 2 the default wait of 2.5 game seconds passes in 1.25 real seconds.
  const float factor = battlePartController != nullptr ? battlePartController->SpeedFactor() : 1.0f;
  Tick(deltaSeconds * factor);
}

void BattlePlayer::Tick(float deltaSeconds) {
  // An animation that ended without its end event must not freeze the fight.
  if ((isAttack || isSkill) && playerAnimator != nullptr && !hitStopped_ && playerAnimator->IsFinished()) {
    // The skill is tested first: isAttack may still be set under it, and AttackAnimeEnd does
    // nothing while isSkill is true.
    if (isSkill) {
      SkillAnimeEnd();
    } else {
      AttackAnimeEnd();
    }
    return;
  }
  if (isAttack || isSkill || battlePartController == nullptr) return;
  if (!battlePartController->isBattle) return;
  EnemyBase* target = battlePartController->Target();
  // The timer pauses during the target's skill but keeps the time it has gathered.
  if (target != nullptr && target->isSkill) return;
  playerCountTime += deltaSeconds;
  if (playerCountTime > playerAttackTime) PlayAttackAnime();
}

void BattlePlayer::Play(const std::string& suffix) {
  if (playerAnimator != nullptr) playerAnimator->Play(characterTypeName + suffix);
}

void BattlePlayer::PlayWaitAnime() { Play("_Wait"); }

void BattlePlayer::PlayAttackAnime() {
  isAttack = true;
  const std::string state = characterTypeName + "_Attack";
  if (playerAnimator != nullptr && playerAnimator->Play(state)) return;
  // Without the animation the blow still lands.
  PlayerAttackHit();
  // Has to follow the hit, because the end resets the timer and checks whether the enemy fell.
  AttackAnimeEnd();
}

void BattlePlayer::PlaySkillAnime(int no, bool isCutin) {
  isSkill = true;
  if (battlePartController != nullptr) {
    battlePartController->ShowPlayerSkillName(no);
    if (isCutin) battlePartController->ShowPlayerCutin();
  }
  const std::string state = characterTypeName + "_AttackSkill" + std::to_string(no);
  if (playerAnimator != nullptr && playerAnimator->Play(state)) return;
  // With no animation to send the end event, the skill closes here so isSkill cannot stay set and
  // block the attack timer.
  SkillAnimeEnd();
}

void BattlePlayer::PlayDownAnime() { Play("_Down"); }

void BattlePlayer::SetAnimatorSpeed(float speed) {
  // Remembered so that Tick does not take a halted animation for a finished one. Other speeds
  // scale the base: 0.5 on a base of 2 plays at 1.
  hitStopped_ = speed <= 0.0f;
  if (playerAnimator != nullptr) playerAnimator->SetSpeed(speed * baseSpeed_);
}

void BattlePlayer::SetBaseSpeed(float speed) {
  baseSpeed_ = speed;
  // During a hit stop the value is only stored; the next SetAnimatorSpeed above zero applies it.
  if (playerAnimator != nullptr && !hitStopped_) playerAnimator->SetSpeed(speed);
}

void BattlePlayer::Flash() {
  if (playerSprite == nullptr) return;
  SpriteRenderer& sprite = *playerSprite;
  sprite.color = Color{1.0f, 0.45f, 0.45f, sprite.color.a};
  // Stops the previous blink so that two tweens do not write the same colour.
  Tweens::Kill(flash_);
  Sequence settle;
  settle.Append(Tweens::Float(
      sprite.gameObject(), [&sprite](GameObject&) { return sprite.color.g; },
      [&sprite](GameObject&, float v) { sprite.color.g = sprite.color.b = v; }, 1.0f, 0.2f));
  flash_ = Tweens::Play(std::move(settle), *this);
}

void BattlePlayer::PlayerAttackHit() {
  if (battlePartController != nullptr) battlePartController->ShowEnemyDamage(0);
}

void BattlePlayer::PlayerSkillHit(int skillIndexNo) {
  if (battlePartController != nullptr && isSkill) battlePartController->ShowEnemyDamage(skillIndexNo);
}

void BattlePlayer::AttackAnimeEnd() {
  // A late end event from an attack that a skill interrupted must not end the skill.
  if (isSkill) return;
  playerCountTime = 0.0f;
  isAttack = false;
  LossOrDefeatCheck();
}

void BattlePlayer::SkillAnimeEnd() {
  playerCountTime = 0.0f;
  // Cleared too, since the skill may have started in mid-attack and that attack will not finish by
  // itself.
  isAttack = false;
  isSkill = false;
  if (battlePartController != nullptr) {
    battlePartController->HidePlayerSkillName();
    battlePartController->HidePlayerCutin();
    battlePartController->RestartSkillCoolTime();
  }
  LossOrDefeatCheck();
}

void BattlePlayer::LossOrDefeatCheck() {
  if (battlePartController == nullptr) return;
  if (battlePartController->isPlayerLose) {
    battlePartController->CheckPlayerLose();
    // A beaten player does not go back to the waiting animation.
    return;
  }
  battlePartController->CheckEnemyDefeat();
  PlayWaitAnime();
}

void BattlePlayer::SoundEffect(GameUtility::SEType seType) { GameUtility::RequestSE(seType); }

void BattlePlayer::Register() { ComponentRegistry::Register<BattlePlayer>("BattlePlayer"); }

}  // namespace yorunagi
