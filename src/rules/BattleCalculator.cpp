/*
 * Holds the battle arithmetic: damage in both directions, buffed statistics, chance rolls, and the
 * rules of the support skills. A hit goes from raw damage (factor times attack over defence)
 * through the skill's rate and elemental resistance, where it has them, to a random rate, and is
 * rounded to an integer at each step. Support skills are rows in one table per character; the
 * public lookups find a row and read its condition, animation name, recovery or states from it.
 * The methods keep no state between calls, apart from drawing on the shared random source.
 */
#include "rules/BattleCalculator.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/core/RandomSource.hpp"
#include "rules/Rounding.hpp"

namespace yorunagi {
namespace {

using BattleState = BattleStatus::BattleState;
using States = BattleCalculator::States;

// GetRandomRate takes its index range from the array's size, so the list can change length without
// touching it.
constexpr std::array<float, 5> kRandomRates{0.8f, 0.9f, 1.0f, 1.1f, 1.2f};
constexpr int kSamidaregiriSkill = 64;  // EnemySkillType::Skill65_Samidaregiri

// The damage steps round here one after another, so merging or reordering them can shift a result
// by a point.
int Round(float value) { return Rounding::RoundHalfToEven(value); }

// Rates come from data tables; an absurd one saturates instead of overflowing.
int SaturatedSum(long long a, long long b) {
  // The sum of two ints always fits in a long long, so the clamp sees the true value before it is
  // narrowed.
  return static_cast<int>(std::clamp(a + b, static_cast<long long>(std::numeric_limits<int>::min()),
                                     static_cast<long long>(std::numeric_limits<int>::max())));
}

bool Holds(const States& states, BattleState state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

bool HoldsAny(const States& states, const States& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&states](BattleState s) { return Holds(states, s); });
}

// True for an empty wanted list, whereas HoldsAny is false for one.
bool HoldsAll(const States& states, const std::vector<BattleState>& wanted) {
  return std::all_of(wanted.begin(), wanted.end(), [&states](BattleState s) { return Holds(states, s); });
}

// Buff points of the low, middle and high state of one statistic; all three add up.
int BuffPoints(const States& states, BattleState low, BattleState middle, BattleState high) {
  // Each state counts once however often it is listed, so the result lies between 0 and 90.
  return (Holds(states, low) ? 20 : 0) + (Holds(states, middle) ? 30 : 0) + (Holds(states, high) ? 40 : 0);
}

// Points are percent of the original value: the low and middle states make 50 points, which turn
// 40 into 60.
int Buffed(int origin, int points) {
  if (points == 0) return origin;
  return SaturatedSum(origin, Round(static_cast<float>(points) / 100.0f * static_cast<float>(origin)));
}

// Defences in the data are at least 1; anything lower counts as 1.
int AtLeastOne(int value) { return std::max(value, 1); }

// Defence-ignoring hits divide by a fifth of the defence (integer division), at least 1.
int IgnoredDefence(int defence) { return defence >= 5 ? defence / 5 : 1; }

// Divides by the defence as given, so callers must pass at least 1; they do so through AtLeastOne,
// and IgnoredDefence keeps to it.
int RawDamage(BattleCalculator::AttackElementType attackElement, float factor, int atk, int spiritAtk, int def,
              int spiritDef) {
  switch (attackElement) {
    case BattleCalculator::AttackElementType::Power:
      return Round(factor * static_cast<float>(atk) / static_cast<float>(def));
    case BattleCalculator::AttackElementType::Spirit:
      return Round(factor * static_cast<float>(spiritAtk) / static_cast<float>(spiritDef));
  }
  // An attack element other than the two above does a flat 1 before the rates.
  return 1;
}

// Resistance is a percentage taken off the damage: 30 turns 200 into 140. A negative one adds
// damage, so -50 turns 200 into 300. An element without a resistance leaves the damage alone.
int Resisted(BattleCalculator::ElementType element, int damage, int rgFire, int rgThunder, int rgWater) {
  int resistance = 0;
  switch (element) {
    case BattleCalculator::ElementType::Fire: resistance = rgFire; break;
    case BattleCalculator::ElementType::Thunder: resistance = rgThunder; break;
    case BattleCalculator::ElementType::Water: resistance = rgWater; break;
    default: return damage;
  }
  const int resisted = Round(static_cast<float>(resistance) / 100.0f * static_cast<float>(damage));
  // Widened before the sign is flipped, because the lowest int has no positive counterpart.
  return SaturatedSum(damage, -static_cast<long long>(resisted));
}

// Passes when the draw from 1 to 100 is not above chance, so 30 passes on draws up to 30. At 0 or
// below it cannot pass, and from 100 up it cannot fail.
bool Roll(int chance) { return chance >= platform::RandomSource::Shared().Range(1, 100); }

// Resistance is subtracted from the chance in points: 40 against 15 leaves 25. When nothing is
// left no random number is drawn, so the shared sequence does not advance.
bool AilmentRoll(int value, int resistance) {
  const int chance = value - resistance;
  return chance > 0 && Roll(chance);
}

// One support skill of one character.
struct SupportSkill {
  // The kind sets both when a skill may be used and what GetSupportSkillEffect reports: nothing
  // for Hurt, ailments to cure for the next three, buffs to add for LacksAnyOf.
  enum class Usable { Hurt, Poisoned, Paralysed, Ailing, LacksAnyOf };
  int skillNo;
  Usable usable;
  std::vector<BattleState> buffs;  // for LacksAnyOf: usable unless all of them are held
  const char* animeName;
  float recovery;
};

using U = SupportSkill::Usable;
using BS = BattleState;

const std::vector<SupportSkill> kSamuraiSkills = {
    {8, U::Hurt, {}, "Recovery1", 0.3f},
    {9, U::Hurt, {}, "Recovery2", 0.5f},
    {10, U::Hurt, {}, "Recovery2", 0.5f},
    {11, U::Poisoned, {}, "Recovery3", 0.0f},
    {12, U::Paralysed, {}, "Recovery4", 0.0f},
    {13, U::LacksAnyOf, {BS::MiddleAtkUp}, "PowerUp1", 0.0f},
    {14, U::LacksAnyOf, {BS::Meikyo}, "PowerUp2", 0.0f},
    {15, U::LacksAnyOf, {BS::LowDefUp, BS::LowSpiritDefUp}, "PowerUp3", 0.0f},
};

const std::vector<SupportSkill> kNinjaSkills = {
    {10, U::Hurt, {}, "Recovery1", 0.3f},
    {11, U::Hurt, {}, "Recovery2", 0.5f},
    {12, U::Hurt, {}, "Recovery2", 0.5f},
    {13, U::Poisoned, {}, "Recovery3", 0.0f},
    {14, U::Paralysed, {}, "Recovery4", 0.0f},
    {15, U::LacksAnyOf, {BS::LowAtkUp, BS::LowSpiritAtkUp, BS::LowDefUp, BS::LowSpiritDefUp}, "PowerUp1", 0.0f},
};

// The only table with an Ailing row, which cures poison and paralysis together.
const std::vector<SupportSkill> kMonkSkills = {
    {7, U::Hurt, {}, "Recovery1", 0.3f},
    {8, U::Hurt, {}, "Recovery2", 0.5f},
    {9, U::Hurt, {}, "Recovery5", 0.7f},
    {10, U::Hurt, {}, "Recovery2", 0.5f},
    {11, U::Poisoned, {}, "Recovery3", 0.0f},
    {12, U::Paralysed, {}, "Recovery4", 0.0f},
    {13, U::Ailing, {}, "Recovery6", 0.0f},
    {14, U::LacksAnyOf, {BS::MiddleDefUp, BS::MiddleSpiritDefUp}, "PowerUp3", 0.0f},
    {15, U::LacksAnyOf, {BS::HighSpiritAtkUp}, "PowerUp1", 0.0f},
};

// The result points into a table that lives as long as the program, so callers may keep it. A
// number that is not listed gives nullptr, which the helpers below accept.
const SupportSkill* FindSupportSkill(const std::vector<SupportSkill>& skills, int skillNo) {
  for (const SupportSkill& skill : skills) {
    if (skill.skillNo == skillNo) return &skill;
  }
  return nullptr;
}

// Another character number gives nullptr; the public lookups then answer usable, no animation, no
// recovery and no effect.
const std::vector<SupportSkill>* SkillsOf(int characterNo) {
  switch (characterNo) {
    case 1: return &kSamuraiSkills;
    case 2: return &kNinjaSkills;
    case 3: return &kMonkSkills;
    default: return nullptr;
  }
}

// The ailments a curing skill waits for (and takes away).
const States& AilmentsOf(U usable) {
  // Static because the function returns references to these lists.
  static const States none;
  static const States poison = {BS::Poison, BS::BigPoison};
  static const States paralysis = {BS::Paralysis, BS::BigParalysis};
  static const States both = {BS::Poison, BS::BigPoison, BS::Paralysis, BS::BigParalysis};
  switch (usable) {
    case U::Poisoned: return poison;
    case U::Paralysed: return paralysis;
    case U::Ailing: return both;
    default: return none;
  }
}

bool IsUsable(const SupportSkill* skill, int hp, int maxHp, const States& states) {
  // A skill that is not in the table has no condition here and counts as usable.
  if (!skill) return true;
  switch (skill->usable) {
    case U::Hurt: return hp < maxHp;
    case U::Poisoned:
    case U::Paralysed:
    case U::Ailing: return HoldsAny(states, AilmentsOf(skill->usable));
    // Holding some of the buffs is not enough to block the skill: samurai skill 15 stays usable
    // with LowDefUp alone and is refused once LowSpiritDefUp is held too.
    case U::LacksAnyOf: return !HoldsAll(states, skill->buffs);
  }
  return true;
}

std::string AnimeName(const SupportSkill* skill) { return skill ? skill->animeName : ""; }
float Recovery(const SupportSkill* skill) { return skill ? skill->recovery : 0.0f; }

}  // namespace

