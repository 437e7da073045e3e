#pragma once

#include <string>
#include <vector>

#include "foundation/BattleStatus.hpp"
#include "foundation/GameUtility.hpp"
#include "rules/EnemyStatus.hpp"

namespace yorunagi {

// The number rules of a fight. Single-precision arithmetic in the order the
// rules are written, half-to-even rounding, draws from the shared random source.
class BattleCalculator {
 public:
  using AttackElementType = GameUtility::AttackElementType;
  using ElementType = GameUtility::ElementType;
  using BattleState = BattleStatus::BattleState;
  using States = std::vector<BattleState>;

  static AttackElementType GetPlayerAttackElement(int characterNo);

  // lv takes no part in the player's damage; the battle passes 0.
  static int GetDamage(AttackElementType attackElement, int lv, int atk, int spiritAtk, const EnemyStatus& enemyStatus);
  static int GetSkillDamage(AttackElementType attackElement, ElementType element, bool defIgnore, int lv, int atk,
                            int spiritAtk, float damageRate, float skillUpRate, const EnemyStatus& enemyStatus);
  // No lower bound: the battle raises enemy hits to the enemy's level itself.
  static int GetEnemyAttackDamage(AttackElementType attackElement, int lv, int atk, int spiritAtk,
                                  const BattleStatus& playerStatus);
  static int GetEnemySkillDamage(AttackElementType attackElement, ElementType element, int lv, int atk, int spiritAtk,
                                 float damageRate, const BattleStatus& playerStatus);

  // Multiplier of a special enemy skill, 0 when it has none.
  static float GetSpecialDamageUp(int skillId, const States& states);
  static float GetRandomRate();

  static int GetBuffAtkValue(int originAtk, const States& states);
  static int GetBuffDefValue(int originDef, const States& states);
  static int GetBuffSpiritAtkValue(int originSpiritAtk, const States& states);
  static int GetBuffSpiritDefValue(int originSpiritDef, const States& states);
  static float GetPoisonDamageRate(const States& states);

  // A chance c succeeds when c >= r for r drawn from 1 to 100; every roll draws its own r.
  static bool CheckCritical(int criticalRate);
  static bool CheckPoison(int poisonValue, int rgPoison);
  static bool CheckBigPoison(int poisonValue, int rgPoison);
  static bool CheckParalysis(int paralysisValue, int rgParalysis);
  static bool CheckBigParalysis(int paralysisValue, int rgParalysis);

  // Support skills by skill number within the character (1 Samurai, 2 Ninja, 3 Monk).
  static bool CheckUseSupportSkill(int skillNo, int characterNo, int hp, int maxHp, const States& states);
  static std::string GetSupportSkillAnimeName(int skillNo, int characterNo);
  static float GetRecoveryValueFromSkill(int skillNo, int characterNo);
  // What a state skill does once used: it cures the ailments it waits for, or adds the buffs
  // it is refused while they are all held. Recovery skills and unknown numbers do neither.
  struct SupportSkillEffect {
    States cures;
    States buffs;
  };
  static SupportSkillEffect GetSupportSkillEffect(int skillNo, int characterNo);

  static bool CheckUseSupportSkillFromSamurai(int skillNo, int hp, int maxHp, const States& states);
  static bool CheckUseSupportSkillFromNinja(int skillNo, int hp, int maxHp, const States& states);
  static bool CheckUseSupportSkillFromMonk(int skillNo, int hp, int maxHp, const States& states);
  static std::string GetSupportSkillAnimeNameFromSamurai(int skillNo);
  static std::string GetSupportSkillAnimeNameFromNinja(int skillNo);
  static std::string GetSupportSkillAnimeNameFromMonk(int skillNo);
  static float GetRecoveryValueFromSamuraiSkill(int skillNo);
  static float GetRecoveryValueFromNinjaSkill(int skillNo);
  static float GetRecoveryValueFromMonkSkill(int skillNo);
};

}  // namespace yorunagi
