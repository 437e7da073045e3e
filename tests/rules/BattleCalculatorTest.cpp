/*
 * Pins down the battle formulas with numbers worked out by hand. A test queues fixed draws on the
 * shared random source, calls a static BattleCalculator function and compares the result; queued
 * draws are used up in call order, so they must be queued before the call that needs them. Player
 * hits, enemy hits, buffs, chance rolls and support skills are covered in turn. Two tests use
 * seeded random numbers instead, to check distribution and certainty over many rolls.
 */
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "platform/core/RandomSource.hpp"
#include "rules/BattleCalculator.hpp"

namespace yorunagi {
namespace {

using BS = BattleStatus::BattleState;
constexpr auto kPower = BattleCalculator::AttackElementType::Power;
constexpr auto kSpirit = BattleCalculator::AttackElementType::Spirit;
constexpr auto kNoElement = BattleCalculator::ElementType::None;
constexpr auto kWater = BattleCalculator::ElementType::Water;
constexpr auto kFire = BattleCalculator::ElementType::Fire;

// Draw index 2 of the random rate table is 1.0: the damage before the spread.
constexpr int kRateOne = 2;

// The calculator draws from the process-wide random source, so the fixture controls that object.
// Seeding makes the statistical tests repeatable, and clearing the queue stops leftover draws from
// reaching the next test.
class BattleCalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { random().Seed(1234); }
  void TearDown() override { random().ClearFixedDraws(); }
  static platform::RandomSource& random() { return platform::RandomSource::Shared(); }
  // Queues raw draws, not rates. For the damage spread a draw is an index from 0 to 4, while for
  // chance rolls it is a number from 1 to 100.
  static void Draws(std::initializer_list<int> draws) { random().QueueFixedDraws(draws); }

