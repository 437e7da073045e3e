// The shipped numeric tables: every id the game looks up has its row, the rows agree
// with the rules that read them, and the design's shape (ranks, gauges, Hard) holds.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/ContentIds.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GameUtility.hpp"
#include "rules/BattleCalculator.hpp"
#include "rules/ItemOptionContainer.hpp"
#include "rules/StatusCalculator.hpp"

namespace yorunagi {
namespace {

using GameLv = GameUtility::GameLv;

// These bounds serve both as loop limits and as expected counts. Asking for exactly as many
// distinct ids as the last id, and for one row of each id from 1 up, leaves no room for a gap, an
// id 0 or a stray id past the end.
constexpr int kLastItemId = kMaxItemId;
constexpr int kLastEnemyId = kMaxEnemyId;
// Table ids start at 1 and run one ahead of the enum's values, hence the added one. A skill
// appended to the enum needs its name here, or its new row breaks the count check.
constexpr int kLastEnemySkillId = static_cast<int>(GameUtility::EnemySkillType::Skill68_VenomInk) + 1;
constexpr int kSkillsPerCharacter = 15;
constexpr int kCharacters[] = {1, 2, 3};

// The tables are loaded once and shared through static pointers, so a test must only read them: a
// change would be seen by the tests that run after it. Load problems are kept instead of being
// asserted during setup. Each test that looks up rows asserts first that the list is empty, so a
// failed load stops it before it follows a pointer to a row that never arrived.
class TablesContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables_ = new DataTables;
    problems_ = new std::vector<std::string>(tables_->LoadAll());
  }
  // The static pointers own their objects, so both are released here after the last test of the
  // suite.
  static void TearDownTestSuite() {
    delete tables_;
    delete problems_;
  }

  // Returns a reference into the first sheet, not a copy, so pointers to its rows stay valid as
  // long as the shared tables live. For a table without sheets, at(0) throws and the test fails
  // instead of reading past the end.
  template <class Table>
  static const auto& Rows(const Table& table) {
    return table.sheets.at(0).list;
  }

  static inline DataTables* tables_ = nullptr;
  static inline std::vector<std::string>* problems_ = nullptr;
};

// Counts rows by a key so holes and repeats both show.
template <class Rows, class KeyOf>
auto CountBy(const Rows& rows, KeyOf keyOf) {
  // The key type follows from what keyOf returns, with reference and const removed so that it can
  // be a map key. The call to front() stands inside decltype and is never run, so an empty list
  // simply gives an empty map.
  std::map<std::decay_t<decltype(keyOf(rows.front()))>, int> counts;
  for (const auto& row : rows) {
    // A new key starts at 0, so its first row makes it 1. Ids 1, 2, 2 give two keys with counts 1
    // and 2. The size alone would hide the repeat, so most callers check both the size and the
    // count of each id.
    ++counts[keyOf(row)];
  }
  return counts;
}

TEST_F(TablesContentTest, NumericTablesLoadWithOneSheetEach) {
  EXPECT_TRUE(problems_->empty()) << ::testing::PrintToString(*problems_);
  // Rows() reads the first sheet only, so a second sheet in one of these tables would hold rows
  // that the other tests never walk.
  EXPECT_EQ(tables_->itemData.sheets.size(), 1u);
  EXPECT_EQ(tables_->enemyData.sheets.size(), 1u);
  EXPECT_EQ(tables_->stageData.sheets.size(), 1u);
}

