/*
 * Holds the option data as constant tables and answers two questions: how many points an option
 * gives to a statistic, and which equipment slots count towards it. Statistics are bit flags, so
 * one option can serve several. Normal options are listed one by one, while EX options are
 * expanded from families of levels. The points lookups know nothing of slots, so the slot masks
 * have to be applied separately.
 */
#include "rules/OptionTables.hpp"

#include <array>

namespace yorunagi {
namespace {

using S = OptionTables::Statistic;

// Indexed by NormalOptionType - 1.
constexpr std::array<OptionTables::NormalOption, OptionTables::kNormalOptionCount> kNormalOptions{{
    {10, 1, S::Atk},                                 // 1 LowAtkUp
    {10, 2, S::SpiritAtk},                           // 2 LowSpiritAtkUp
    {10, 12, S::SkillDamage},                        // 3 LowSkillDamageUp
    {15, 12, S::SkillDamage},                        // 4 MiddleSkillDamageUp
    {15, 1, S::Atk},                                 // 5 MiddleAtkUp
    {15, 2, S::SpiritAtk},                           // 6 MiddleSpiritAtkUp
    {20, 12, S::SkillDamage},                        // 7 MiddleSkillDamageUp2
    {50, 11, S::CriticalDamage},                     // 8 BigCriticalDamageUp
    {30, 12, S::SkillDamage},                        // 9 HighSkillDamageUp
    {15, 3, S::RgPoison},                            // 10 MiddleRgPoisonUp
    {15, 4, S::RgParalysis},                         // 11 MiddleRgParalysisUp
    {10, 5, S::RgFire},                              // 12 MiddleRgFireUp
    {10, 7, S::RgWater},                             // 13 MiddleRgWaterUp
    {10, 6, S::RgThunder},                           // 14 MiddleRgThunderUp
    {15, 8, S::RgPoison | S::RgParalysis},           // 15 MiddleRgPoisonUpAndRgParalysis
    {10, 9, S::RgFire | S::RgThunder | S::RgWater},  // 16 MiddleRgFireUpAndRgThunderAndRgWater
    {20, 1, S::Atk},                                 // 17 HighAtkUp
    {20, 2, S::SpiritAtk},                           // 18 HighSpiritAtkUp
    {15, 16, S::CriticalRate | S::CriticalDamage},   // 19 MiddleCriticalRateUpAndCriticalDamage
    {10, 13, S::Hp},                                 // 20 LowHpUp
    {10, 14, S::Sp},                                 // 21 LowSpUp
    {15, 13, S::Hp},                                 // 22 MiddleHpUp
    {15, 14, S::Sp},                                 // 23 MiddleSpUp
    {15, 10, S::CriticalRate},                       // 24 MiddleCriticalRateUp
    {15, 15, S::Hp | S::Sp},                         // 25 MiddleHpUpAndSp
}};

// EX options come in families of consecutive values, one level after another.
struct ExFamily {
  // EX option type of the first level, counted from 1; the further levels take the values right
  // after it.
  int firstType;
  int levels;
  // Only the first "levels" entries are read, and the rest is padding.
  std::array<int, 5> points;
  int textNo;
  std::uint32_t statistics;
};

// A four-level family uses 5, 8, 10 and 15; the 20 is reached only by the five-level families for
// RgPoison and RgParalysis.
constexpr std::array<int, 5> kStandardPoints{5, 8, 10, 15, 20};
constexpr std::array<int, 5> kWidePoints{5, 10, 15, 0, 0};

// Each firstType equals the previous one plus its levels, which runs without a gap from 1 to 56.
// Adding a level therefore means shifting every later family; an overlap would let the later
// family overwrite entries of the earlier one.
constexpr std::array<ExFamily, 17> kExFamilies{{
    {1, 4, kStandardPoints, 1, S::Hp},
    {5, 4, kStandardPoints, 2, S::Sp},
    {9, 4, kStandardPoints, 3, S::Atk},
    {13, 4, kStandardPoints, 4, S::Def},
    {17, 4, kStandardPoints, 5, S::SpiritAtk},
    {21, 4, kStandardPoints, 6, S::SpiritDef},
    {25, 5, kStandardPoints, 7, S::RgPoison},
    {30, 5, kStandardPoints, 8, S::RgParalysis},
    {35, 3, kStandardPoints, 9, S::RgFire},
    {38, 3, kStandardPoints, 10, S::RgThunder},
    {41, 3, kStandardPoints, 11, S::RgWater},
    {44, 3, kStandardPoints, 12, S::CriticalRate},
    {47, 3, kWidePoints, 13, S::CriticalDamage},
    {50, 1, {10, 0, 0, 0, 0}, 14, S::BattleEndHp},
    {51, 1, {10, 0, 0, 0, 0}, 15, S::BattleEndSp},
    {52, 2, {5, 10, 0, 0, 0}, 16, S::DamageCut},
    {54, 3, kWidePoints, 17, S::SkillDamage},
}};

constexpr std::array<OptionTables::ExOption, OptionTables::kExOptionCount> BuildExOptions() {
  std::array<OptionTables::ExOption, OptionTables::kExOptionCount> options{};
  for (const ExFamily& family : kExFamilies) {
    for (int level = 0; level < family.levels; ++level) {
      // Type 27 lies in the family starting at 25: level 2 writes index 25 - 1 + 2 = 26 with 10
      // points.
      options[family.firstType - 1 + level] = {family.points[level], family.textNo, family.statistics};
    }
  }
  return options;
}

// Evaluated at compile time, so a family reaching past kExOptionCount stops the build.
constexpr auto kExOptions = BuildExOptions();

// Slot bits: 1 << equipment number (1 weapon, 2 clothes, 3 gauntlet, 4 soul, 5 pet).
constexpr std::uint32_t kWeapon = 1u << 1;
constexpr std::uint32_t kClothes = 1u << 2;
constexpr std::uint32_t kGauntlet = 1u << 3;
constexpr std::uint32_t kSoul = 1u << 4;
constexpr std::uint32_t kPet = 1u << 5;

// Normal and EX options have separate masks because the same statistic can count from different
// slots. RgFire, for example, accepts a normal option on clothes or gauntlet but an EX option on
// the gauntlet only.
struct SlotRule {
  S statistic;
  std::uint32_t normalSlots;
  std::uint32_t exSlots;
};

// One row per statistic. A mask of 0 means that no slot counts, as for Def with normal options.
constexpr std::array<SlotRule, 17> kSlotRules{{
    {S::Hp, kPet, kClothes | kGauntlet | kSoul | kPet},
    {S::Sp, kPet, kClothes | kGauntlet | kSoul | kPet},
    {S::Atk, kWeapon | kSoul | kPet, kWeapon | kSoul},
    {S::Def, 0, kClothes | kGauntlet | kPet},
    {S::SpiritAtk, kWeapon | kSoul | kPet, kWeapon | kSoul},
    {S::SpiritDef, 0, kClothes | kGauntlet | kPet},
    {S::RgPoison, kClothes | kGauntlet, kClothes | kGauntlet},
    {S::RgParalysis, kClothes | kGauntlet, kClothes | kGauntlet},
    {S::RgFire, kClothes | kGauntlet, kGauntlet},
    {S::RgThunder, kClothes | kGauntlet, kGauntlet},
    {S::RgWater, kClothes | kGauntlet, kGauntlet},
    {S::CriticalRate, kSoul | kPet, kWeapon | kSoul | kPet},
    {S::CriticalDamage, kWeapon | kSoul | kPet, kWeapon | kSoul | kPet},
    {S::DamageCut, 0, kClothes | kPet},
    {S::SkillDamage, kWeapon | kSoul, kWeapon | kSoul | kPet},
    {S::BattleEndHp, 0, kWeapon},
    {S::BattleEndSp, 0, kWeapon},
}};

// Compares whole values rather than bits, so it needs a single statistic; a combination such as Hp
// | Sp finds no rule.
const SlotRule* FindSlotRule(S statistic) {
  for (const SlotRule& rule : kSlotRules) {
    if (rule.statistic == statistic) return &rule;
  }
  return nullptr;
}

}  // namespace

const OptionTables::NormalOption* OptionTables::FindNormalOption(int normalOptionType) {
  // Types are counted from 1, so 0 is rejected along with negative numbers and those past the
  // table.
  if (normalOptionType < 1 || normalOptionType > kNormalOptionCount) return nullptr;
  return &kNormalOptions[normalOptionType - 1];
}

const OptionTables::ExOption* OptionTables::FindExOption(int exOptionType) {
  if (exOptionType < 1 || exOptionType > kExOptionCount) return nullptr;
  return &kExOptions[exOptionType - 1];
}

// An option with several statistics gives its full points to each of them: type 25 returns 15 for
// Hp and 15 again for Sp. An unknown type or a statistic it does not serve gives 0.
int OptionTables::NormalOptionPoints(int normalOptionType, Statistic statistic) {
  const NormalOption* option = FindNormalOption(normalOptionType);
  return option && (option->statistics & statistic) ? option->points : 0;
}

// EX type 53 is the second DamageCut level, so it returns 10 for DamageCut and 0 for Hp.
int OptionTables::ExOptionPoints(int exOptionType, Statistic statistic) {
  const ExOption* option = FindExOption(exOptionType);
  return option && (option->statistics & statistic) ? option->points : 0;
}

// Slot n counts when bit 1 << n is set. For RgPoison the mask is 4 + 8 = 12, clothes and gauntlet;
// a statistic without a rule gets 0, so no slot counts.
std::uint32_t OptionTables::NormalSlotMask(Statistic statistic) {
  const SlotRule* rule = FindSlotRule(statistic);
  return rule ? rule->normalSlots : 0;
}

// For Hp this gives 4 + 8 + 16 + 32 = 60, which is every slot but the weapon.
std::uint32_t OptionTables::ExSlotMask(Statistic statistic) {
  const SlotRule* rule = FindSlotRule(statistic);
  return rule ? rule->exSlots : 0;
}

}  // namespace yorunagi