// Character 3 is also the one SkillsOf gives the monk's table.
BattleCalculator::AttackElementType BattleCalculator::GetPlayerAttackElement(int characterNo) {
  return characterNo == 3 ? AttackElementType::Spirit : AttackElementType::Power;
}

// With attack 100 against defence 10 the raw damage is 1.2 * 100 / 10 = 12, and a random rate of
// 0.8 makes it 10. The result is at least 1. The level is not used, and the attack values are
// taken as passed, without buffs being added.
int BattleCalculator::GetDamage(AttackElementType attackElement, int /*lv*/, int atk, int spiritAtk,
                                const EnemyStatus& enemyStatus) {
  const int def = AtLeastOne(enemyStatus.enemyDef);
  const int spiritDef = AtLeastOne(enemyStatus.enemySpiritDef);
  const int raw = RawDamage(attackElement, 1.2f, atk, spiritAtk, def, spiritDef);
  return std::max(Round(static_cast<float>(raw) * GetRandomRate()), 1);
}

// Attack 100 against defence 50 gives 2 * 100 / 50 = 4, but with defIgnore the defence is 10 and
// the raw damage 20. A damageRate of 1.5 makes 30, a skillUpRate of 2 adds 60 for 90, a matching
// resistance of 20 leaves 72, and a random rate of 0.9 ends at 65.
int BattleCalculator::GetSkillDamage(AttackElementType attackElement, ElementType element, bool defIgnore, int /*lv*/,
                                     int atk, int spiritAtk, float damageRate, float skillUpRate,
                                     const EnemyStatus& enemyStatus) {
  int def = AtLeastOne(enemyStatus.enemyDef);
  int spiritDef = AtLeastOne(enemyStatus.enemySpiritDef);
  if (defIgnore) {
    def = IgnoredDefence(def);
    spiritDef = IgnoredDefence(spiritDef);
  }
  const int raw = RawDamage(attackElement, 2.0f, atk, spiritAtk, def, spiritDef);
  int damage = Round(static_cast<float>(raw) * damageRate);
  // The rate is added on top of the damage, so 1.0 doubles it; zero or less changes nothing.
  if (skillUpRate > 0.0f) damage = SaturatedSum(damage, Round(static_cast<float>(damage) * skillUpRate));
  damage = Resisted(element, damage, enemyStatus.rgFire, enemyStatus.rgThunder, enemyStatus.rgWater);
  // The floor comes last, so even full resistance leaves 1 point.
  return std::max(Round(GetRandomRate() * static_cast<float>(damage)), 1);
}