TEST_F(TablesContentTest, EveryItemIdHasExactlyOneRowOfItsKind) {
  ASSERT_TRUE(problems_->empty());
  const auto counts = CountBy(Rows(tables_->itemData), [](const auto& row) { return row.ItemId; });
  EXPECT_EQ(counts.size(), static_cast<size_t>(kLastItemId)) << "only the ids of the item records belong in the table";
  for (int id = 1; id <= kLastItemId; ++id) {
    SCOPED_TRACE(fmt::format("item {}", id));
    // The map is const and cannot be read with the index operator, so a missing id is turned into
    // 0 by hand. The assertion is fatal because the next line dereferences the lookup's result.
    ASSERT_EQ(counts.count(id) ? counts.at(id) : 0, 1);
    const auto& item = *tables_->itemData.FindItem(id);
    // Name keys pad the id to four digits: item 7 needs the key Item0007.
    EXPECT_EQ(item.NameKey, fmt::format("Item{:04d}", id));
    EXPECT_GE(item.RareLv, 1);
    EXPECT_LE(item.RareLv, 4);
    EXPECT_GT(item.SellValue, 0);
    // The kind follows from the id range alone: 1 to 75, 76 to 100, 101 to 120, 121 to 130, and
    // the rest. Items added inside a range move these borders, and the limit of 75 is used again
    // in the weapon test below.
    const int kind = id <= 75 ? 1 : id <= 100 ? 2 : id <= 120 ? 3 : id <= 130 ? 4 : 5;
    EXPECT_EQ(item.ItemType, kind);
    // The EX option family follows kind and rank.
    const int rank = item.RareLv;
    switch (kind) {
      case 1: {
        // Ids 1, 2, 3 give 0, 1, 2 and id 4 starts again at 0, so weapons must be added in threes
        // to keep the turn.
        const int weapon = (id - 1) % 3;  // Katana, Tantou, Tsue in turn
        EXPECT_EQ(item.EquipType, weapon + 1);
        EXPECT_GT(item.Speed, 0.0f);
        // Comparing two truth values fails in both directions: a Katana without attack is an
        // error, and so is a Tsue that has some.
        EXPECT_EQ(item.Atk > 0, weapon != 2) << "Katana and Tantou carry attack";
        EXPECT_EQ(item.SpiritAtk > 0, weapon != 0) << "Tantou and Tsue carry spirit attack";
        // Each rank owns three tables, one per weapon. A rank 4 Tantou gives 3 * 3 + 1 + 1 = 11.
        // The four ranks fill tables 1 to 12, and the other kinds follow from 13.
        EXPECT_EQ(item.ExOptionTableNo, 3 * (rank - 1) + weapon + 1);
        break;
      }
      case 2:
      case 3:
        EXPECT_GT(item.Def, 0);
        EXPECT_GT(item.SpiritDef, 0);
        EXPECT_EQ(item.Atk + item.SpiritAtk, 0);
        // Kind 2 takes tables 13 to 16 and kind 3 takes 17 to 20, one for each rank. A kind 3 item
        // of rank 3 must therefore name table 19.
        EXPECT_EQ(item.ExOptionTableNo, (kind == 2 ? 12 : 16) + rank);
        break;
      default:
        EXPECT_EQ(item.Atk + item.Def + item.SpiritAtk + item.SpiritDef, 0) << "souls and pets carry options only";
        EXPECT_LT(item.MaxBuildUp, 1) << "nothing would grow from building it up";
        // Here the table is held to a range and not tied to the rank: 21 to 23 for kind 4 and 24
        // to 27 for kind 5.
        EXPECT_GE(item.ExOptionTableNo, kind == 4 ? 21 : 24);
        EXPECT_LE(item.ExOptionTableNo, kind == 4 ? 23 : 27);
        break;
    }
    // The counterpart to the default case above: these kinds must allow at least one build-up step
    // and ask a price for it.
    if (kind <= 3) {
      EXPECT_GT(item.MaxBuildUp, 0);
      EXPECT_GT(item.BuildCost, 0);
    }
    // For weapons the switch has already fixed the value to 1, 2 or 3, so 9 is acceptable only on
    // the other kinds.
    EXPECT_TRUE(item.EquipType == 9 || (item.EquipType >= 1 && item.EquipType <= 3));
    // 0 stands for an item without a normal option; the option test below skips those rows.
    EXPECT_GE(item.NormalOption, 0);
    EXPECT_LE(item.NormalOption, 25);
  }
}

