#pragma once

#include <map>
#include <vector>

#include "foundation/BattleStatus.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"
#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

// The character's statistics from level, equipment, build-up, skill tree and
// options: what the stage scene loads into the battle and the character panel shows.
struct CharacterStatistics {
  ItemOptionContainer options;  // the equipped items' options, slot by slot
  float attackSpeed = 0.0f;     // the weapon's interval, or the character's default
  int hp = 0;
  int sp = 0;
  int atk = 0;
  int def = 0;
  int spiritAtk = 0;
  int spiritDef = 0;
  int rgPoison = 0;
  int rgParalysis = 0;
  int rgFire = 0;
  int rgThunder = 0;
  int rgWater = 0;
  int criticalRate = 0;    // percent
  int criticalDamage = 0;  // percent, 125 and up
  float damageCut = 0.0f;
  float skillUpDamage = 0.0f;
  float battleEndHpUp = 0.0f;
  float battleEndSpUp = 0.0f;
  int petItemId = 0;  // item id of the equipped pet; 0 = none
  // The skill tree's share of the bases (the character panel shows it beside each value).
  struct TreeBonus {
    int hp = 0, sp = 0, atk = 0, def = 0, spiritAtk = 0, spiritDef = 0;
  } tree;

  // For each slot the first inventory item equipped there counts; an item
  // without a table row leaves its slot empty, a missing level row gives base 0.
  static CharacterStatistics Calculate(int characterNo, int lv, const std::vector<ItemData>& inventory,
                                       const Entity_ItemData& itemTable, const Entity_LvData& lvTable,
                                       const SkillTreeData& skillTree,
                                       const std::map<int, Entity_SkillTreeItemData::Param>& skillTreeItems);

  // Maxima and every battle value; the current HP and SP are the caller's to set.
  void ApplyTo(BattleStatus& status) const;
};

}  // namespace yorunagi