// Here the defender's buffs are applied inside, so playerStatus must carry the unbuffed defences.
// The level scales the hit by 0.3 per level: level 10, attack 50 and defence 30 give 3 * 50 / 30 =
// 5 before the random rate. Unlike the player's hits there is no floor, so a weak hit can come out
// as 0.
int BattleCalculator::GetEnemyAttackDamage(AttackElementType attackElement, int lv, int atk, int spiritAtk,
                                           const BattleStatus& playerStatus) {
  const int def = AtLeastOne(GetBuffDefValue(playerStatus.playerDef, playerStatus.battleStates));
  const int spiritDef = AtLeastOne(GetBuffSpiritDefValue(playerStatus.playerSpiritDef, playerStatus.battleStates));
  const float factor = static_cast<float>(lv) * 0.25f * 1.2f;
  const int raw = RawDamage(attackElement, factor, atk, spiritAtk, def, spiritDef);
  return Round(static_cast<float>(raw) * GetRandomRate());
}

int BattleCalculator::GetEnemySkillDamage(AttackElementType attackElement, ElementType element, int lv, int atk,
                                          int spiritAtk, float damageRate, const BattleStatus& playerStatus) {
  const int def = AtLeastOne(GetBuffDefValue(playerStatus.playerDef, playerStatus.battleStates));
  const int spiritDef = AtLeastOne(GetBuffSpiritDefValue(playerStatus.playerSpiritDef, playerStatus.battleStates));
  // Comes to 0.5 per level, against 0.3 for the plain attack.
  const float factor = static_cast<float>(lv) * 0.25f * 2.0f;
  const int raw = RawDamage(attackElement, factor, atk, spiritAtk, def, spiritDef);
  int damage = Round(static_cast<float>(raw) * damageRate);
  damage = Resisted(element, damage, playerStatus.rgFire, playerStatus.rgThunder, playerStatus.rgWater);
  return Round(GetRandomRate() * static_cast<float>(damage));
}