// Walks the weapons of one kind in id order and keeps the weakest and the strongest power of each
// rank. Both ends must rise from rank to rank, but the spans may overlap: 10 to 30 followed by 20
// to 40 passes.
TEST_F(TablesContentTest, WeaponsOfEachKindGrowStrongerWithRank) {
  ASSERT_TRUE(problems_->empty());
  for (int weapon = 0; weapon < 3; ++weapon) {
    SCOPED_TRACE(fmt::format("weapon kind {}", weapon + 1));
    std::map<int, std::pair<int, int>> powerByRank;  // rank -> weakest, strongest
    int previousRank = 1;
    for (int id = weapon + 1; id <= 75; id += 3) {
      const auto& item = *tables_->itemData.FindItem(id);
      EXPECT_GE(item.RareLv, previousRank) << "ranks rise with the tier, item " << id;
      previousRank = item.RareLv;
      // The larger of the two values is the one a Katana or a Tsue carries, since its other value
      // is zero. A Tantou has both and is judged by the better one.
      const int power = std::max(item.Atk, item.SpiritAtk);
      // The first weapon of a rank sets both ends to its own power; for later ones try_emplace
      // leaves the pair alone and the next two lines widen it. Powers 12, 9, 15 give 12 to 12,
      // then 9 to 12, then 9 to 15.
      auto [found, added] = powerByRank.try_emplace(item.RareLv, power, power);
      found->second.first = std::min(found->second.first, power);
      found->second.second = std::max(found->second.second, power);
    }
    // This must be fatal: the index operator below would add a missing rank as a pair of zeros and
    // compare against that.
    ASSERT_EQ(powerByRank.size(), 4u) << "every rank has weapons of every kind";
    for (int rank = 2; rank <= 4; ++rank) {
      EXPECT_GT(powerByRank[rank].first, powerByRank[rank - 1].first) << "rank " << rank;
      EXPECT_GT(powerByRank[rank].second, powerByRank[rank - 1].second) << "rank " << rank;
    }
  }
  // The Ninja's blades are the fastest, staves the slowest.
  for (int tier = 0; tier < 25; ++tier) {
    // Tier 0 is items 1 to 3 and tier 24 is items 73 to 75, which covers the whole weapon range. A
    // lower Speed value is the faster weapon.
    const float katana = tables_->itemData.FindItem(3 * tier + 1)->Speed;
    const float tantou = tables_->itemData.FindItem(3 * tier + 2)->Speed;
    const float tsue = tables_->itemData.FindItem(3 * tier + 3)->Speed;
    EXPECT_LT(tantou, katana) << "tier " << tier + 1;
    EXPECT_LT(katana, tsue) << "tier " << tier + 1;
  }
}

// Everything the options of one container change, at a base of 100 for the statistics.
std::vector<float> OptionEffects(const ItemOptionContainer& container) {
  // The list is compared as a whole against that of an empty container. An option that changes
  // only a value not listed here would look as if it did nothing, so a new kind of effect needs
  // its own entry.
  return {static_cast<float>(StatusCalculator::GetCalculateHp(100, container)),
          static_cast<float>(StatusCalculator::GetCalculateSp(100, container)),
          static_cast<float>(StatusCalculator::GetCalculateAtk(100, container)),
          static_cast<float>(StatusCalculator::GetCalculateDef(100, container)),
          static_cast<float>(StatusCalculator::GetCalculateSpiritAtk(100, container)),
          static_cast<float>(StatusCalculator::GetCalculateSpiritDef(100, container)),
          static_cast<float>(StatusCalculator::GetRgPoison(container)),
          static_cast<float>(StatusCalculator::GetRgParalysis(container)),
          static_cast<float>(StatusCalculator::GetRgFire(container)),
          static_cast<float>(StatusCalculator::GetRgThunder(container)),
          static_cast<float>(StatusCalculator::GetRgWater(container)),
          static_cast<float>(StatusCalculator::GetCriticalRate(container)),
          static_cast<float>(StatusCalculator::GetCriticalDamage(container)),
          StatusCalculator::GetSkillUpDamage(container)};
}

// A normal option only counts from some slots; one on the wrong kind of item, or one its
// only wearer cannot use, is dead weight the player is told about.
TEST_F(TablesContentTest, EveryNormalOptionCountsInItsItemsSlotForItsWearer) {
  ASSERT_TRUE(problems_->empty());
  using Option = GameUtility::NormalOptionType;
  const std::set<int> attackOptions = {static_cast<int>(Option::LowAtkUp), static_cast<int>(Option::MiddleAtkUp),
                                       static_cast<int>(Option::HighAtkUp)};
  const std::set<int> spiritOptions = {static_cast<int>(Option::LowSpiritAtkUp),
                                       static_cast<int>(Option::MiddleSpiritAtkUp),
                                       static_cast<int>(Option::HighSpiritAtkUp)};
  // Exact comparison of floats works here because both lists come from the same calculations:
  // equal inputs give equal results, and only an option that counts can make them differ.
  const auto none = OptionEffects(ItemOptionContainer{});
  for (const auto& item : Rows(tables_->itemData)) {
    // Without an option the effects equal the baseline, and the check for a difference below would
    // fail.
    if (item.NormalOption == 0) {
      continue;
    }
    SCOPED_TRACE(fmt::format("item {} with option {}", item.ItemId, item.NormalOption));
    ItemOptionContainer container;
    // The item's own type picks the slot, so the option is tried where the item is worn. The
    // container is new for each row, so nothing carries over from the item before.
    container.SetNormalOption(item.ItemType, item.NormalOption);
    EXPECT_NE(OptionEffects(container), none) << "the option does not count in this slot";
    // Only equip types 1 and 3 are restricted. Type 2, the Tantou, carries both kinds of attack,
    // so either option family helps its wearer.
    if (item.EquipType == 1) {
      EXPECT_EQ(spiritOptions.count(item.NormalOption), 0u) << "the Samurai's hits use attack";
    }
    if (item.EquipType == 3) {
      EXPECT_EQ(attackOptions.count(item.NormalOption), 0u) << "the Monk's hits use spirit attack";
    }
  }
}