  // Fields not named here keep their defaults. The resistances are percentages, and 0 lets the
  // full hit through.
  static EnemyStatus Enemy(int def, int spiritDef, int rgWater = 0, int rgFire = 0) {
    EnemyStatus enemy;
    enemy.enemyDef = def;
    enemy.enemySpiritDef = spiritDef;
    enemy.rgWater = rgWater;
    enemy.rgFire = rgFire;
    return enemy;
  }
};

// Character 3 is the single spirit attacker here; the unknown number 0 falls back to power.
TEST_F(BattleCalculatorTest, PlayerAttackElementIsSpiritOnlyForTheMonk) {
  EXPECT_EQ(BattleCalculator::GetPlayerAttackElement(1), kPower);
  EXPECT_EQ(BattleCalculator::GetPlayerAttackElement(2), kPower);
  EXPECT_EQ(BattleCalculator::GetPlayerAttackElement(3), kSpirit);
  EXPECT_EQ(BattleCalculator::GetPlayerAttackElement(0), kPower);
}

TEST_F(BattleCalculatorTest, RandomRateTakesEachValueAboutAFifthOfTheTime) {
  std::map<int, int> seen;
  constexpr int kRolls = 50000;
  // Rates are turned into whole tenths, because floats such as 1.1 make unreliable map keys.
  for (int i = 0; i < kRolls; ++i) ++seen[static_cast<int>(std::lround(BattleCalculator::GetRandomRate() * 10.0f))];
  // The size is checked before the loop, since seen[tenths] would add a missing key and hide the
  // gap.
  ASSERT_EQ(seen.size(), 5u);
  for (int tenths : {8, 9, 10, 11, 12}) {
    // With 50000 rolls the standard deviation of a share is about 0.0018, so the 0.01 tolerance is
    // more than five deviations wide.
    EXPECT_NEAR(seen[tenths] / static_cast<double>(kRolls), 0.2, 0.01) << tenths;
  }
}

// The expected values follow 1.2 * attack / defence * rate, rounded, with a floor of 1. For
// example 1.2 * 100 / 10 = 12, while 1.2 * 10 / 100 = 0.12 rounds to 0 and is lifted to 1.
TEST_F(BattleCalculatorTest, PlayerNormalAttack) {
  struct Case {
    const char* what;
    BattleCalculator::AttackElementType element;
    int atk, spiritAtk, def, spiritDef, rateDraw, expected;
  };
  // The value 999 sits in the attack stat that the element must not read, so mixing up power and
  // spirit gives a wildly different result.
  const Case cases[] = {
      {"10 against 100 rounds to 0, floor 1", kPower, 10, 0, 100, 1, kRateOne, 1},
      {"power uses attack and defence", kPower, 100, 999, 10, 1, kRateOne, 12},
      {"spirit uses spirit values", kSpirit, 999, 100, 1, 10, kRateOne, 12},
      {"lowest spread", kPower, 100, 0, 10, 1, 0, 10},   // 12 * 0.8 = 9.6
      {"highest spread", kPower, 100, 0, 10, 1, 4, 14},  // 12 * 1.2 = 14.4
      {"zero defence counts as 1", kPower, 10, 0, 0, 0, kRateOne, 12},
      {"negative defence counts as 1", kSpirit, 0, 10, 0, -5, kRateOne, 12},
  };
  for (const Case& c : cases) {
    // One draw per call: it picks the spread rate, where index 0 is 0.8 and index 4 is 1.2.
    Draws({c.rateDraw});
    EXPECT_EQ(BattleCalculator::GetDamage(c.element, 0, c.atk, c.spiritAtk, Enemy(c.def, c.spiritDef)), c.expected)
        << c.what;
  }
  Draws({kRateOne});
  // An element outside the enum matches neither attack kind, so even 500 attack against defence 1
  // gives just the floor.
  EXPECT_EQ(BattleCalculator::GetDamage(static_cast<BattleCalculator::AttackElementType>(7), 0, 500, 500, Enemy(1, 1)),
            1);
}

// Skills hit with 2 * attack / defence. With the ignore flag the divisor is defence / 5 in whole
// numbers, at least 1.
TEST_F(BattleCalculatorTest, DefenceIgnoreDividesByAFifth) {
  struct Case {
    int def, expected;  // atk 120, rate 1: 240 / divisor
  };
  // The pairs sit around the steps of the integer division: 4 / 5 = 0 counts as 1 and gives 240,
  // 14 / 5 = 2 gives 120, and 15 / 5 = 3 gives 80.
  const Case cases[] = {{4, 240}, {1, 240}, {0, 240}, {5, 240}, {12, 120}, {14, 120}, {15, 80}, {100, 12}};
  for (const Case& c : cases) {
    Draws({kRateOne});
    EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kNoElement, true, 0, 120, 0, 1.0f, 0.0f, Enemy(c.def, 1)),
              c.expected)
        << c.def;
    Draws({kRateOne});
    // The same table through the spirit stats; the physical defence is 1 here, so reading the
    // wrong one would give 240 throughout.
    EXPECT_EQ(BattleCalculator::GetSkillDamage(kSpirit, kNoElement, true, 0, 0, 120, 1.0f, 0.0f, Enemy(1, c.def)),
              c.expected)
        << c.def;
  }
  Draws({kRateOne});
  // Without the flag, defence 12 divides in full: 240 / 12 = 20.
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kNoElement, false, 0, 120, 0, 1.0f, 0.0f, Enemy(12, 1)), 20);
}