float BattleCalculator::GetSpecialDamageUp(int skillId, const States& states) {
  // A low, middle or high defence buff in states each cancels the bonus; spirit defence buffs do
  // not.
  if (skillId == kSamidaregiriSkill && !HoldsAny(states, {BS::LowDefUp, BS::MiddleDefUp, BS::HighDefUp})) return 2.0f;
  return 0.0f;
}

float BattleCalculator::GetRandomRate() {
  const int index = platform::RandomSource::Shared().Range(0, static_cast<int>(kRandomRates.size()) - 1);
  return kRandomRates[static_cast<std::size_t>(index)];
}

int BattleCalculator::GetBuffAtkValue(int originAtk, const States& states) {
  return Buffed(originAtk, BuffPoints(states, BS::LowAtkUp, BS::MiddleAtkUp, BS::HighAtkUp));
}

int BattleCalculator::GetBuffDefValue(int originDef, const States& states) {
  return Buffed(originDef, BuffPoints(states, BS::LowDefUp, BS::MiddleDefUp, BS::HighDefUp));
}

int BattleCalculator::GetBuffSpiritAtkValue(int originSpiritAtk, const States& states) {
  return Buffed(originSpiritAtk, BuffPoints(states, BS::LowSpiritAtkUp, BS::MiddleSpiritAtkUp, BS::HighSpiritAtkUp));
}

int BattleCalculator::GetBuffSpiritDefValue(int originSpiritDef, const States& states) {
  return Buffed(originSpiritDef, BuffPoints(states, BS::LowSpiritDefUp, BS::MiddleSpiritDefUp, BS::HighSpiritDefUp));
}

float BattleCalculator::GetPoisonDamageRate(const States& states) {
  // The stronger poison is tested first, so holding both gives 1.5 and the rates do not combine.
  if (Holds(states, BS::BigPoison)) return 1.5f;
  if (Holds(states, BS::Poison)) return 1.25f;
  return 1.0f;
}

