/*
 * Checks how a character's final stats are put together from the level row, equipped items,
 * build-up, skill tree and item options. The fixture fills small in-memory tables; a test sets the
 * inventory, and the tree where needed, and then calls Calculate, which passes all of it to the
 * static function under test. Flat amounts are summed first and percentage options are applied to
 * that sum, which the expected values spell out term by term. One test also copies the result into
 * a BattleStatus.
 */
#include <gtest/gtest.h>

#include "rules/CharacterStatistics.hpp"

namespace yorunagi {
namespace {

constexpr int kSamurai = 1;
constexpr int kNinja = 2;
constexpr int kMonk = 3;

// A small world: a few items, two level rows and two tree items.
class CharacterStatisticsTest : public ::testing::Test {
 protected:
  // Runs afresh for each test, so changes to the tables do not carry over. The Monk has no level
  // row on purpose, because the missing-row test depends on it.
  CharacterStatisticsTest() {
    items.sheets.push_back({"Entity_ItemData",
                            {
                                Item(1, 1, 4, 1, 1.2f, 40, 0, 0, 0, 17),    // rank-4 katana for the Samurai, HighAtkUp
                                Item(3, 1, 4, 3, 1.5f, 0, 0, 30, 0, 0),     // rank-4 staff for the Monk
                                Item(76, 2, 4, 9, 0.0f, 0, 20, 0, 10, 12),  // rank-4 armour, MiddleRgFireUp
                                Item(102, 3, 2, 9, 0.0f, 0, 8, 0, 8, 0),    // rank-2 gauntlet
                                Item(121, 4, 1, 9, 0.0f, 0, 0, 0, 0, 24),   // soul, MiddleCriticalRateUp
                                Item(132, 5, 1, 9, 0.0f, 0, 0, 0, 0, 25),   // pet, MiddleHpUpAndSp
                            }});
    levels.sheets.push_back({"Entity_LvData",
                             {Level(kSamurai, 1, 100, 50, 10, 10, 5, 5), Level(kSamurai, 2, 120, 60, 12, 12, 6, 6),
                              Level(kNinja, 1, 90, 40, 9, 8, 9, 8)}});
    treeItems[1] = Tree(1, 10, 5, 2, 0, 0, 0);
    treeItems[2] = Tree(2, 0, 0, 0, 3, 0, 4);
  }

  static Entity_ItemData::Param Item(int id, int type, int rareLv, int equipType, float speed, int atk, int def,
                                     int spiritAtk, int spiritDef, int normalOption) {
    Entity_ItemData::Param row;
    row.ItemId = id;
    row.ItemType = type;
    row.RareLv = rareLv;
    row.EquipType = equipType;
    row.Speed = speed;
    row.Atk = atk;
    row.Def = def;
    row.SpiritAtk = spiritAtk;
    row.SpiritDef = spiritDef;
    row.NormalOption = normalOption;
    return row;
  }

  static Entity_LvData::Param Level(int character, int lv, int hp, int sp, int atk, int def, int spiritAtk,
                                    int spiritDef) {
    // Filled by position, so the order must match the struct's fields. The fixed 10 is a column
    // that these tests do not vary.
    return {character, lv, 10, hp, sp, atk, def, spiritAtk, spiritDef};
  }

  static Entity_SkillTreeItemData::Param Tree(int id, int hp, int sp, int atk, int def, int spiritAtk, int spiritDef) {
    return {"", id, hp, sp, atk, def, spiritAtk, spiritDef};
  }

  // Extra options fill the four option fields in order, so pass at most four; fields left out keep
  // their default.
  static ItemData Owned(int itemId, int equipNo, int buildUp = 0, std::initializer_list<int> exOptions = {}) {
    ItemData item;
    item.itemId = itemId;
    item.equipNo = equipNo;
    item.itemBuildUp = buildUp;
    int* fields[] = {&item.exOption1, &item.exOption2, &item.exOption3, &item.exOption4};
    int i = 0;
    for (int option : exOptions) *fields[i++] = option;
    return item;
  }

  // Reads the members at the time of the call, so inventory and tree have to be set beforehand.
  CharacterStatistics Calculate(int character, int lv) const {
    return CharacterStatistics::Calculate(character, lv, inventory, items, levels, tree, treeItems);
  }