TEST_F(TablesContentTest, EveryEnemyHasOneRowOnEachGameLevelAndHardIsStronger) {
  ASSERT_TRUE(problems_->empty());
  std::map<std::pair<int, int>, int> counts;
  for (const auto& row : Rows(tables_->enemyData)) {
    ++counts[{row.EnemyId, row.GameLv}];
  }
  // The size has to be checked before the loop, because the index operator used there adds any
  // missing pair to the map. Together with the two counts for each id it also rules out game
  // levels other than 0 and 1.
  EXPECT_EQ(counts.size(), static_cast<size_t>(2 * kLastEnemyId));
  for (int id = 1; id <= kLastEnemyId; ++id) {
    SCOPED_TRACE(fmt::format("enemy {}", id));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Both assertions are fatal because the lookups below are dereferenced at once.
    ASSERT_EQ((counts[{id, 0}]), 1);
    ASSERT_EQ((counts[{id, 1}]), 1);
    const auto& normal = *tables_->enemyData.FindEnemy(id, 0);
    const auto& hard = *tables_->enemyData.FindEnemy(id, 1);
    for (const auto* row : {&normal, &hard}) {
      EXPECT_EQ(row->NameKey, fmt::format("Enemy{:04d}", id));
      EXPECT_GE(row->EnemyLv, 1);
      EXPECT_GT(row->Hp, 0);
      EXPECT_GE(row->Def, 1);
      EXPECT_GE(row->SpiritDef, 1);
      EXPECT_GT(row->Atk, 0);
      EXPECT_GT(row->SpiritAtk, 0);
      EXPECT_TRUE(row->AttackElement == 0 || row->AttackElement == 1);
      for (const int resistance : {row->RgFire, row->RgThunder, row->RgWater}) {
        // Resistances may drop below zero, down to -50, but never pass 100.
        EXPECT_GE(resistance, -50);
        EXPECT_LE(resistance, 100);
      }
      EXPECT_GT(row->Exp, 0);
      EXPECT_GT(row->DropSoul, 0);
    }
    // These comparisons are strict, so a Hard row copied unchanged from Normal fails. Defences,
    // spirit attack and dropped souls are not compared between the levels.
    EXPECT_GT(hard.EnemyLv, normal.EnemyLv);
    EXPECT_GT(hard.Hp, normal.Hp);
    EXPECT_GT(hard.Atk, normal.Atk);
    EXPECT_GT(hard.Exp, normal.Exp);
    EXPECT_EQ(hard.AttackElement, normal.AttackElement) << "the same yokai on both levels";
    EXPECT_EQ(hard.RgFire, normal.RgFire);
  }
}