// Uses the rate directly; the ailment checks below subtract a resistance first.
bool BattleCalculator::CheckCritical(int criticalRate) { return Roll(criticalRate); }
bool BattleCalculator::CheckPoison(int poisonValue, int rgPoison) { return AilmentRoll(poisonValue, rgPoison); }
// Rolls exactly as CheckPoison does, so any difference in odds has to come from the value passed
// in.
bool BattleCalculator::CheckBigPoison(int poisonValue, int rgPoison) { return AilmentRoll(poisonValue, rgPoison); }
bool BattleCalculator::CheckParalysis(int paralysisValue, int rgParalysis) {
  return AilmentRoll(paralysisValue, rgParalysis);
}
bool BattleCalculator::CheckBigParalysis(int paralysisValue, int rgParalysis) {
  return AilmentRoll(paralysisValue, rgParalysis);
}

bool BattleCalculator::CheckUseSupportSkill(int skillNo, int characterNo, int hp, int maxHp, const States& states) {
  const auto* skills = SkillsOf(characterNo);
  return !skills || IsUsable(FindSupportSkill(*skills, skillNo), hp, maxHp, states);
}

std::string BattleCalculator::GetSupportSkillAnimeName(int skillNo, int characterNo) {
  const auto* skills = SkillsOf(characterNo);
  return skills ? AnimeName(FindSupportSkill(*skills, skillNo)) : "";
}

// Also 0 for curing and buffing skills, so a zero does not mean that the skill is unknown.
float BattleCalculator::GetRecoveryValueFromSkill(int skillNo, int characterNo) {
  const auto* skills = SkillsOf(characterNo);
  return skills ? Recovery(FindSupportSkill(*skills, skillNo)) : 0.0f;
}

// The first list holds states to take away, the second states to add. A curing skill names its
// whole group, such as Poison and BigPoison, whichever of them is held. Recovery skills return
// both lists empty; their amount comes from GetRecoveryValueFromSkill.
BattleCalculator::SupportSkillEffect BattleCalculator::GetSupportSkillEffect(int skillNo, int characterNo) {
  const auto* skills = SkillsOf(characterNo);
  const SupportSkill* skill = skills ? FindSupportSkill(*skills, skillNo) : nullptr;
  if (!skill || skill->usable == U::Hurt) return {};
  if (skill->usable == U::LacksAnyOf) return {{}, skill->buffs};
  return {AilmentsOf(skill->usable), {}};
}

// The methods from here on read one fixed table instead of choosing it by character number, and
// treat unlisted skills as the general versions do.
bool BattleCalculator::CheckUseSupportSkillFromSamurai(int skillNo, int hp, int maxHp, const States& states) {
  return IsUsable(FindSupportSkill(kSamuraiSkills, skillNo), hp, maxHp, states);
}
bool BattleCalculator::CheckUseSupportSkillFromNinja(int skillNo, int hp, int maxHp, const States& states) {
  return IsUsable(FindSupportSkill(kNinjaSkills, skillNo), hp, maxHp, states);
}
bool BattleCalculator::CheckUseSupportSkillFromMonk(int skillNo, int hp, int maxHp, const States& states) {
  return IsUsable(FindSupportSkill(kMonkSkills, skillNo), hp, maxHp, states);
}
std::string BattleCalculator::GetSupportSkillAnimeNameFromSamurai(int skillNo) {
  return AnimeName(FindSupportSkill(kSamuraiSkills, skillNo));
}
std::string BattleCalculator::GetSupportSkillAnimeNameFromNinja(int skillNo) {
  return AnimeName(FindSupportSkill(kNinjaSkills, skillNo));
}
std::string BattleCalculator::GetSupportSkillAnimeNameFromMonk(int skillNo) {
  return AnimeName(FindSupportSkill(kMonkSkills, skillNo));
}
float BattleCalculator::GetRecoveryValueFromSamuraiSkill(int skillNo) {
  return Recovery(FindSupportSkill(kSamuraiSkills, skillNo));
}
float BattleCalculator::GetRecoveryValueFromNinjaSkill(int skillNo) {
  return Recovery(FindSupportSkill(kNinjaSkills, skillNo));
}
float BattleCalculator::GetRecoveryValueFromMonkSkill(int skillNo) {
  return Recovery(FindSupportSkill(kMonkSkills, skillNo));
}

}  // namespace yorunagi
