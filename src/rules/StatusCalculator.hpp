#pragma once

#include <functional>
#include <string>

#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

// Rules that turn equipment, build-up and options into character statistics.
// Option types are the ints stored in items (NormalOptionType, ExOptionType).
class StatusCalculator {
 public:
  // Localised text of a key; the game passes GamePlayManager's text lookup.
  using TextLookup = std::function<std::string(const std::string&)>;

  // Build-up bonuses: flat values added to the base; a rank outside 1..4 gives 0.
  static int GetCalculateAtkFromBuildUp(int characterNo, int rareLv, int buildUp);
  static int GetCalculateSpiritAtkFromBuildUp(int characterNo, int rareLv, int buildUp);
  static int GetCalculateClothesDefFromBuildUp(int rareLv, int buildUp);
  static int GetCalculateClothesSpiritDefFromBuildUp(int rareLv, int buildUp);
  static int GetCalculateGauntletDefFromBuildUp(int rareLv, int buildUp);
  static int GetCalculateGauntletSpiritDefFromBuildUp(int rareLv, int buildUp);

  // Percentage bonuses: the amount to add to the base passed in.
  static int GetCalculateHp(int calHp, const ItemOptionContainer& container);
  static int GetCalculateSp(int calSp, const ItemOptionContainer& container);
  static int GetCalculateAtk(int calAtk, const ItemOptionContainer& container);
  static int GetCalculateDef(int calDef, const ItemOptionContainer& container);
  static int GetCalculateSpiritAtk(int calSpiritAtk, const ItemOptionContainer& container);
  static int GetCalculateSpiritDef(int calSpiritDef, const ItemOptionContainer& container);

  // Values from the container alone. Resistances and critical rate stop at 100.
  static int GetRgPoison(const ItemOptionContainer& container);
  static int GetRgParalysis(const ItemOptionContainer& container);
  static int GetRgFire(const ItemOptionContainer& container);
  static int GetRgThunder(const ItemOptionContainer& container);
  static int GetRgWater(const ItemOptionContainer& container);
  static int GetCriticalRate(const ItemOptionContainer& container);
  static int GetCriticalDamage(const ItemOptionContainer& container);  // percent, 125 + bonuses
  static float GetDamageCut(const ItemOptionContainer& container);
  static float GetSkillUpDamage(const ItemOptionContainer& container);
  static float GetBattleEndHpUp(const ItemOptionContainer& container);
  static float GetBattleEndSpUp(const ItemOptionContainer& container);

  // Points one normal option gives to one statistic (0 when it raises something else).
  static int GetNormalOptionValueFromHpUp(int normalOptionType);
  static int GetNormalOptionValueFromSpUp(int normalOptionType);
  static int GetNormalOptionValueFromAtkUp(int normalOptionType);
  static int GetNormalOptionValueFromSpiritAtkUp(int normalOptionType);
  static int GetNormalOptionValueFromRgPoisonUp(int normalOptionType);
  static int GetNormalOptionValueFromRgParalysisUp(int normalOptionType);
  static int GetNormalOptionValueFromRgFireUp(int normalOptionType);
  static int GetNormalOptionValueFromRgThunderUp(int normalOptionType);
  static int GetNormalOptionValueFromRgWaterUp(int normalOptionType);
  static int GetNormalOptionValueFromCriticalRateUp(int normalOptionType);
  static int GetNormalOptionValueFromCriticalDamageUp(int normalOptionType);
  static int GetNormalOptionValueFromSkillDamageUp(int normalOptionType);

  // Points one EX option gives to one statistic.
  static int GetExOptionValueFromHpUp(int exOptionType);
  static int GetExOptionValueFromSpUp(int exOptionType);
  static int GetExOptionValueFromAtkUp(int exOptionType);
  static int GetExOptionValueFromDefUp(int exOptionType);
  static int GetExOptionValueFromSpiritAtkUp(int exOptionType);
  static int GetExOptionValueFromSpiritDefUp(int exOptionType);
  static int GetExOptionValueFromRgPoisonUp(int exOptionType);
  static int GetExOptionValueFromRgParalysisUp(int exOptionType);
  static int GetExOptionValueFromRgFireUp(int exOptionType);
  static int GetExOptionValueFromRgThunderUp(int exOptionType);
  static int GetExOptionValueFromRgWaterUp(int exOptionType);
  static int GetExOptionValueFromCriticalRateUp(int exOptionType);
  static int GetExOptionValueFromCriticalDamageUp(int exOptionType);
  static int GetExOptionValueFromBattleEndHpUp(int exOptionType);
  static int GetExOptionValueFromBattleEndSpUp(int exOptionType);
  static int GetExOptionValueFromDamageCut(int exOptionType);
  static int GetExOptionValueFromSkillDamageUp(int exOptionType);

  // Display value of an EX option; 0 outside 1..56.
  static int GetExOptionValue(int exOptionType);

  // Option lines for the item info window. A malformed format text is shown as it stands.
  static std::string GetNormalOptionText(int normalOptionType, const TextLookup& localizeText);
  static std::string GetExoptionText(int exOptionType, const TextLookup& localizeText);
  // The same in the game's language (GamePlayManager's text table).
  static std::string GetNormalOptionText(int normalOptionType);
  static std::string GetExoptionText(int exOptionType);
};

}  // namespace yorunagi