TEST_F(TablesContentTest, EveryEnemySkillHasOneRowWhoseHitsParse) {
  ASSERT_TRUE(problems_->empty());
  const auto counts = CountBy(Rows(tables_->enemySkillData), [](const auto& row) { return row.EnemySkillId; });
  EXPECT_EQ(counts.size(), static_cast<size_t>(kLastEnemySkillId));
  for (int id = 1; id <= kLastEnemySkillId; ++id) {
    SCOPED_TRACE(fmt::format("enemy skill {}", id));
    ASSERT_EQ(counts.count(id) ? counts.at(id) : 0, 1);
    const auto& skill = *tables_->enemySkillData.FindEnemySkill(id);
    EXPECT_EQ(skill.NameKey, fmt::format("EnemySkill{:04d}", id));
    // Parsing gives no value for text it cannot read, so the fatal check comes before the result
    // is dereferenced and prints the text that failed. Each entry is the rate of one hit, and a
    // skill has one to five of them.
    const auto rates = DamageRate::Parse(skill.DamageRate);
    ASSERT_TRUE(rates.has_value()) << skill.DamageRate;
    EXPECT_GE(rates->size(), 1u);
    EXPECT_LE(rates->size(), 5u);
    for (const float rate : *rates) {
      EXPECT_GT(rate, 0.0f);
    }
    EXPECT_TRUE(skill.AttackElement == 0 || skill.AttackElement == 1);
    EXPECT_GE(skill.Element, 0);
    EXPECT_LE(skill.Element, 3);
    for (const int chance : {skill.Poison, skill.BigPoison, skill.Paralysis, skill.BigParalysis}) {
      EXPECT_GE(chance, 0);
      EXPECT_LE(chance, 100);
    }
  }
}

// The numbers are a character's own 1 to 15, not table ids; GetSkillId turns them into ids. Every
// recovery number is listed under support as well.
struct SupportNumbers {
  int character;
  std::set<int> support;   // every support number of the battle
  std::set<int> recovery;  // the ones that give back HP
};

// Support skills close each character's list, leaving attack skills 1 to 7, 1 to 9 and 1 to 6.
// Moving a skill across that border means changing this list, the table's flags and the battle's
// two rules together.
const SupportNumbers kSupportNumbers[] = {
    {1, {8, 9, 10, 11, 12, 13, 14, 15}, {8, 9, 10}},
    {2, {10, 11, 12, 13, 14, 15}, {10, 11, 12}},
    {3, {7, 8, 9, 10, 11, 12, 13, 14, 15}, {7, 8, 9, 10}},
};

TEST_F(TablesContentTest, EachCharacterHasFifteenSkillsWithTheBattlesSupportFlags) {
  ASSERT_TRUE(problems_->empty());
  const auto counts = CountBy(Rows(tables_->skillData), [](const auto& row) { return row.SkillId; });
  EXPECT_EQ(counts.size(), static_cast<size_t>(3 * kSkillsPerCharacter)) << "no ids besides the 45";
  for (const auto& expected : kSupportNumbers) {
    // Starts again at zero for each character, since costs are compared only within one
    // character's attack skills.
    float previousAttackCost = 0.0f;
    for (int number = 1; number <= kSkillsPerCharacter; ++number) {
      const int id = GameUtility::GetSkillId(number, expected.character);
      SCOPED_TRACE(fmt::format("skill {}", id));
      ASSERT_EQ(counts.count(id) ? counts.at(id) : 0, 1);
      const auto& skill = *tables_->skillData.FindSkill(id);
      EXPECT_EQ(skill.NameKey, fmt::format("Skill{}", id));
      EXPECT_EQ(skill.TextKey, fmt::format("SkillText{}", id));
      EXPECT_GT(skill.Cost, 0);
      EXPECT_GT(skill.CoolTime, 0.0f);
      const bool support = expected.support.count(number) > 0;
      const bool recovery = expected.recovery.count(number) > 0;
      EXPECT_EQ(skill.IsSupport, support);
      EXPECT_EQ(skill.IsRecovery, recovery);
      // The battle's own rules agree: a support number has an effect, a recovery one a rate.
      EXPECT_EQ(!BattleCalculator::GetSupportSkillAnimeName(number, expected.character).empty(), support);
      // The comparison gives a truth value that must match the list, so a recovery rate on a skill
      // not listed as recovery fails too.
      EXPECT_EQ(BattleCalculator::GetRecoveryValueFromSkill(number, expected.character) > 0.0f, recovery);
      const auto rates = DamageRate::Parse(skill.DamageRate);
      // The text must parse for support skills as well, but their rates are not looked at any
      // further.
      ASSERT_TRUE(rates.has_value()) << skill.DamageRate;
      if (!support) {
        EXPECT_GE(rates->size(), 1u);
        for (const float rate : *rates) {
          EXPECT_GT(rate, 0.0f);
        }
        // Equal costs pass: 10, 10, 15 is fine, while 10 followed by 8 fails.
        EXPECT_GE(static_cast<float>(skill.Cost), previousAttackCost) << "attack skills rise in cost";
        previousAttackCost = static_cast<float>(skill.Cost);
        EXPECT_GE(skill.Element, 0);
        EXPECT_LE(skill.Element, 3);
      }
    }
  }
}

