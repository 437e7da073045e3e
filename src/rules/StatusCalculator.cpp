/*
 * Turns equipment options and build-up levels into bonus numbers and option lines of text.
 * Statistic getters go through SumOptionPoints, which walks the container's slots and asks
 * OptionTables what each option gives; the total then becomes a rounded share of a base, a capped
 * percentage, or a plain fraction. Build-up bonuses skip the container and multiply the level by a
 * step chosen by rank. Text methods look up an option's entry, build a key, fetch the localised
 * text and fill in the points. Nothing is kept between calls, so results depend only on the
 * arguments, the tables and the text lookup.
 */
#include "rules/StatusCalculator.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"
#include "rules/OptionTables.hpp"
#include "rules/Rounding.hpp"

namespace yorunagi {
namespace {

using Statistic = OptionTables::Statistic;

constexpr int kBaseCriticalDamage = 125;
constexpr int kPercentCap = 100;

// Build-up gain per level by rank 1..4.
using RankSteps = std::array<int, 4>;
// Indexed by rank minus one, so the order of the entries matters: a weapon of rank 4 gains 8 per
// level, one of rank 2 or 3 gains 4.
constexpr RankSteps kWeaponSteps{2, 4, 4, 8};
constexpr RankSteps kClothesSteps{2, 4, 4, 6};
constexpr RankSteps kGauntletSteps{2, 2, 3, 4};

// Grows linearly with the level, which is not limited here: gauntlets of rank 3 at level 5 give 3
// * 5 = 15. The rank check also keeps the array index in bounds.
int BuildUpBonus(const RankSteps& steps, int rareLv, int buildUp) {
  if (rareLv < 1 || rareLv > 4) return 0;
  return buildUp * steps[rareLv - 1];
}

// Adds up the points for one statistic over all slots. The two masks decide separately whether a
// slot's normal option and its EX options count, so an option in a slot its mask leaves out adds
// nothing, even if its table entry raises the statistic.
int SumOptionPoints(Statistic statistic, const ItemOptionContainer& container) {
  const std::uint32_t normalSlots = OptionTables::NormalSlotMask(statistic);
  const std::uint32_t exSlots = OptionTables::ExSlotMask(statistic);
  int points = 0;
  // The loop includes Pet and uses the slot number as the bit position, so the slot constants must
  // stay consecutive and match the bits in the masks.
  for (int slot = ItemOptionContainer::Weapon; slot <= ItemOptionContainer::Pet; ++slot) {
    const std::uint32_t bit = 1u << slot;
    if (normalSlots & bit) points += OptionTables::NormalOptionPoints(container.NormalOption(slot), statistic);
    if (exSlots & bit) {
      // A slot has one normal option but a list of EX options; equal entries in the list each add
      // their points.
      for (int exOption : container.ExOptions(slot)) points += OptionTables::ExOptionPoints(exOption, statistic);
    }
  }
  return points;
}

// Returns only the bonus, not base plus bonus. With 25 points a base of 10 gives 2.5, which rounds
// to 2, and a base of 14 gives 3.5, which rounds to 4. The order of the float operations is part
// of the rule: changing it can push a result near a half to the other side.
int PercentBonus(int base, Statistic statistic, const ItemOptionContainer& container) {
  const float points = static_cast<float>(SumOptionPoints(statistic, container));
  return Rounding::RoundHalfToEven(points / 100.0f * static_cast<float>(base));
}

// Limits the total, not the single options: 60 and 70 points make 130, returned as 100. There is
// no lower limit.
int CappedPoints(Statistic statistic, const ItemOptionContainer& container) {
  return std::min(SumOptionPoints(statistic, container), kPercentCap);
}

// Converts points to a multiplier, 15 points giving 0.15, with neither rounding nor a cap.
float Fraction(Statistic statistic, const ItemOptionContainer& container) {
  return static_cast<float>(SumOptionPoints(statistic, container)) / 100.0f;
}

// Gives the game's text lookup the shape of a TextLookup, so the overloads without a lookup can
// share the code of those that take one.
std::string GameText(const std::string& key) { return GamePlayManager::LocalizeText(key); }

// Pads with zeros to at least three digits, so number 7 after \"OptionText\" gives
// \"OptionText007\"; longer numbers keep all their digits.
std::string TextKey(const char* prefix, int textNo) { return fmt::format("{}{:03d}", prefix, textNo); }

// Option texts need no more than a small padding; a larger width or precision is a broken text
// that would format into gigabytes, and a width taken from an argument is never needed.
bool HasModestSpecs(std::string_view text) {
  // Applies to each run of digits after the colon, so width and precision are checked separately.
  constexpr int kMaxSpecNumber = 100;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // A doubled brace is a literal brace in fmt, not the start of a field, so both characters are
    // skipped.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const std::size_t end = text.find_first_of("{}", i + 1);
    // Rejects a field that never closes and one with another brace inside, such as \"{0:{1}}\",
    // where the width would come from an argument.
    if (end == std::string_view::npos || text[end] == '{') return false;
    const std::size_t colon = text.find(':', i);
    // A colon past the closing brace belongs to later text. When there is none, find returns npos,
    // the largest value, so the test fails as well.
    if (colon < end) {
      int number = 0;
      for (std::size_t k = colon + 1; k < end; ++k) {
        const bool digit = text[k] >= '0' && text[k] <= '9';
        // A character that is not a digit starts the number again: \"10.50\" is checked as 10 and
        // then 50. Returning as soon as the limit is passed also keeps a long run of digits from
        // overflowing the int.
        number = digit ? number * 10 + (text[k] - '0') : 0;
        if (number > kMaxSpecNumber) return false;
      }
    }
    i = end;
  }
  return true;
}

// Texts come from a data table, so a broken one is shown raw instead of failing.
std::string FormatOptionText(const std::string& text, const std::vector<int>& arguments) {
  // Must come before formatting, because a huge width is valid to fmt and would raise no
  // format_error for the catch below.
  if (!HasModestSpecs(text)) return text;
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (int argument : arguments) store.push_back(argument);
  try {
    return fmt::vformat(text, store);
  } catch (const fmt::format_error&) {
    // Reached, for example, when a text asks for {1} but only one argument was stored.
    return text;
  }
}

}  // namespace