  Entity_ItemData items;
  Entity_LvData levels;
  std::map<int, Entity_SkillTreeItemData::Param> treeItems;
  std::vector<ItemData> inventory;
  SkillTreeData tree;
};

TEST_F(CharacterStatisticsTest, NothingEquippedGivesTheLevelRow) {
  // Owning the katana is not enough: marked as not equipped, it must add neither its 40 attack nor
  // its 1.2 speed.
  inventory = {Owned(1, ItemData::kNotEquipped)};
  const CharacterStatistics stats = Calculate(kSamurai, 2);
  EXPECT_EQ(stats.hp, 120);
  EXPECT_EQ(stats.sp, 60);
  EXPECT_EQ(stats.atk, 12);
  EXPECT_EQ(stats.def, 12);
  EXPECT_EQ(stats.spiritAtk, 6);
  EXPECT_EQ(stats.spiritDef, 6);
  EXPECT_EQ(stats.criticalDamage, 125);
  EXPECT_EQ(stats.criticalRate, 0);
  EXPECT_EQ(stats.rgFire + stats.rgPoison + stats.rgParalysis + stats.rgThunder + stats.rgWater, 0);
  EXPECT_EQ(stats.petItemId, 0);
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.0f);
  // The speed without a weapon depends on the character: 0.8 here against 1.0 for the Samurai.
  EXPECT_FLOAT_EQ(Calculate(kNinja, 1).attackSpeed, 0.8f);
}

// A character without a level row gets zero stats instead of an error, but the base critical
// damage of 125 stays.
TEST_F(CharacterStatisticsTest, MissingLevelRowGivesZeroBases) {
  const CharacterStatistics stats = Calculate(kMonk, 1);
  EXPECT_EQ(stats.hp, 0);
  EXPECT_EQ(stats.atk, 0);
  EXPECT_EQ(stats.criticalDamage, 125);
}

TEST_F(CharacterStatisticsTest, FullEquipmentBuildUpTreeAndOptions) {
  inventory = {
      Owned(1, 1, 10, {12, 12}),  // two AtkUpLv4 + HighAtkUp: 50 points; build-up 80 attack, no spirit
      Owned(76, 2, 5, {37, 53}),  // RgFireUpLv3 does not count on clothes; DamageCutLv2
      Owned(102, 3, 5, {37}),     // RgFireUpLv3 counts on the gauntlet
      Owned(121, 4, 0, {46}),     // CriticalRateUpLv3 + MiddleCriticalRateUp
      Owned(132, 5, 0, {50}),     // BattleEndHpUp does not count on the pet
  };
  // Entries 1 and 2 add up to 10 HP, 5 SP, 2 attack, 3 defence and 4 spirit defence; the unknown
  // id is skipped.
  tree.passiveSkillList = {1, 2, 99};  // 99 has no row
  const CharacterStatistics stats = Calculate(kSamurai, 1);

  // The 15 % is taken from level plus tree, 100 + 10 = 110, and the 16.5 it yields becomes 16.
  EXPECT_EQ(stats.hp, 110 + 16);                    // pet's MiddleHpUpAndSp: 16.5 -> 16
  EXPECT_EQ(stats.sp, 55 + 8);                      // 8.25
  // The attack options total 50 % and apply to the whole 132, so build-up and tree points are
  // raised as well.
  EXPECT_EQ(stats.atk, 132 + 66);                   // 40 + 10 + 80 + 2, +50 %
  EXPECT_EQ(stats.def, 20 + 8 + 10 + 30 + 10 + 3);  // no defence options
  EXPECT_EQ(stats.spiritAtk, 5);                    // equip type 1 gains no spirit attack
  EXPECT_EQ(stats.spiritDef, 10 + 8 + 5 + 30 + 10 + 4);
  EXPECT_EQ(stats.rgFire, 20);  // normal 10 on clothes + gauntlet EX 10
  EXPECT_EQ(stats.rgWater, 0);
  EXPECT_EQ(stats.criticalRate, 25);
  EXPECT_EQ(stats.criticalDamage, 125);
  EXPECT_FLOAT_EQ(stats.damageCut, 0.1f);
  // The option exists on the pet, but that slot does not accept it, so the value stays 0.
  EXPECT_FLOAT_EQ(stats.battleEndHpUp, 0.0f);
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.2f);
  EXPECT_EQ(stats.petItemId, 132);

  BattleStatus status;
  // A current HP that differs from the new maximum shows that ApplyTo updates the maximum and
  // leaves the current value alone.
  status.playerHp = 7;
  stats.ApplyTo(status);
  EXPECT_EQ(status.playerHp, 7);
  EXPECT_EQ(status.playerMaxHp, stats.hp);
  EXPECT_EQ(status.playerAtk, stats.atk);
  // The percentage 125 becomes the factor 1.25 on the way into the battle status.
  EXPECT_FLOAT_EQ(status.criticalDamage, 1.25f);
  EXPECT_FLOAT_EQ(status.damageCut, 0.1f);
  EXPECT_EQ(status.rgFire, 20);
}

TEST_F(CharacterStatisticsTest, FirstEquippedItemPerSlotAndRowlessItemsAreSkipped) {
  inventory = {
      Owned(500, 1, 0, {12}),  // no table row: the weapon slot stays empty
      Owned(3, 1, 10),         // not used: only the first equipped item is looked at
  };
  CharacterStatistics stats = Calculate(kSamurai, 1);
  EXPECT_EQ(stats.atk, 10);
  // The speed proves that the second weapon was not used as a replacement: the staff would have
  // given 1.5. Attack alone would not show it, as the staff adds none.
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.0f);

  inventory = {Owned(3, 1, 10), Owned(1, 1, 10)};  // the Monk's staff first
  stats = Calculate(kSamurai, 1);
  EXPECT_EQ(stats.atk, 10);  // equip type 3 adds no attack from build-up
  // Level 5, staff 30 and build-up 80 all go to spirit attack. The item's equip type decides this,
  // not the character, so the Samurai gets the staff's values too.
  EXPECT_EQ(stats.spiritAtk, 5 + 30 + 80);
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.5f);
}

}  // namespace
}  // namespace yorunagi
