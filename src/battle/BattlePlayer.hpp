#pragma once

#include <cstdint>
#include <string>

#include "foundation/GameUtility.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/SpriteRenderer.hpp"

namespace yorunagi {

class BattlePartController;

// The player's character on the battlefield: waits, attacks on its own timer and plays the
// skill animations whose events deliver the hits to the battle controller.
class BattlePlayer : public platform::ComponentOf<BattlePlayer> {
 public:
  SCENE_OPTIONAL_REF(BattlePartController, battlePartController);
  SCENE_OPTIONAL_REF(platform::Animator, playerAnimator);
  SCENE_OPTIONAL_REF(platform::SpriteRenderer, playerSprite);
  float spriteBoundsSizeX = 0.0f;
  float spriteBoundsSizeY = 0.0f;
  std::string characterTypeName;
  float playerCountTime = 0.0f;
  SCENE_VALUE(float, playerAttackTime, 2.5f);
  bool isAttack = false;
  bool isSkill = false;

  void Awake() override;
  void Update(float deltaSeconds) override;

  void InitializeCharacter(int characterNo);
  void PlayWaitAnime();
  void PlayAttackAnime();
  void PlaySkillAnime(int no, bool isCutin);
  void PlayDownAnime();
  void SetAnimatorSpeed(float speed);
  void SetAttackSpeed(float speed) { playerAttackTime = speed; }
  // Animation speed outside hit stops (the battle speed toggle).
  void SetBaseSpeed(float speed);
  // A hit taken shows: the picture blinks red and settles.
  void Flash();

  // Animation events.
  void PlayerAttackHit();
  void PlayerSkillHit(int skillIndexNo);
  void AttackAnimeEnd();
  void SkillAnimeEnd();
  void SoundEffect(GameUtility::SEType seType);

  // Advances the attack loop by a span of game time (Update's work).
  void Tick(float deltaSeconds);

  static void Register();

 private:
  void Play(const std::string& suffix);
  void MeasurePicture();
  void LossOrDefeatCheck();
  float baseSpeed_ = 1.0f;
  bool hitStopped_ = false;
  std::uint64_t flash_ = 0;
};

}  // namespace yorunagi
