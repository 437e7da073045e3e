#pragma once

#include <string>
#include <vector>

#include "foundation/GameUtility.hpp"
#include "platform/core/Math.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/SpriteRenderer.hpp"

namespace yorunagi {

class BattlePartController;

// Skills and items as the enums spell them ("Skill3_Flame", "Item007_Katana_Kurogane") or by number.
void ReadSceneValue(platform::SceneFields& fields, const char* key, GameUtility::EnemySkillType& skill);
void ReadSceneValue(platform::SceneFields& fields, const char* key, std::vector<GameUtility::EnemySkillType>& skills);
void ReadSceneValue(platform::SceneFields& fields, const char* key, std::vector<GameUtility::ItemIdName>& items);

// An enemy of a battle wave: its statistics from the enemy table and its state in the fight.
// The picture (SpriteRenderer) and the animator sit on the object or on a child ("Body"), so
// the entry move of the object and the animation offsets do not fight each other.
class EnemyBase : public platform::Component {
 public:
  using SceneSelf = EnemyBase;
  enum AttackType : int { Attack = 1, Skill = 2, SpecialSkill = 3 };
  using AttackElementType = GameUtility::AttackElementType;
  using ElementType = GameUtility::ElementType;
  using EnemySkillType = GameUtility::EnemySkillType;

  platform::SpriteRenderer* enemySprite = nullptr;
  platform::Animator* enemyAnimator = nullptr;
  SCENE_VALUE(std::vector<int>, attackPatterns);
  SCENE_VALUE(std::vector<EnemySkillType>, skillList);
  SCENE_VALUE(EnemySkillType, specialSkill, EnemySkillType::Skill1_SplashClaw);
  SCENE_VALUE(platform::Vector3, battlePosition);
  float enemyWaitCountTime = 0.0f;
  SCENE_VALUE(float, enemyAttackTime, 0.8f);
  BattlePartController* battlePartController = nullptr;
  int patternCount = 0;
  int useSkillId = 0;
  int poisonValue = 0;
  int bigPoisonValue = 0;
  int paralysisValue = 0;
  int bigParalysisValue = 0;
  float spriteBoundsSizeX = 0.0f;
  float spriteBoundsSizeY = 0.0f;
  bool isActive = false;
  bool isHitStop = false;
  bool isAttack = false;
  bool isSkill = false;
  bool isSubSkill = false;
  bool isDefeat = false;

  SCENE_VALUE(int, Id, 0);
  std::string LocalizeNameKey;
  int Lv = 0;
  int Hp = 0;
  int MaxHp = 0;
  int Atk = 0;
  int Def = 0;
  int SpiritAtk = 0;
  int SpiritDef = 0;
  int RgFire = 0;
  int RgThunder = 0;
  int RgWater = 0;
  AttackElementType AttackElement = AttackElementType::Power;
  AttackElementType SkillAttackElement = AttackElementType::Power;
  ElementType SkillElement = ElementType::None;
  int Soul = 0;
  int Exp = 0;

  // Once per wave, before any fight: stats from the table, invisible at the battle position.
  void InitializeData();
  void KeepAboveSkillPanel();
  // Start of its fight: becomes active and slides in while fading in.
  void FadeInEnemy();
  void StartHitStop();
  void HitStopEnd();
  // Animation speed outside hit stops (the battle speed toggle).
  void SetBaseSpeed(float speed);

  virtual void EnemyAttackHit() {}
  virtual void EnemySkillHit(int index) { (void)index; }
  virtual void EnemyAttackEnd() {}
  virtual void Damage(int damageValue) { (void)damageValue; }
  virtual void Defeat() {}
  virtual void CreateDropSoulEffect() {}

  void CreateDropItemEffect(int rareLv);
  // World point above the picture's left edge where numbers and drops appear.
  platform::Vector3 EffectPoint() const;
  bool HasAnimationState(const std::string& state) const;
  void PlayAnimation(const std::string& state);

 protected:
  void FindPicture();
  void SetAlpha(float alpha);
  float baseSpeed_ = 1.0f;
};

// The drop roll's data, set per enemy in its template.
class EnemyDropData : public platform::ComponentOf<EnemyDropData> {
 public:
  using ItemIdName = GameUtility::ItemIdName;

  SCENE_VALUE(int, itemDropRate, 35);
  SCENE_VALUE(std::vector<int>, dropWeightTableForSamurai);
  SCENE_VALUE(std::vector<ItemIdName>, dropItemIdTableForSamurai);
  SCENE_VALUE(std::vector<int>, dropWeightTableForNinja);
  SCENE_VALUE(std::vector<ItemIdName>, dropItemIdTableForNinja);
  SCENE_VALUE(std::vector<int>, dropWeightTableForMonk);
  SCENE_VALUE(std::vector<ItemIdName>, dropItemIdTableForMonk);

  // The drop list of a character (1 Samurai, 2 Ninja, 3 Monk); nullptr outside 1..3.
  const std::vector<int>* WeightTable(int characterNo) const;
  const std::vector<ItemIdName>* ItemIdTable(int characterNo) const;
};

// The enemy that fights: attack loop, reaction to hits, defeat and the drop roll.
class Enemy : public platform::ComponentOf<Enemy, EnemyBase> {
 public:
  EnemyDropData* enemyDropData = nullptr;

  void Awake() override;
  void Update(float deltaSeconds) override;

  void EnemyAttack();
  void EnemyAttackHit() override;
  void EnemySkillHit(int index) override;
  void EnemyAttackEnd() override;
  void Damage(int damageValue) override;
  void Defeat() override;
  void CreateDropSoulEffect() override;
  void SoundEffect(GameUtility::SEType seType);

  static void Register();

 private:
  void ApplySkillRow(EnemySkillType skill);
  void DropRoll();
  int DrawDropItemId() const;
  void HookAnimationEvents();
  void Flash();
  bool hooked_ = false;
};

}  // namespace yorunagi