TEST_F(TablesContentTest, LevelsRunWithoutGapsToALastRowWithNegativeNext) {
  ASSERT_TRUE(problems_->empty());
  for (const int character : kCharacters) {
    SCOPED_TRACE(fmt::format("character {}", character));
    // Rows are gathered in table order without sorting, so the check on Lv below demands that each
    // character's levels stand in ascending order in the sheet. Rows of other characters may lie
    // between them.
    std::vector<const Entity_LvData::Param*> levels;
    for (const auto& row : Rows(tables_->lvData)) {
      if (row.CharacterLvId == character) {
        levels.push_back(&row);
      }
    }
    ASSERT_GE(levels.size(), 2u);
    for (size_t i = 0; i < levels.size(); ++i) {
      const auto& row = *levels[i];
      EXPECT_EQ(row.Lv, static_cast<int>(i) + 1) << "levels in order from 1";
      // A negative Next marks the end of the levels. The gauge test below finds the top level by
      // that sign, so it may appear on the last row only.
      if (i + 1 < levels.size()) {
        EXPECT_GT(row.Next, 0) << "level " << row.Lv;
      } else {
        EXPECT_LT(row.Next, 0) << "the last level";
      }
      if (i > 0) {
        const auto& before = *levels[i - 1];
        // HP must grow with every level, while the other values may stay the same but not fall.
        EXPECT_GT(row.Hp, before.Hp);
        EXPECT_GE(row.Sp, before.Sp);
        EXPECT_GE(row.Atk, before.Atk);
        EXPECT_GE(row.Def, before.Def);
        EXPECT_GE(row.SpiritAtk, before.SpiritAtk);
        EXPECT_GE(row.SpiritDef, before.SpiritDef);
      }
    }
  }
}

// The four gauges of character select read HP, SP, attack and spirit attack.
TEST_F(TablesContentTest, TopLevelValuesRankTheCharactersAsTheirGauges) {
  ASSERT_TRUE(problems_->empty());
  // Gives the character's row with a negative Next, or null if there is none, which the assertion
  // below catches before any use.
  const auto top = [&](int character) {
    const Entity_LvData::Param* last = nullptr;
    for (const auto& row : Rows(tables_->lvData)) {
      if (row.CharacterLvId == character && row.Next < 0) {
        last = &row;
      }
    }
    return last;
  };
  const auto* samurai = top(1);
  const auto* ninja = top(2);
  const auto* monk = top(3);
  ASSERT_TRUE(samurai && ninja && monk);
  // The characters are compared at their last levels, which is only fair if those levels are
  // equal.
  EXPECT_EQ(samurai->Lv, ninja->Lv);
  EXPECT_EQ(ninja->Lv, monk->Lv);
  // Gauges 0.8 / 0.7 / 0.4, 0.3 / 0.5 / 0.8, 1.0 / 0.7 / 0.3, 0.3 / 0.4 / 1.0.
  EXPECT_GT(samurai->Hp, ninja->Hp);
  EXPECT_GT(ninja->Hp, monk->Hp);
  // Only the order is checked, not the proportions. SP and spirit attack rise from Samurai to
  // Monk, while HP and attack fall.
  EXPECT_LT(samurai->Sp, ninja->Sp);
  EXPECT_LT(ninja->Sp, monk->Sp);
  EXPECT_GT(samurai->Atk, ninja->Atk);
  EXPECT_GT(ninja->Atk, monk->Atk);
  EXPECT_LT(samurai->SpiritAtk, ninja->SpiritAtk);
  EXPECT_LT(ninja->SpiritAtk, monk->SpiritAtk);
}