TEST_F(BattleCalculatorTest, SkillRateSkillUpAndElementResistance) {
  // atk 50 against defence 1: raw 100, so b = 100 at rate 1.
  Draws({kRateOne});
  // Full resistance takes away the whole 100, yet a player skill still lands for the floor of 1.
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kWater, false, 0, 50, 0, 1.0f, 0.0f, Enemy(1, 1, 100)), 1);
  for (int draw = 0; draw < 5; ++draw) {
    Draws({draw});
    // A base of 100 makes the rate table visible: draws 0 to 4 give 80, 90, 100, 110 and 120.
    EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kWater, false, 0, 50, 0, 1.0f, 0.0f, Enemy(1, 1, 0)),
              80 + 10 * draw);
  }
  // Water resistance does not touch a fire hit; fire resistance does.
  Draws({kRateOne, kRateOne});
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kFire, false, 0, 50, 0, 1.0f, 0.0f, Enemy(1, 1, 100)), 100);
  // Resistance removes its percentage: 100 less 25 % is 75.
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kFire, false, 0, 50, 0, 1.0f, 0.0f, Enemy(1, 1, 0, 25)), 75);
  // Rate 0.5 then +15 %: b = 50, 50 + round(7.5) = 58.
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kNoElement, false, 0, 50, 0, 0.5f, 0.15f, Enemy(1, 1)), 58);
  // A zero damage rate still deals the floor.
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kNoElement, false, 0, 50, 0, 0.0f, 0.0f, Enemy(1, 1)), 1);
}

// Converting a float beyond the int range is undefined in C++, so the value has to be limited
// before the cast. These inputs go past the maximum through the skill rate, negative resistance,
// raw attack and buffs.
TEST_F(BattleCalculatorTest, AbsurdTableRatesSaturateInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kNoElement, false, 0, 50, 0, 1e30f, 1e30f, Enemy(1, 1)), kMax);
  Draws({kRateOne});
  // Resistance -500 works as a weakness and raises the damage further.
  EXPECT_EQ(BattleCalculator::GetSkillDamage(kPower, kWater, false, 0, 50, 0, 1e30f, 0.0f, Enemy(1, 1, -500)), kMax);
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetDamage(kPower, 0, kMax, 0, Enemy(1, 1)), kMax);
  EXPECT_EQ(BattleCalculator::GetBuffAtkValue(kMax, {BS::HighAtkUp}), kMax);
}

// Enemy hits scale with the level: level * 0.25 * 1.2 * attack / defence. Unlike player hits they
// may come out as 0, so do not share the floor between the two paths.
TEST_F(BattleCalculatorTest, EnemyDamageUsesBuffedDefenceAndHasNoFloor) {
  BattleStatus player;
  player.playerDef = 100;
  player.playerSpiritDef = 100;
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetEnemyAttackDamage(kPower, 1, 10, 0, player), 0);  // round(0.03)

  player.playerDef = 10;
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetEnemyAttackDamage(kPower, 10, 100, 0, player), 30);  // 10*0.25*1.2*100/10
  // The buffs add 40 % and 20 % of the base 10, and the larger divisor turns 30 into 300 / 16 =
  // 18.75.
  player.battleStates = {BS::HighDefUp, BS::LowDefUp};                                // defence 10 -> 16
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetEnemyAttackDamage(kPower, 10, 100, 0, player), 19);  // 18.75
  player.playerDef = 0;
  player.battleStates.clear();
  Draws({kRateOne});
  // Defence 0 is treated as 1, as on the enemy's side: 0.25 * 1.2 * 10 = 3.
  EXPECT_EQ(BattleCalculator::GetEnemyAttackDamage(kPower, 1, 10, 0, player), 3);

  // Skill: lv 4 * 0.25 * 2 = 2; spirit 50 / 10 = raw 10; rate 1.5 -> 15; water 20 % -> 12.
  player.playerSpiritDef = 10;
  player.rgWater = 20;
  Draws({kRateOne});
  EXPECT_EQ(BattleCalculator::GetEnemySkillDamage(kSpirit, kWater, 4, 0, 50, 1.5f, player), 12);
  player.rgWater = 100;
  Draws({kRateOne});
  // Full resistance really means no damage here, whereas the same case for a player skill gives 1.
  EXPECT_EQ(BattleCalculator::GetEnemySkillDamage(kSpirit, kWater, 4, 0, 50, 1.5f, player), 0);
}