int StatusCalculator::GetCalculateAtkFromBuildUp(int characterNo, int rareLv, int buildUp) {
  // Character 3 gains no attack from weapon build-up and character 1 no spirit attack in the
  // method below; other numbers gain both, from the same steps.
  if (characterNo == 3) return 0;
  return BuildUpBonus(kWeaponSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateSpiritAtkFromBuildUp(int characterNo, int rareLv, int buildUp) {
  if (characterNo == 1) return 0;
  return BuildUpBonus(kWeaponSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateClothesDefFromBuildUp(int rareLv, int buildUp) {
  return BuildUpBonus(kClothesSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateClothesSpiritDefFromBuildUp(int rareLv, int buildUp) {
  return BuildUpBonus(kClothesSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateGauntletDefFromBuildUp(int rareLv, int buildUp) {
  return BuildUpBonus(kGauntletSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateGauntletSpiritDefFromBuildUp(int rareLv, int buildUp) {
  return BuildUpBonus(kGauntletSteps, rareLv, buildUp);
}

int StatusCalculator::GetCalculateHp(int calHp, const ItemOptionContainer& container) {
  return PercentBonus(calHp, Statistic::Hp, container);
}

int StatusCalculator::GetCalculateSp(int calSp, const ItemOptionContainer& container) {
  return PercentBonus(calSp, Statistic::Sp, container);
}

int StatusCalculator::GetCalculateAtk(int calAtk, const ItemOptionContainer& container) {
  return PercentBonus(calAtk, Statistic::Atk, container);
}

int StatusCalculator::GetCalculateDef(int calDef, const ItemOptionContainer& container) {
  return PercentBonus(calDef, Statistic::Def, container);
}

int StatusCalculator::GetCalculateSpiritAtk(int calSpiritAtk, const ItemOptionContainer& container) {
  return PercentBonus(calSpiritAtk, Statistic::SpiritAtk, container);
}

int StatusCalculator::GetCalculateSpiritDef(int calSpiritDef, const ItemOptionContainer& container) {
  return PercentBonus(calSpiritDef, Statistic::SpiritDef, container);
}

int StatusCalculator::GetRgPoison(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::RgPoison, container);
}

int StatusCalculator::GetRgParalysis(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::RgParalysis, container);
}

int StatusCalculator::GetRgFire(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::RgFire, container);
}

int StatusCalculator::GetRgThunder(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::RgThunder, container);
}

int StatusCalculator::GetRgWater(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::RgWater, container);
}

int StatusCalculator::GetCriticalRate(const ItemOptionContainer& container) {
  return CappedPoints(Statistic::CriticalRate, container);
}

int StatusCalculator::GetCriticalDamage(const ItemOptionContainer& container) {
  // The base applies even with no options, and the sum is not capped: 30 points give 155.
  return kBaseCriticalDamage + SumOptionPoints(Statistic::CriticalDamage, container);
}

float StatusCalculator::GetDamageCut(const ItemOptionContainer& container) {
  return Fraction(Statistic::DamageCut, container);
}

float StatusCalculator::GetSkillUpDamage(const ItemOptionContainer& container) {
  return Fraction(Statistic::SkillDamage, container);
}

float StatusCalculator::GetBattleEndHpUp(const ItemOptionContainer& container) {
  return Fraction(Statistic::BattleEndHp, container);
}

float StatusCalculator::GetBattleEndSpUp(const ItemOptionContainer& container) {
  return Fraction(Statistic::BattleEndSp, container);
}

// The per-type queries below look at one option without a container, so slot masks, caps and
// rounding play no part in them.
int StatusCalculator::GetNormalOptionValueFromHpUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::Hp);
}
int StatusCalculator::GetNormalOptionValueFromSpUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::Sp);
}
int StatusCalculator::GetNormalOptionValueFromAtkUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::Atk);
}
int StatusCalculator::GetNormalOptionValueFromSpiritAtkUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::SpiritAtk);
}
int StatusCalculator::GetNormalOptionValueFromRgPoisonUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::RgPoison);
}
int StatusCalculator::GetNormalOptionValueFromRgParalysisUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::RgParalysis);
}
int StatusCalculator::GetNormalOptionValueFromRgFireUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::RgFire);
}
int StatusCalculator::GetNormalOptionValueFromRgThunderUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::RgThunder);
}
int StatusCalculator::GetNormalOptionValueFromRgWaterUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::RgWater);
}
int StatusCalculator::GetNormalOptionValueFromCriticalRateUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::CriticalRate);
}
int StatusCalculator::GetNormalOptionValueFromCriticalDamageUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::CriticalDamage);
}
int StatusCalculator::GetNormalOptionValueFromSkillDamageUp(int type) {
  return OptionTables::NormalOptionPoints(type, Statistic::SkillDamage);
}