TEST_F(TablesContentTest, SkillTreeIdsAreUniqueAndEachCharacterUnlocksEverySkillButTheStarter) {
  ASSERT_TRUE(problems_->empty());
  const auto& rows = Rows(tables_->skillTreeItemData);
  const auto counts = CountBy(rows, [](const auto& row) { return row.SkillTreeItemId; });
  // Repeated ids share one key, so rows 101, 101, 102 give two keys for three rows and fail.
  EXPECT_EQ(counts.size(), rows.size()) << "a repeated id would be dropped from the map";
  std::map<int, int> unlockRows;
  std::map<int, int> passiveRows;
  for (const auto& row : rows) {
    // The hundreds of the id name the character: 214 / 100 gives 2.
    const int character = row.SkillTreeItemId / 100;
    ASSERT_TRUE(character >= 1 && character <= 3) << row.SkillTreeItemId;
    EXPECT_FALSE(row.Name.empty());
    for (const int bonus : {row.HpUp, row.SpUp, row.AtkUp, row.DefUp, row.SpiritAtkUp, row.SpiritDefUp}) {
      EXPECT_GE(bonus, 0) << row.SkillTreeItemId;
    }
    // No bonus may be negative, as checked just above, so a sum of zero means that all six are
    // zero. Such a row unlocks a skill; any other row is a passive raise.
    const int sum = row.HpUp + row.SpUp + row.AtkUp + row.DefUp + row.SpiritAtkUp + row.SpiritDefUp;
    ++(sum == 0 ? unlockRows : passiveRows)[character];
  }
  for (const int character : kCharacters) {
    // Skill 1 is there from the start and needs no row, which leaves 14 to unlock.
    EXPECT_EQ(unlockRows[character], kSkillsPerCharacter - 1) << "character " << character;
    EXPECT_GT(passiveRows[character], 0) << "character " << character;
  }
}

TEST_F(TablesContentTest, EveryStageTheGameOpensHasARow) {
  ASSERT_TRUE(problems_->empty());
  // One family of stages: the function that turns a stage number and a game level into a table id,
  // the numbers in use on each level, and the prefix of the name keys. The sets below are filled
  // by position, so the order of the members matters.
  struct StageSet {
    const char* kind;
    int (*id)(int, GameLv);
    std::vector<int> normal;
    std::vector<int> hard;
    const char* namePrefix;
  };
  std::vector<int> world(22);
  for (int i = 0; i < 22; ++i) {
    world[i] = i + 1;
  }
  // World, Disaster and online stages use the same numbers on both levels, while the fifth random
  // stage is listed for Hard only. Online numbers jump from 1 to 10.
  const std::vector<StageSet> sets = {
      {"world", GameUtility::GetStageIdByGameLv, world, world, "Stage"},
      {"random", GameUtility::GetRandomStageIdByGameLv, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, "RandomStage"},
      {"disaster", GameUtility::GetDisasterStageIdByGameLv, {1, 2, 3}, {1, 2, 3}, "DisasterStage"},
      {"online", GameUtility::GetOnlineStageIdByGameLv, {1, 10, 11, 12, 13}, {1, 10, 11, 12, 13}, "OnlineStage"},
  };
  const auto counts = CountBy(Rows(tables_->stageData), [](const auto& row) { return row.StageId; });
  size_t expected = 0;
  for (const auto& set : sets) {
    for (const auto& [gameLv, numbers] : {std::pair{GameLv::Normal, set.normal}, std::pair{GameLv::Hard, set.hard}}) {
      for (const int number : numbers) {
        const int id = set.id(number, gameLv);
        SCOPED_TRACE(fmt::format("{} stage {} (id {})", set.kind, number, id));
        // Counts one row per number and level, 69 for the lists above. If two families produced
        // the same id, this total would exceed the number of distinct ids and the last check would
        // fail.
        ++expected;
        ASSERT_EQ(counts.count(id) ? counts.at(id) : 0, 1);
        const auto& stage = *tables_->stageData.FindStage(id);
        // The key uses the stage number and not the id, so Normal and Hard share one name.
        EXPECT_EQ(stage.NameKey, fmt::format("{}{:04d}", set.namePrefix, number));
        EXPECT_GE(stage.Lv, 1);
        EXPECT_GE(stage.Wave, 2) << "a first battle and the end point at least";
        if (gameLv == GameLv::Hard) {
          // A Hard stage may have no Normal counterpart, as with random stage 5, so the row is
          // tested before it is compared.
          const auto* normal = tables_->stageData.FindStage(set.id(number, GameLv::Normal));
          if (normal) {
            EXPECT_GT(stage.Lv, normal->Lv) << "Hard is the higher level";
          }
        }
      }
    }
  }
  EXPECT_EQ(counts.size(), expected) << "no stage ids besides these";
}

