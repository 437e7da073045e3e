#pragma once

#include <cstdint>

namespace yorunagi {

// What every normal and EX option type is worth and where its text lives.
// One table per option kind so the values, the per-statistic queries and the
// option texts can never disagree.
class OptionTables {
 public:
  // Statistics an option can raise, as bits so one option may raise several.
  enum Statistic : std::uint32_t {
    Hp = 1u << 0,
    Sp = 1u << 1,
    Atk = 1u << 2,
    Def = 1u << 3,
    SpiritAtk = 1u << 4,
    SpiritDef = 1u << 5,
    RgPoison = 1u << 6,
    RgParalysis = 1u << 7,
    RgFire = 1u << 8,
    RgThunder = 1u << 9,
    RgWater = 1u << 10,
    CriticalRate = 1u << 11,
    CriticalDamage = 1u << 12,
    DamageCut = 1u << 13,
    SkillDamage = 1u << 14,
    BattleEndHp = 1u << 15,
    BattleEndSp = 1u << 16,
  };

  struct NormalOption {
    int points;  // given to each statistic it raises
    int textNo;  // "NormalOptionText" + three digits
    std::uint32_t statistics;
  };

  struct ExOption {
    int points;
    int textNo;  // "OptionText" + three digits
    std::uint32_t statistics;
  };

  static constexpr int kNormalOptionCount = 25;
  static constexpr int kExOptionCount = 56;

  // nullptr for a type outside 1..25 / 1..56.
  static const NormalOption* FindNormalOption(int normalOptionType);
  static const ExOption* FindExOption(int exOptionType);

  // Points the option gives to `statistic`, 0 when it raises something else.
  static int NormalOptionPoints(int normalOptionType, Statistic statistic);
  static int ExOptionPoints(int exOptionType, Statistic statistic);

  // Statistics per slot mask: which slots' normal and EX options count.
  static std::uint32_t NormalSlotMask(Statistic statistic);
  static std::uint32_t ExSlotMask(Statistic statistic);
};

}  // namespace yorunagi
