/*
 * Times three rule calculations directly, with no scene or save: character statistics, the choice
 * of an extra option and skill damage. The statistics run on the shipped tables with a generated
 * inventory, prepared before the timed loop. The other two seed the shared random source first, so
 * that each run starts from the same random sequence.
 */
#include <benchmark/benchmark.h>

#include "foundation/DataTables.hpp"
#include "platform/core/RandomSource.hpp"
#include "rules/BattleCalculator.hpp"
#include "rules/CharacterStatistics.hpp"
#include "rules/ExOptionSelector.hpp"

namespace yorunagi {
namespace {

// The statistics are recomputed on every stage step and panel edit: a full
// inventory with five equipped items against the shipped tables.
void BM_CharacterStatistics(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count, and the tables need loading once.
  static Entity_ItemData items;
  static Entity_LvData levels;
  static Entity_SkillTreeItemData treeTable;
  static const bool loaded = !TableLoader::Load(items) && !TableLoader::Load(levels) && !TableLoader::Load(treeTable);
  if (!loaded) {
    state.SkipWithError("tables did not load");
    return;
  }
  const auto treeItems = treeTable.MapById();
  std::vector<ItemData> inventory(static_cast<std::size_t>(state.range(0)));
  // Ids run from 1 to 139 and start over: index 138 gets id 139, index 139 gets id 1.
  for (std::size_t i = 0; i < inventory.size(); ++i) inventory[i].itemId = static_cast<int>(i % 139) + 1;
  const int equipped[] = {1, 76, 101, 121, 131};
  // Slot 1 gets id 1 and slot 5 gets id 131. These five come on top of the argument, so the runs
  // calculate with 5 and 305 items.
  for (int slot = 1; slot <= 5; ++slot) {
    ItemData item;
    item.itemId = equipped[slot - 1];
    item.equipNo = slot;
    item.exOption1 = 12;
    item.exOption2 = 46;
    inventory.push_back(item);
  }
  SkillTreeData tree;
  for (const auto& [id, row] : treeItems) tree.passiveSkillList.push_back(id);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CharacterStatistics::Calculate(1, 10, inventory, items, levels, tree, treeItems));
  }
}
BENCHMARK(BM_CharacterStatistics)->Arg(0)->Arg(300);

void BM_ChoiceExOption(benchmark::State& state) {
  platform::RandomSource::Shared().Seed(7);
  int table = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExOptionSelector::ChoiceExOption(table));
    // Table numbers start at 1: the remainder turns the last one into 0, and adding 1 leads back
    // to the first.
    table = table % ExOptionSelector::kTableCount + 1;
  }
}
BENCHMARK(BM_ChoiceExOption);

void BM_SkillDamage(benchmark::State& state) {
  platform::RandomSource::Shared().Seed(7);
  EnemyStatus enemy;
  enemy.enemyDef = 40;
  enemy.enemySpiritDef = 30;
  enemy.rgWater = 20;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BattleCalculator::GetSkillDamage(BattleCalculator::AttackElementType::Power,
                                                              BattleCalculator::ElementType::Water, true, 0, 300, 0,
                                                              1.2f, 0.15f, enemy));
  }
}
BENCHMARK(BM_SkillDamage);

}  // namespace
}  // namespace yorunagi
