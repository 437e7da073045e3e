/*
 * Builds a character's battle numbers in two stages: a flat base is summed for each main statistic
 * from the level row, the equipped items with their build-up and the passive skill tree, then the
 * option bonus worked out from that base is added on top. Calculate first fills the option
 * container and a per-slot table of item values, because the later sums read them. ApplyTo then
 * copies the finished numbers into the battle status.
 */
#include "rules/CharacterStatistics.hpp"

#include "foundation/GameUtility.hpp"
#include "rules/StatusCalculator.hpp"

namespace yorunagi {
namespace {

// What one equipped item contributes besides its options; an empty slot is all 0.
struct SlotValues {
  // Stays 0 when the equipped item has no table row, which is how petItemId ends up as 0 in that
  // case.
  int itemId = 0;
  int atk = 0;
  int def = 0;
  int spiritAtk = 0;
  int spiritDef = 0;
  int equipType = 0;
  int rareLv = 0;
  int buildUp = 0;
};

// Returns a pointer into the caller's vector, so it is valid only while that vector is left
// unchanged. If two items are marked for one slot, the earlier one wins.
const ItemData* FirstEquipped(const std::vector<ItemData>& inventory, int slot) {
  for (const ItemData& item : inventory) {
    if (item.equipNo == slot) return &item;
  }
  return nullptr;
}

using TreeBonus = CharacterStatistics::TreeBonus;

// An id without a table row adds nothing, and an id listed twice counts twice, since the list is
// summed as it stands.
TreeBonus SumTreeBonus(const SkillTreeData& skillTree,
                       const std::map<int, Entity_SkillTreeItemData::Param>& skillTreeItems) {
  TreeBonus sum;
  for (int id : skillTree.passiveSkillList) {
    const auto found = skillTreeItems.find(id);
    if (found == skillTreeItems.end()) continue;
    const Entity_SkillTreeItemData::Param& row = found->second;
    sum.hp += row.HpUp;
    sum.sp += row.SpUp;
    sum.atk += row.AtkUp;
    sum.def += row.DefUp;
    sum.spiritAtk += row.SpiritAtkUp;
    sum.spiritDef += row.SpiritDefUp;
  }
  return sum;
}

}  // namespace

CharacterStatistics CharacterStatistics::Calculate(
    int characterNo, int lv, const std::vector<ItemData>& inventory, const Entity_ItemData& itemTable,
    const Entity_LvData& lvTable, const SkillTreeData& skillTree,
    const std::map<int, Entity_SkillTreeItemData::Param>& skillTreeItems) {
  CharacterStatistics result;
  result.options.ResetContainer();
  // Stands only when no weapon with a table row is equipped; otherwise the loop overwrites it.
  result.attackSpeed = GameUtility::GetDefaultAttackSpeed(characterNo);

  // Pet + 1 makes six elements, so slot numbers 1 to 5 index the array directly and element 0
  // stays unused.
  SlotValues slots[ItemOptionContainer::Pet + 1];
  for (int slot = ItemOptionContainer::Weapon; slot <= ItemOptionContainer::Pet; ++slot) {
    const ItemData* item = FirstEquipped(inventory, slot);
    const Entity_ItemData::Param* row = item ? itemTable.FindItem(item->itemId) : nullptr;
    if (!row) continue;
    result.options.SetNormalOption(slot, row->NormalOption);
    // Values of 0 or less count as no option and are not stored.
    for (int exOption : {item->exOption1, item->exOption2, item->exOption3, item->exOption4}) {
      if (exOption > 0) result.options.AddExOption(slot, exOption);
    }
    // Filled by position, so the order must follow the members of SlotValues; they are all int,
    // and a swapped pair would still compile.
    slots[slot] = {item->itemId,   row->Atk,       row->Def,    row->SpiritAtk,
                   row->SpiritDef, row->EquipType, row->RareLv, item->itemBuildUp};
    if (slot == ItemOptionContainer::Weapon) result.attackSpeed = row->Speed;
  }
  const SlotValues& weapon = slots[ItemOptionContainer::Weapon];
  const SlotValues& clothes = slots[ItemOptionContainer::Clothes];
  const SlotValues& gauntlet = slots[ItemOptionContainer::Gauntlet];
  result.petItemId = slots[ItemOptionContainer::Pet].itemId;

  const Entity_LvData::Param* levelRow = lvTable.FindLv(characterNo, lv);
  // Copied into a value so that the sums below need no null check.
  const Entity_LvData::Param level = levelRow ? *levelRow : Entity_LvData::Param{};
  const TreeBonus tree = SumTreeBonus(skillTree, skillTreeItems);
  result.tree = tree;

  const int hpBase = level.Hp + tree.hp;
  const int spBase = level.Sp + tree.sp;
  // Only the weapon feeds the attack bases and only clothes and gauntlet feed the defence bases.
  // Soul and pet reach the statistics through their options alone.
  const int atkBase = weapon.atk + level.Atk +
                      StatusCalculator::GetCalculateAtkFromBuildUp(weapon.equipType, weapon.rareLv, weapon.buildUp) +
                      tree.atk;
  const int defBase = clothes.def + gauntlet.def + level.Def +
                      StatusCalculator::GetCalculateClothesDefFromBuildUp(clothes.rareLv, clothes.buildUp) +
                      StatusCalculator::GetCalculateGauntletDefFromBuildUp(gauntlet.rareLv, gauntlet.buildUp) +
                      tree.def;
  const int spiritAtkBase =
      weapon.spiritAtk + level.SpiritAtk +
      StatusCalculator::GetCalculateSpiritAtkFromBuildUp(weapon.equipType, weapon.rareLv, weapon.buildUp) +
      tree.spiritAtk;
  const int spiritDefBase =
      clothes.spiritDef + gauntlet.spiritDef + level.SpiritDef +
      StatusCalculator::GetCalculateClothesSpiritDefFromBuildUp(clothes.rareLv, clothes.buildUp) +
      StatusCalculator::GetCalculateGauntletSpiritDefFromBuildUp(gauntlet.rareLv, gauntlet.buildUp) + tree.spiritDef;

  const ItemOptionContainer& options = result.options;
  // The bonus is taken from the complete base, build-up and tree included, so each base has to be
  // finished first. If the options yield 20 for a base of 200, the result is 220.
  result.hp = hpBase + StatusCalculator::GetCalculateHp(hpBase, options);
  result.sp = spBase + StatusCalculator::GetCalculateSp(spBase, options);
  result.atk = atkBase + StatusCalculator::GetCalculateAtk(atkBase, options);
  result.def = defBase + StatusCalculator::GetCalculateDef(defBase, options);
  result.spiritAtk = spiritAtkBase + StatusCalculator::GetCalculateSpiritAtk(spiritAtkBase, options);
  result.spiritDef = spiritDefBase + StatusCalculator::GetCalculateSpiritDef(spiritDefBase, options);

  // From here on the values depend on the options alone; level, build-up and skill tree do not
  // change them.
  result.rgPoison = StatusCalculator::GetRgPoison(options);
  result.rgParalysis = StatusCalculator::GetRgParalysis(options);
  result.rgFire = StatusCalculator::GetRgFire(options);
  result.rgThunder = StatusCalculator::GetRgThunder(options);
  result.rgWater = StatusCalculator::GetRgWater(options);
  result.criticalRate = StatusCalculator::GetCriticalRate(options);
  result.criticalDamage = StatusCalculator::GetCriticalDamage(options);
  result.damageCut = StatusCalculator::GetDamageCut(options);
  result.skillUpDamage = StatusCalculator::GetSkillUpDamage(options);
  result.battleEndHpUp = StatusCalculator::GetBattleEndHpUp(options);
  result.battleEndSpUp = StatusCalculator::GetBattleEndSpUp(options);
  return result;
}

// The options, the tree share and the pet's item id are not passed on, so a caller that needs them
// must keep this object.
void CharacterStatistics::ApplyTo(BattleStatus& status) const {
  status.playerMaxHp = hp;
  status.playerMaxSp = sp;
  status.playerAttackSpeed = attackSpeed;
  status.playerAtk = atk;
  status.playerDef = def;
  status.playerSpiritAtk = spiritAtk;
  status.playerSpiritDef = spiritDef;
  status.rgPoison = rgPoison;
  status.rgParalysis = rgParalysis;
  status.rgFire = rgFire;
  status.rgThunder = rgThunder;
  status.rgWater = rgWater;
  status.criticalRate = criticalRate;
  // The percentage becomes a multiplier here, so 125 is stored as 1.25; the other values are
  // copied in the unit they already have.
  status.criticalDamage = static_cast<float>(criticalDamage) / 100.0f;
  status.damageCut = damageCut;
  status.skillUpDamage = skillUpDamage;
  status.battleEndHpUp = battleEndHpUp;
  status.battleEndSpUp = battleEndSpUp;
}

}  // namespace yorunagi