// Low, Middle and High are worth 20, 30 and 40 %, and they are summed on the base value, not
// compounded: all three on 100 give 190, where multiplying them would give 218.
TEST_F(BattleCalculatorTest, BuffsAddUp) {
  struct Case {
    BattleCalculator::States states;
    int expected;
  };
  const Case attack[] = {
      {{}, 100},
      {{BS::LowAtkUp}, 120},
      {{BS::LowAtkUp, BS::MiddleAtkUp}, 150},
      {{BS::LowAtkUp, BS::MiddleAtkUp, BS::HighAtkUp}, 190},
      {{BS::LowDefUp, BS::HighSpiritAtkUp, BS::Poison}, 100},
  };
  for (const Case& c : attack) EXPECT_EQ(BattleCalculator::GetBuffAtkValue(100, c.states), c.expected);
  EXPECT_EQ(BattleCalculator::GetBuffDefValue(100, {BS::MiddleDefUp}), 130);
  // A buff counts for its own stat alone, so LowAtkUp adds nothing to spirit attack and 140 comes
  // from the High buff.
  EXPECT_EQ(BattleCalculator::GetBuffSpiritAtkValue(100, {BS::HighSpiritAtkUp, BS::LowAtkUp}), 140);
  EXPECT_EQ(BattleCalculator::GetBuffSpiritDefValue(100, {BS::LowSpiritDefUp, BS::HighSpiritDefUp}), 160);
  // Both of these bonuses end in exactly one half and go down to the even neighbour. Rounding
  // halves up would give 38 and 20, so the rounding mode matters.
  EXPECT_EQ(BattleCalculator::GetBuffAtkValue(25, {BS::LowAtkUp, BS::MiddleAtkUp}), 37);  // 12.5 -> 12
  EXPECT_EQ(BattleCalculator::GetBuffAtkValue(15, {BS::MiddleAtkUp}), 19);                // 4.5 -> 4
}

TEST_F(BattleCalculatorTest, PoisonRateAndSpecialDamage) {
  // Exact comparison works because 1, 1.25 and 1.5 have exact binary forms.
  EXPECT_EQ(BattleCalculator::GetPoisonDamageRate({}), 1.0f);
  EXPECT_EQ(BattleCalculator::GetPoisonDamageRate({BS::Poison}), 1.25f);
  EXPECT_EQ(BattleCalculator::GetPoisonDamageRate({BS::BigPoison}), 1.5f);
  // The stronger poison wins; the two rates are neither added nor multiplied.
  EXPECT_EQ(BattleCalculator::GetPoisonDamageRate({BS::Poison, BS::BigPoison}), 1.5f);

  // Id 64 doubles the damage as long as no LowDefUp or HighDefUp is active. Poison and a spirit
  // defence buff do not cancel it, and the neighbouring id 63 gives 0.
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(64, {}), 2.0f);
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(64, {BS::Poison}), 2.0f);
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(64, {BS::LowDefUp}), 0.0f);
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(64, {BS::HighDefUp}), 0.0f);
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(64, {BS::LowSpiritDefUp}), 2.0f);
  EXPECT_EQ(BattleCalculator::GetSpecialDamageUp(63, {}), 0.0f);
}

// A roll succeeds when the chance is at least the draw. Draws start at 1, so chance 0 always fails
// and chance 100 always succeeds.
TEST_F(BattleCalculatorTest, RollsSucceedWhenTheChanceReachesTheDraw) {
  Draws({50, 51, 1, 100});
  EXPECT_TRUE(BattleCalculator::CheckCritical(50));
  EXPECT_FALSE(BattleCalculator::CheckCritical(50));
  EXPECT_FALSE(BattleCalculator::CheckCritical(0));
  EXPECT_TRUE(BattleCalculator::CheckCritical(100));

  // For ailments the resistance is subtracted first: 40 - 10 = 30 succeeds on draw 30 and fails on
  // 31.
  Draws({30, 31});
  EXPECT_TRUE(BattleCalculator::CheckParalysis(40, 10));
  EXPECT_FALSE(BattleCalculator::CheckBigParalysis(40, 10));
  Draws({5, 6});
  EXPECT_TRUE(BattleCalculator::CheckBigPoison(10, 5));
  EXPECT_FALSE(BattleCalculator::CheckPoison(10, 5));
}