int StatusCalculator::GetExOptionValueFromHpUp(int type) { return OptionTables::ExOptionPoints(type, Statistic::Hp); }
int StatusCalculator::GetExOptionValueFromSpUp(int type) { return OptionTables::ExOptionPoints(type, Statistic::Sp); }
int StatusCalculator::GetExOptionValueFromAtkUp(int type) { return OptionTables::ExOptionPoints(type, Statistic::Atk); }
int StatusCalculator::GetExOptionValueFromDefUp(int type) { return OptionTables::ExOptionPoints(type, Statistic::Def); }
int StatusCalculator::GetExOptionValueFromSpiritAtkUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::SpiritAtk);
}
int StatusCalculator::GetExOptionValueFromSpiritDefUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::SpiritDef);
}
int StatusCalculator::GetExOptionValueFromRgPoisonUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::RgPoison);
}
int StatusCalculator::GetExOptionValueFromRgParalysisUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::RgParalysis);
}
int StatusCalculator::GetExOptionValueFromRgFireUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::RgFire);
}
int StatusCalculator::GetExOptionValueFromRgThunderUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::RgThunder);
}
int StatusCalculator::GetExOptionValueFromRgWaterUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::RgWater);
}
int StatusCalculator::GetExOptionValueFromCriticalRateUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::CriticalRate);
}
int StatusCalculator::GetExOptionValueFromCriticalDamageUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::CriticalDamage);
}
int StatusCalculator::GetExOptionValueFromBattleEndHpUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::BattleEndHp);
}
int StatusCalculator::GetExOptionValueFromBattleEndSpUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::BattleEndSp);
}
int StatusCalculator::GetExOptionValueFromDamageCut(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::DamageCut);
}
int StatusCalculator::GetExOptionValueFromSkillDamageUp(int type) {
  return OptionTables::ExOptionPoints(type, Statistic::SkillDamage);
}

// Returns the entry's points whatever statistic it raises, unlike the queries above, which give 0
// for a statistic the option does not raise.
int StatusCalculator::GetExOptionValue(int exOptionType) {
  const OptionTables::ExOption* option = OptionTables::FindExOption(exOptionType);
  return option ? option->points : 0;
}

// Gives an empty string for an unknown type or an empty lookup function; calling an empty
// std::function would throw.
std::string StatusCalculator::GetNormalOptionText(int normalOptionType, const TextLookup& localizeText) {
  const OptionTables::NormalOption* option = OptionTables::FindNormalOption(normalOptionType);
  if (!option || !localizeText) return "";
  // A combined option names each statistic it raises, all with the same points.
  const int argumentCount = std::popcount(option->statistics);
  // One copy of the points per statistic bit: an option raising RgFire and RgWater with 10 points
  // passes 10 twice, so its text can use {0} and {1}.
  const std::vector<int> arguments(static_cast<std::size_t>(argumentCount), option->points);
  return FormatOptionText(localizeText(TextKey("NormalOptionText", option->textNo)), arguments);
}

std::string StatusCalculator::GetExoptionText(int exOptionType, const TextLookup& localizeText) {
  if (!localizeText) return "";
  const OptionTables::ExOption* option = OptionTables::FindExOption(exOptionType);
  // An unknown type still yields a line here, unlike for normal options: it looks up
  // \"OptionText000\" with the value 0.
  const int textNo = option ? option->textNo : 0;
  // EX texts get a single argument, even when the option raises several statistics.
  return FormatOptionText(localizeText(TextKey("OptionText", textNo)), {GetExOptionValue(exOptionType)});
}

std::string StatusCalculator::GetNormalOptionText(int normalOptionType) {
  return GetNormalOptionText(normalOptionType, GameText);
}

std::string StatusCalculator::GetExoptionText(int exOptionType) { return GetExoptionText(exOptionType, GameText); }

}  // namespace yorunagi
