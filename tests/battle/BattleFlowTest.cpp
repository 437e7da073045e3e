#include "battle/BattleFixture.hpp"

namespace yorunagi::battle_test {
namespace {

TEST_F(BattleTest, AWaveOfTwoEnemiesEndsInBattleEnd) {
  AddEnemy(1);
  AddEnemy(1);
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([this] { return stage->battleEnds > 0; }, 60.0f)) << driver.Describe();
  EXPECT_EQ(stage->battleEnds, 1);
  EXPECT_EQ(stage->gameOvers, 0);
  EXPECT_EQ(stage->defeats, 2);
  EXPECT_EQ(battle->Outcome(), "won");
  EXPECT_EQ(battle->Target(), nullptr);
}

}  // namespace
}  // namespace yorunagi::battle_test