// A net chance of 0 or below must never succeed, whether it comes from equal values, a larger
// resistance or a negative chance.
TEST_F(BattleCalculatorTest, CertainRollsOverManyDraws) {
  // Seeded draws cover the whole 1..100 range many times over.
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(BattleCalculator::CheckPoison(20, 20));
    EXPECT_FALSE(BattleCalculator::CheckPoison(10, 30));
    EXPECT_TRUE(BattleCalculator::CheckPoison(100, 0));
    EXPECT_FALSE(BattleCalculator::CheckCritical(0));
    EXPECT_TRUE(BattleCalculator::CheckCritical(100));
    EXPECT_FALSE(BattleCalculator::CheckParalysis(-5, 0));
  }
}

// Heals need missing HP, cures need a matching ailment, and buffs are refused once they would add
// nothing. Skills that grant several buffs stay usable until every one of them is active. Skill
// numbers mean different things per character: 14 is a cure for character 2 but a buff for 1 and
// 3.
TEST_F(BattleCalculatorTest, SupportSkillUsability) {
  struct Case {
    const char* what;
    int character, skillNo, hp, maxHp;
    BattleCalculator::States states;
    bool usable;
  };
  const Case cases[] = {
      {"samurai heal while hurt", 1, 8, 50, 100, {}, true},
      {"samurai heal at full HP", 1, 9, 100, 100, {}, false},
      {"samurai cure poison needs poison", 1, 11, 100, 100, {BS::Paralysis}, false},
      {"samurai cure poison with big poison", 1, 11, 100, 100, {BS::BigPoison}, true},
      {"samurai cure paralysis", 1, 12, 100, 100, {BS::BigParalysis}, true},
      {"samurai 13 refused with the buff", 1, 13, 100, 100, {BS::MiddleAtkUp}, false},
      {"samurai 13 allowed with another buff", 1, 13, 100, 100, {BS::LowAtkUp}, true},
      {"samurai 14 refused in meikyo", 1, 14, 100, 100, {BS::Meikyo}, false},
      {"samurai 15 with only LowDefUp", 1, 15, 100, 100, {BS::LowDefUp}, true},
      {"samurai 15 with both", 1, 15, 100, 100, {BS::LowSpiritDefUp, BS::LowDefUp}, false},
      {"samurai unlisted skill", 1, 3, 100, 100, {}, true},
      {"ninja heal at full HP", 2, 10, 100, 100, {}, false},
      {"ninja cure paralysis", 2, 14, 1, 100, {}, false},
      {"ninja 15 with three of four", 2, 15, 100, 100, {BS::LowAtkUp, BS::LowSpiritAtkUp, BS::LowDefUp}, true},
      {"ninja 15 with all four",
       2,
       15,
       100,
       100,
       {BS::LowAtkUp, BS::LowSpiritAtkUp, BS::LowDefUp, BS::LowSpiritDefUp},
       false},
      {"monk 9 heal while hurt", 3, 9, 99, 100, {}, true},
      {"monk 13 while only paralysed", 3, 13, 100, 100, {BS::Paralysis}, true},
      {"monk 13 while healthy", 3, 13, 100, 100, {BS::LowAtkUp}, false},
      {"monk 14 with one of two", 3, 14, 100, 100, {BS::MiddleDefUp}, true},
      {"monk 14 with both", 3, 14, 100, 100, {BS::MiddleDefUp, BS::MiddleSpiritDefUp}, false},
      {"monk 15 refused with the buff", 3, 15, 100, 100, {BS::HighSpiritAtkUp}, false},
      {"other character always", 4, 8, 100, 100, {}, true},
  };
  for (const Case& c : cases) {
    // The table puts the character first, but the function takes the skill number first; both are
    // ints, so the compiler would not notice a swap.
    EXPECT_EQ(BattleCalculator::CheckUseSupportSkill(c.skillNo, c.character, c.hp, c.maxHp, c.states), c.usable)
        << c.what;
  }
  // The per-character functions must agree with the general one; they take no character number.
  EXPECT_FALSE(BattleCalculator::CheckUseSupportSkillFromMonk(7, 100, 100, {}));
  EXPECT_TRUE(BattleCalculator::CheckUseSupportSkillFromNinja(13, 100, 100, {BS::Poison}));
  EXPECT_FALSE(BattleCalculator::CheckUseSupportSkillFromSamurai(10, 100, 100, {}));
}