// Each yokai lives on one stage and has its level: stages 1-20 hold ids 5n-4 to 5n, the
// two end-game stages 105-110, the Disasters their lords 101-103.
TEST_F(TablesContentTest, YokaiLevelsMatchTheStagesTheyLiveOn) {
  ASSERT_TRUE(problems_->empty());
  struct Home {
    int firstId;
    int lastId;
    int stageId;      // the home on Normal
    int hardStageId;  // and on Hard
  };
  std::vector<Home> homes;
  for (int n = 1; n <= 20; ++n) {
    // Stage 1 gives ids 1 to 5 and stage 20 gives 96 to 100, both ends included.
    homes.push_back({5 * n - 4, 5 * n, GameUtility::GetStageIdByGameLv(n, GameLv::Normal),
                     GameUtility::GetStageIdByGameLv(n, GameLv::Hard)});
  }
  homes.push_back({105, 107, GameUtility::GetStageIdByGameLv(21, GameLv::Normal),
                   GameUtility::GetStageIdByGameLv(21, GameLv::Hard)});
  homes.push_back({108, 110, GameUtility::GetStageIdByGameLv(22, GameLv::Normal),
                   GameUtility::GetStageIdByGameLv(22, GameLv::Hard)});
  // Each Disaster is home to a single lord, so first and last id are the same.
  for (int n = 1; n <= GameUtility::MaxDisasterCount; ++n) {
    homes.push_back({100 + n, 100 + n, GameUtility::GetDisasterStageIdByGameLv(n, GameLv::Normal),
                     GameUtility::GetDisasterStageIdByGameLv(n, GameLv::Hard)});
  }
  for (const auto& home : homes) {
    for (const auto& [gameLv, stageId] : {std::pair{0, home.stageId}, std::pair{1, home.hardStageId}}) {
      const auto* stage = tables_->stageData.FindStage(stageId);
      ASSERT_NE(stage, nullptr) << stageId;
      for (int id = home.firstId; id <= home.lastId; ++id) {
        const auto* enemy = tables_->enemyData.FindEnemy(id, gameLv);
        ASSERT_NE(enemy, nullptr) << id;
        // The level may differ from the stage's by two either way: a stage of level 10 takes yokai
        // of levels 8 to 12.
        EXPECT_GE(enemy->EnemyLv, stage->Lv - 2) << "enemy " << id << " on stage " << stageId;
        EXPECT_LE(enemy->EnemyLv, stage->Lv + 2) << "enemy " << id << " on stage " << stageId;
      }
    }
  }
}

TEST_F(TablesContentTest, EveryRunEndFindsItsRewardLines) {
  ASSERT_TRUE(problems_->empty());
  const auto& reward = tables_->resultReward;
  const std::pair<int, int> randomStages[] = {{0, 4}, {1, 5}};  // game level, last random stage
  for (const auto& [gameLv, lastRandom] : randomStages) {
    // Counting starts at 0, so a run that ends without any Disaster needs a reward line of its
    // own.
    for (int count = 0; count <= GameUtility::MaxDisasterCount; ++count) {
      SCOPED_TRACE(fmt::format("game level {}, Disaster count {}", gameLv, count));
      const auto* row = reward.FindByDisasterCount(count, gameLv);
      ASSERT_NE(row, nullptr);
      EXPECT_GT(row->Reward, 0);
      // Random stages start at 1 but Disaster counts start at 0. The unused key must therefore be
      // below 1 here, and below 0 on the random stage lines.
      EXPECT_LT(row->RandomNo, 1) << "a Disaster line must not answer a random stage lookup";
    }
    for (int number = 1; number <= lastRandom; ++number) {
      SCOPED_TRACE(fmt::format("game level {}, random stage {}", gameLv, number));
      const auto* row = reward.FindByRandomNo(number, gameLv);
      ASSERT_NE(row, nullptr);
      EXPECT_GT(row->Reward, 0);
      EXPECT_LT(row->DisasterCount, 0) << "a random stage line must not answer a Disaster lookup";
    }
  }
  for (int count = 0; count <= GameUtility::MaxDisasterCount; ++count) {
    // Both lookups are dereferenced unchecked because the loop above has already asserted these
    // rows for both game levels.
    EXPECT_GT(reward.FindByDisasterCount(count, 1)->Reward, reward.FindByDisasterCount(count, 0)->Reward)
        << "Hard pays more";
  }
  std::set<int> numbers;
  for (const auto& row : Rows(reward)) {
    EXPECT_TRUE(numbers.insert(row.No).second) << "No " << row.No << " twice";
    EXPECT_EQ(row.TextKey, fmt::format("ResultReward{:03d}", row.No));
  }
}

}  // namespace
}  // namespace yorunagi
