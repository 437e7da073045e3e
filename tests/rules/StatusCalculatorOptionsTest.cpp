/*
 * Covers the equipment bonuses that StatusCalculator works out from build-up levels and from the
 * options in an ItemOptionContainer, and the texts that describe those options. A container keeps
 * one normal option and a list of EX options per slot; a getter adds up the values from the slots
 * that count for its statistic and returns points, a percentage or a fraction. Texts take another
 * path: the type picks a key, the caller's lookup turns it into a format string, and the option's
 * values fill the placeholders. Many tables use plain option numbers, so renumbering an enum
 * breaks them.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "foundation/GameUtility.hpp"
#include "rules/ItemOptionContainer.hpp"
#include "rules/StatusCalculator.hpp"

namespace yorunagi {
namespace {

using Slot = ItemOptionContainer::Slot;

constexpr int Ex(GameUtility::ExOptionType type) { return static_cast<int>(type); }
constexpr int Normal(GameUtility::NormalOptionType type) { return static_cast<int>(type); }

using ExType = GameUtility::ExOptionType;
using NormalType = GameUtility::NormalOptionType;
// The expected results below rest on the values behind these names: 15 for the two Lv4 options, 5
// for HpUpLv1, 10 for the three Lv3 options, 20 for RgPoisonUpLv5 and 20 for HighAtkUp.
constexpr int kAtkUpLv4 = Ex(ExType::AtkUpLv4);
constexpr int kRgFireUpLv3 = Ex(ExType::RgFireUpLv3);
constexpr int kRgPoisonUpLv5 = Ex(ExType::RgPoisonUpLv5);
constexpr int kCriticalRateUpLv3 = Ex(ExType::CriticalRateUpLv3);
constexpr int kHpUpLv1 = Ex(ExType::HpUpLv1);
constexpr int kHpUpLv4 = Ex(ExType::HpUpLv4);
constexpr int kDefUpLv3 = Ex(ExType::DefUpLv3);
constexpr int kHighAtkUp = Normal(GameUtility::NormalOptionType::HighAtkUp);

// The rank sets the gain per build-up level: the rows work out at 2 for rank 1, 4 for ranks 2 and
// 3 and 8 for rank 4, so rank 4 at level 10 gives 80. Ranks 0 and 5 lie outside the range and give
// 0. The equipment type decides where the gain goes: 1 to attack, 3 to spirit attack, 2 and 9 to
// both.
TEST(StatusCalculatorTest, BuildUpBonusesByRankAndEquipType) {
  struct Case {
    int equipType, rareLv, buildUp, atk, spiritAtk;
  };
  const Case weapons[] = {
      {3, 4, 10, 0, 80}, {2, 4, 10, 80, 80}, {1, 4, 10, 80, 0}, {9, 1, 3, 6, 6},
      {2, 2, 3, 12, 12}, {2, 3, 3, 12, 12},  {2, 0, 10, 0, 0},  {2, 5, 10, 0, 0},
  };
  for (const Case& c : weapons) {
    EXPECT_EQ(StatusCalculator::GetCalculateAtkFromBuildUp(c.equipType, c.rareLv, c.buildUp), c.atk)
        << c.equipType << " rank " << c.rareLv;
    EXPECT_EQ(StatusCalculator::GetCalculateSpiritAtkFromBuildUp(c.equipType, c.rareLv, c.buildUp), c.spiritAtk)
        << c.equipType << " rank " << c.rareLv;
  }

  // Clothes and gauntlets gain at different rates: at build-up 5, rank 3 gives 20 and 15, or 4 and
  // 3 per level. Defence and spirit defence share one expected column because their getters must
  // agree.
  struct ArmourCase {
    int rareLv, buildUp, clothes, gauntlet;
  };
  const ArmourCase armour[] = {{1, 5, 10, 10}, {2, 5, 20, 10}, {3, 5, 20, 15},
                               {4, 5, 30, 20}, {0, 5, 0, 0},   {5, 5, 0, 0}};
  for (const ArmourCase& c : armour) {
    EXPECT_EQ(StatusCalculator::GetCalculateClothesDefFromBuildUp(c.rareLv, c.buildUp), c.clothes) << c.rareLv;
    EXPECT_EQ(StatusCalculator::GetCalculateClothesSpiritDefFromBuildUp(c.rareLv, c.buildUp), c.clothes) << c.rareLv;
    EXPECT_EQ(StatusCalculator::GetCalculateGauntletDefFromBuildUp(c.rareLv, c.buildUp), c.gauntlet) << c.rareLv;
    EXPECT_EQ(StatusCalculator::GetCalculateGauntletSpiritDefFromBuildUp(c.rareLv, c.buildUp), c.gauntlet) << c.rareLv;
  }
}

// The getters return the bonus alone, so a base of 300 without options gives 0 and not 300.
// Critical damage differs: it is a full percentage that starts at 125.
TEST(StatusCalculatorTest, EmptyContainerGivesOnlyTheBaseCriticalDamage) {
  const ItemOptionContainer container;
  EXPECT_EQ(StatusCalculator::GetCalculateHp(300, container), 0);
  EXPECT_EQ(StatusCalculator::GetCalculateAtk(100, container), 0);
  EXPECT_EQ(StatusCalculator::GetCriticalDamage(container), 125);
  EXPECT_EQ(StatusCalculator::GetCriticalRate(container), 0);
  EXPECT_EQ(StatusCalculator::GetRgFire(container), 0);
  EXPECT_EQ(StatusCalculator::GetDamageCut(container), 0.0f);
}

// The two ties show the rule: 5 percent of 50 is 2.5 and goes down to the even 2, while 5 percent
// of 70 is 3.5 and goes up to the even 4. Rounding halves up would give 3 for the first.
TEST(StatusCalculatorTest, PercentBonusRoundsHalvesToEven) {
  struct Case {
    int option, base, bonus;
  };
  const Case cases[] = {
      {kHpUpLv4, 84, 13},  // 12.6
      {kHpUpLv1, 50, 2},   // 2.5
      {kHpUpLv1, 70, 4},   // 3.5
      {kHpUpLv1, 0, 0},
  };
  for (const Case& c : cases) {
    ItemOptionContainer container;
    container.AddExOption(Slot::Clothes, c.option);
    EXPECT_EQ(StatusCalculator::GetCalculateHp(c.base, container), c.bonus) << c.base;
  }
  ItemOptionContainer defence;
  defence.AddExOption(Slot::Gauntlet, kDefUpLv3);
  EXPECT_EQ(StatusCalculator::GetCalculateDef(84, defence), 8);  // 8.4
}

// The same EX option may sit in a slot twice and counts each time: 20 from HighAtkUp plus 15 and
// 15 makes 50 percent, or 50 points on a base of 100.
TEST(StatusCalculatorTest, FiftyAttackPointsFromWeaponOptionsAndNormalOption) {
  ItemOptionContainer container;
  container.SetNormalOption(Slot::Weapon, kHighAtkUp);
  container.AddExOption(Slot::Weapon, kAtkUpLv4);
  container.AddExOption(Slot::Weapon, kAtkUpLv4);
  EXPECT_EQ(100 + StatusCalculator::GetCalculateAtk(100, container), 150);
}

// Normal and EX options of one statistic can count from different slots, so each row puts a single
// option in a single slot and reads one statistic. On the pet, for instance, a normal attack
// option gives 15 but an EX one gives 0. The rows expecting 0 use options that do have a value, so
// it is the slot that shuts them out.
TEST(StatusCalculatorTest, OptionsCountOnlyFromTheirSlots) {
  struct Case {
    const char* what;
    int slot;
    bool normal;
    int option;
    // A plain function pointer, to which a lambda converts only if it captures nothing.
    int (*read)(const ItemOptionContainer&);
    int expected;
  };
  auto hp = [](const ItemOptionContainer& c) { return StatusCalculator::GetCalculateHp(100, c); };
  auto atk = [](const ItemOptionContainer& c) { return StatusCalculator::GetCalculateAtk(100, c); };
  auto def = [](const ItemOptionContainer& c) { return StatusCalculator::GetCalculateDef(100, c); };
  auto fire = [](const ItemOptionContainer& c) { return StatusCalculator::GetRgFire(c); };
  // The skill, battle-end and damage cut getters return fractions, such as 0.15 for 15 percent.
  // Scaling by 100 and rounding gives an int for the table; a bare cast could drop a value just
  // under 15 to 14.
  auto skill = [](const ItemOptionContainer& c) {
    return static_cast<int>(std::lround(StatusCalculator::GetSkillUpDamage(c) * 100.0f));
  };
  auto endHp = [](const ItemOptionContainer& c) {
    return static_cast<int>(std::lround(StatusCalculator::GetBattleEndHpUp(c) * 100.0f));
  };
  auto cut = [](const ItemOptionContainer& c) {
    return static_cast<int>(std::lround(StatusCalculator::GetDamageCut(c) * 100.0f));
  };
  auto critRate = [](const ItemOptionContainer& c) { return StatusCalculator::GetCriticalRate(c); };
  auto critDamage = [](const ItemOptionContainer& c) { return StatusCalculator::GetCriticalDamage(c); };
  // With a base of 100 the hit point, attack and defence bonuses equal their percentages. The
  // critical damage rows include the base of 125, so 140 is 125 + 15 and 175 is 125 + 50.
  const Case cases[] = {
      {"fire ex on clothes", Slot::Clothes, false, kRgFireUpLv3, fire, 0},
      {"fire ex on gauntlet", Slot::Gauntlet, false, kRgFireUpLv3, fire, 10},
      {"fire normal on clothes", Slot::Clothes, true, 12, fire, 10},
      {"triple resistance normal on gauntlet", Slot::Gauntlet, true, 16, fire, 10},
      {"hp normal on pet", Slot::Pet, true, 22, hp, 15},
      {"hp normal on soul", Slot::Soul, true, 22, hp, 0},
      {"hp+sp normal on pet", Slot::Pet, true, 25, hp, 15},
      {"hp ex on weapon", Slot::Weapon, false, kHpUpLv4, hp, 0},
      {"hp ex on soul", Slot::Soul, false, kHpUpLv4, hp, 15},
      {"atk normal on pet", Slot::Pet, true, 5, atk, 15},
      {"atk ex on pet", Slot::Pet, false, kAtkUpLv4, atk, 0},
      {"def ex on pet", Slot::Pet, false, 16, def, 15},
      {"def ex on soul", Slot::Soul, false, 16, def, 0},
      {"crit rate normal on weapon", Slot::Weapon, true, 24, critRate, 0},
      {"crit rate normal on soul", Slot::Soul, true, 24, critRate, 15},
      {"crit combo normal on pet", Slot::Pet, true, 19, critDamage, 140},
      {"big crit damage on weapon", Slot::Weapon, true, 8, critDamage, 175},
      {"skill damage normal on pet", Slot::Pet, true, 9, skill, 0},
      {"skill damage ex on pet", Slot::Pet, false, 56, skill, 15},
      {"battle end hp on weapon", Slot::Weapon, false, 50, endHp, 10},
      {"battle end hp on soul", Slot::Soul, false, 50, endHp, 0},
      {"damage cut on clothes", Slot::Clothes, false, 53, cut, 10},
      {"damage cut on gauntlet", Slot::Gauntlet, false, 53, cut, 0},
  };
  for (const Case& c : cases) {
    ItemOptionContainer container;
    if (c.normal) {
      container.SetNormalOption(c.slot, c.option);
    } else {
      container.AddExOption(c.slot, c.option);
    }
    EXPECT_EQ(c.read(container), c.expected) << c.what;
  }
}

// Poison adds up to 15 + 8 x 20 = 175 and critical rate to 80 from the weapon plus 80 from the
// soul, so both are cut to 100. Fire at 80 and paralysis at 15 are below the cap and come through
// unchanged.
TEST(StatusCalculatorTest, ResistancesAndCriticalRateStopAtOneHundred) {
  ItemOptionContainer container;
  container.SetNormalOption(Slot::Clothes, 15);  // poison + paralysis 15
  for (int i = 0; i < 8; ++i) {
    container.AddExOption(Slot::Gauntlet, kRgPoisonUpLv5);
    container.AddExOption(Slot::Weapon, kCriticalRateUpLv3);
    container.AddExOption(Slot::Soul, kCriticalRateUpLv3);
    container.AddExOption(Slot::Gauntlet, kRgFireUpLv3);
  }
  EXPECT_EQ(StatusCalculator::GetRgPoison(container), 100);
  EXPECT_EQ(StatusCalculator::GetRgParalysis(container), 15);
  EXPECT_EQ(StatusCalculator::GetCriticalRate(container), 100);
  EXPECT_EQ(StatusCalculator::GetRgFire(container), 80);

  for (int i = 0; i < 8; ++i) container.AddExOption(Slot::Pet, 49);  // CriticalDamageUpLv3
  // Critical damage does not stop at 100: eight times 15 on top of 125 gives 245.
  EXPECT_EQ(StatusCalculator::GetCriticalDamage(container), 125 + 8 * 15);
}

// Every slot is filled first, so that finding it empty afterwards is the work of ResetContainer.
// The loops need the values from Weapon to Pet to be consecutive integers.
TEST(StatusCalculatorTest, ResetEmptiesEverySlot) {
  ItemOptionContainer container;
  for (int slot = Slot::Weapon; slot <= Slot::Pet; ++slot) {
    container.SetNormalOption(slot, 1);
    container.AddExOption(slot, 1);
  }
  container.SetNormalOption(0, 5);  // not a slot: ignored
  container.ResetContainer();
  for (int slot = Slot::Weapon; slot <= Slot::Pet; ++slot) {
    EXPECT_EQ(container.NormalOption(slot), 0);
    EXPECT_TRUE(container.ExOptions(slot).empty());
  }
  EXPECT_TRUE(container.ExOptions(6).empty());
}

// The value depends on the family as well as the level. Types 1 to 4 give 5, 8, 10 and 15, the
// fifth level of a resistance gives 20, and critical damage (47 to 49) goes 5, 10, 15 without the
// 8. Numbers outside 1 to 56 give 0.
TEST(StatusCalculatorTest, ExOptionDisplayValues) {
  struct Case {
    int type, value;
  };
  const Case cases[] = {{0, 0},   {1, 5},   {2, 8},   {3, 10},  {4, 15},  {25, 5},  {29, 20}, {34, 20},
                        {37, 10}, {46, 10}, {47, 5},  {48, 10}, {49, 15}, {50, 10}, {51, 10}, {52, 5},
                        {53, 10}, {54, 5},  {55, 10}, {56, 15}, {57, 0},  {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(StatusCalculator::GetExOptionValue(c.type), c.value) << c.type;
}

TEST(StatusCalculatorTest, PerStatisticValuesMatchTheDisplayValue) {
  // Every EX option gives its display value to exactly one statistic.
  for (int type = 1; type <= 56; ++type) {
    // One sum catches two mistakes: an option that no getter knows leaves it at 0, and an option
    // claimed by two getters doubles it. A getter for a new EX statistic has to join the sum.
    const int sum =
        StatusCalculator::GetExOptionValueFromHpUp(type) + StatusCalculator::GetExOptionValueFromSpUp(type) +
        StatusCalculator::GetExOptionValueFromAtkUp(type) + StatusCalculator::GetExOptionValueFromDefUp(type) +
        StatusCalculator::GetExOptionValueFromSpiritAtkUp(type) +
        StatusCalculator::GetExOptionValueFromSpiritDefUp(type) +
        StatusCalculator::GetExOptionValueFromRgPoisonUp(type) +
        StatusCalculator::GetExOptionValueFromRgParalysisUp(type) +
        StatusCalculator::GetExOptionValueFromRgFireUp(type) + StatusCalculator::GetExOptionValueFromRgThunderUp(type) +
        StatusCalculator::GetExOptionValueFromRgWaterUp(type) +
        StatusCalculator::GetExOptionValueFromCriticalRateUp(type) +
        StatusCalculator::GetExOptionValueFromCriticalDamageUp(type) +
        StatusCalculator::GetExOptionValueFromBattleEndHpUp(type) +
        StatusCalculator::GetExOptionValueFromBattleEndSpUp(type) +
        StatusCalculator::GetExOptionValueFromDamageCut(type) +
        StatusCalculator::GetExOptionValueFromSkillDamageUp(type);
    EXPECT_EQ(sum, StatusCalculator::GetExOptionValue(type)) << type;
  }
  // Spot checks on family borders and combined options. EX 13 is the first defence option, right
  // after the attack family, so attack gets 0 from it. A normal option may feed several
  // statistics, as 19 gives 15 to critical rate and 15 to critical damage, so the rule of one
  // statistic per option does not hold there.
  EXPECT_EQ(StatusCalculator::GetExOptionValueFromRgWaterUp(43), 10);
  EXPECT_EQ(StatusCalculator::GetExOptionValueFromAtkUp(13), 0);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromRgThunderUp(16), 10);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromRgWaterUp(13), 10);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromCriticalRateUp(19), 15);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromCriticalDamageUp(19), 15);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromSkillDamageUp(7), 20);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromSpUp(25), 15);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromAtkUp(2), 0);
  EXPECT_EQ(StatusCalculator::GetNormalOptionValueFromHpUp(26), 0);
}

// Echoes the key; a text without placeholders formats to itself.
std::string EchoLookup(const std::string& key) { return key + ":"; }

// Options of one family share a key and differ in the value passed to the text, so LowAtkUp and
// HighAtkUp both ask for NormalOptionText001.
TEST(StatusCalculatorTest, NormalOptionTextKeysAndArguments) {
  struct Case {
    int type;
    const char* key;
  };
  const Case cases[] = {
      {Normal(NormalType::LowAtkUp), "NormalOptionText001"},
      {Normal(NormalType::MiddleAtkUp), "NormalOptionText001"},
      {Normal(NormalType::HighAtkUp), "NormalOptionText001"},
      {Normal(NormalType::LowSpiritAtkUp), "NormalOptionText002"},
      {Normal(NormalType::MiddleSpiritAtkUp), "NormalOptionText002"},
      {Normal(NormalType::HighSpiritAtkUp), "NormalOptionText002"},
      {Normal(NormalType::MiddleRgPoisonUp), "NormalOptionText003"},
      {Normal(NormalType::MiddleRgParalysisUp), "NormalOptionText004"},
      {Normal(NormalType::MiddleRgFireUp), "NormalOptionText005"},
      {Normal(NormalType::MiddleRgThunderUp), "NormalOptionText006"},
      {Normal(NormalType::MiddleRgWaterUp), "NormalOptionText007"},
      {Normal(NormalType::MiddleRgPoisonUpAndRgParalysis), "NormalOptionText008"},
      {Normal(NormalType::MiddleRgFireUpAndRgThunderAndRgWater), "NormalOptionText009"},
      {Normal(NormalType::MiddleCriticalRateUp), "NormalOptionText010"},
      {Normal(NormalType::BigCriticalDamageUp), "NormalOptionText011"},
      {Normal(NormalType::LowSkillDamageUp), "NormalOptionText012"},
      {Normal(NormalType::MiddleSkillDamageUp), "NormalOptionText012"},
      {Normal(NormalType::MiddleSkillDamageUp2), "NormalOptionText012"},
      {Normal(NormalType::HighSkillDamageUp), "NormalOptionText012"},
      {Normal(NormalType::LowHpUp), "NormalOptionText013"},
      {Normal(NormalType::MiddleHpUp), "NormalOptionText013"},
      {Normal(NormalType::LowSpUp), "NormalOptionText014"},
      {Normal(NormalType::MiddleSpUp), "NormalOptionText014"},
      {Normal(NormalType::MiddleHpUpAndSp), "NormalOptionText015"},
      {Normal(NormalType::MiddleCriticalRateUpAndCriticalDamage), "NormalOptionText016"},
  };
  for (const Case& c : cases) {
    // EchoLookup ends the key with a colon, so whatever stands before the colon is the key that
    // was asked for.
    const std::string text = StatusCalculator::GetNormalOptionText(c.type, EchoLookup);
    EXPECT_EQ(text.substr(0, text.find(':')), c.key) << c.type;
  }
  // Arguments in order, checked with texts that use exactly as many placeholders.
  const std::map<std::string, std::string> texts = {
      {"NormalOptionText001", "Atk +{0}%"},
      {"NormalOptionText008", "Poison {0}% Paralysis {1}%"},
      {"NormalOptionText009", "{0}/{1}/{2}"},
      {"NormalOptionText012", "Skill +{0}%"},
  };
  // A missing text falls back to its key, so a wrong key shows up in the compared result.
  auto lookup = [&texts](const std::string& key) {
    auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
  };
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(17, lookup), "Atk +20%");
  // Combined options pass one argument per statistic: option 15 fills {0} and {1}, and option 16
  // fills three placeholders.
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(15, lookup), "Poison 15% Paralysis 15%");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(16, lookup), "10/10/10");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(3, lookup), "Skill +10%");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(4, lookup), "Skill +15%");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(7, lookup), "Skill +20%");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(9, lookup), "Skill +30%");
  // 0 and 26 lie just outside the valid types and give an empty text, unlike EX types, which fall
  // back to OptionText000.
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(0, lookup), "");
  EXPECT_EQ(StatusCalculator::GetNormalOptionText(26, lookup), "");
}

// The lookup appends a placeholder to the key, so one string proves both the key and the value:
// HpUpLv4 asks for OptionText001 and passes 15, which gives "OptionText001 15".
TEST(StatusCalculatorTest, ExOptionTextKeysAndValue) {
  auto lookup = [](const std::string& key) { return key + " {0}"; };
  struct Case {
    int type;
    const char* expected;
  };
  // Both ends of every family, by name, so the values agree with the enum.
  const Case cases[] = {
      {Ex(ExType::HpUpLv1), "OptionText001 5"},
      {Ex(ExType::HpUpLv4), "OptionText001 15"},
      {Ex(ExType::SpUpLv1), "OptionText002 5"},
      {Ex(ExType::SpUpLv4), "OptionText002 15"},
      {Ex(ExType::AtkUpLv1), "OptionText003 5"},
      {Ex(ExType::AtkUpLv4), "OptionText003 15"},
      {Ex(ExType::DefUpLv1), "OptionText004 5"},
      {Ex(ExType::DefUpLv4), "OptionText004 15"},
      {Ex(ExType::SpiritAtkUpLv1), "OptionText005 5"},
      {Ex(ExType::SpiritAtkUpLv4), "OptionText005 15"},
      {Ex(ExType::SpiritDefUpLv1), "OptionText006 5"},
      {Ex(ExType::SpiritDefUpLv4), "OptionText006 15"},
      {Ex(ExType::RgPoisonUpLv1), "OptionText007 5"},
      {Ex(ExType::RgPoisonUpLv5), "OptionText007 20"},
      {Ex(ExType::RgParalysisUpLv1), "OptionText008 5"},
      {Ex(ExType::RgParalysisUpLv5), "OptionText008 20"},
      {Ex(ExType::RgFireUpLv1), "OptionText009 5"},
      {Ex(ExType::RgFireUpLv3), "OptionText009 10"},
      {Ex(ExType::RgThunderUpLv1), "OptionText010 5"},
      {Ex(ExType::RgThunderUpLv3), "OptionText010 10"},
      {Ex(ExType::RgWaterUpLv1), "OptionText011 5"},
      {Ex(ExType::RgWaterUpLv3), "OptionText011 10"},
      {Ex(ExType::CriticalRateUpLv1), "OptionText012 5"},
      {Ex(ExType::CriticalRateUpLv2), "OptionText012 8"},
      {Ex(ExType::CriticalRateUpLv3), "OptionText012 10"},
      {Ex(ExType::CriticalDamageUpLv1), "OptionText013 5"},
      {Ex(ExType::CriticalDamageUpLv2), "OptionText013 10"},
      {Ex(ExType::CriticalDamageUpLv3), "OptionText013 15"},
      {Ex(ExType::BattleEndHpUpLv1), "OptionText014 10"},
      {Ex(ExType::BattleEndSpUpLv1), "OptionText015 10"},
      {Ex(ExType::DamageCutLv1), "OptionText016 5"},
      {Ex(ExType::DamageCutLv2), "OptionText016 10"},
      {Ex(ExType::SkillDamageUpLv1), "OptionText017 5"},
      {Ex(ExType::SkillDamageUpLv3), "OptionText017 15"},
      {0, "OptionText000 0"},
      {57, "OptionText000 0"},
      {-1, "OptionText000 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusCalculator::GetExoptionText(c.type, lookup), c.expected) << c.type;
}

// A bad format string must not throw out of the calculator; the whole text comes back untouched.
// In {0:d}{0:Q} the first field is valid and the second is not, and even then no half-formatted
// output may appear. {1} fails because these options pass a single argument, and {0:1000} is
// refused although fmt itself would accept it.
TEST(StatusCalculatorTest, MalformedFormatTextIsReturnedRaw) {
  // Widths and precisions beyond any real text would format into gigabytes.
  const char* broken[] = {"HP +{0",          "HP +{1}%",        "{x}",      "}",       "{0:d}{0:Q}", "{:2147483647}",
                          "{0:>2147483647}", "{0:.2147483647}", "{0:1000}", "{0:{0}}", "{:{}}"};
  for (const char* text : broken) {
    auto lookup = [text](const std::string&) { return std::string(text); };
    EXPECT_EQ(StatusCalculator::GetExoptionText(1, lookup), text);
    EXPECT_EQ(StatusCalculator::GetNormalOptionText(1, lookup), text);
  }
  auto plain = [](const std::string&) { return std::string("no placeholder"); };
  EXPECT_EQ(StatusCalculator::GetExoptionText(1, plain), "no placeholder");
  // Ordinary widths and doubled braces must still work. With the value 5 this gives 5
  // right-aligned in six columns between braces, then a bar and 005.
  auto padded = [](const std::string&) { return std::string("{{{0:>6}}}|{0:03}"); };
  EXPECT_EQ(StatusCalculator::GetExoptionText(1, padded),
            fmt::format("{{{0:>6}}}|{0:03}", StatusCalculator::GetExOptionValue(1)));
  // An empty lookup has no function to call, so the result must be an empty text.
  EXPECT_EQ(StatusCalculator::GetExoptionText(1, StatusCalculator::TextLookup{}), "");
}

}  // namespace
}  // namespace yorunagi