// One table drives both lookups, so animation and recovery stay in step. The same skill number
// differs by character: 9 recovers 0.5 for character 1, nothing for 2 and 0.7 for 3.
TEST_F(BattleCalculatorTest, SupportSkillAnimationsAndRecovery) {
  struct Case {
    int character, skillNo;
    const char* anime;
    float recovery;
  };
  const Case cases[] = {
      {1, 8, "Recovery1", 0.3f},  {1, 9, "Recovery2", 0.5f},  {1, 10, "Recovery2", 0.5f}, {1, 11, "Recovery3", 0.0f},
      {1, 12, "Recovery4", 0.0f}, {1, 13, "PowerUp1", 0.0f},  {1, 14, "PowerUp2", 0.0f},  {1, 15, "PowerUp3", 0.0f},
      {2, 10, "Recovery1", 0.3f}, {2, 11, "Recovery2", 0.5f}, {2, 12, "Recovery2", 0.5f}, {2, 13, "Recovery3", 0.0f},
      {2, 14, "Recovery4", 0.0f}, {2, 15, "PowerUp1", 0.0f},  {3, 7, "Recovery1", 0.3f},  {3, 8, "Recovery2", 0.5f},
      {3, 9, "Recovery5", 0.7f},  {3, 10, "Recovery2", 0.5f}, {3, 11, "Recovery3", 0.0f}, {3, 12, "Recovery4", 0.0f},
      {3, 13, "Recovery6", 0.0f}, {3, 14, "PowerUp3", 0.0f},  {3, 15, "PowerUp1", 0.0f},  {1, 1, "", 0.0f},
      {2, 9, "", 0.0f},           {3, 16, "", 0.0f},          {0, 8, "", 0.0f},           {4, 7, "", 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleCalculator::GetSupportSkillAnimeName(c.skillNo, c.character), c.anime)
        << c.character << "/" << c.skillNo;
    // The floats are compared exactly, which holds while the function returns the same constants
    // without calculating.
    EXPECT_EQ(BattleCalculator::GetRecoveryValueFromSkill(c.skillNo, c.character), c.recovery)
        << c.character << "/" << c.skillNo;
  }
  EXPECT_EQ(BattleCalculator::GetSupportSkillAnimeNameFromMonk(9), "Recovery5");
  EXPECT_EQ(BattleCalculator::GetRecoveryValueFromNinjaSkill(10), 0.3f);
  EXPECT_EQ(BattleCalculator::GetRecoveryValueFromSamuraiSkill(9), 0.5f);
  EXPECT_EQ(BattleCalculator::GetSupportSkillAnimeNameFromSamurai(14), "PowerUp2");
  EXPECT_EQ(BattleCalculator::GetSupportSkillAnimeNameFromNinja(15), "PowerUp1");
  EXPECT_EQ(BattleCalculator::GetRecoveryValueFromMonkSkill(9), 0.7f);
}

}  // namespace
}  // namespace yorunagi
