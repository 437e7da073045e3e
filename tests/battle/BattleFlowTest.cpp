/*
 * Plays whole battles against a fake stage and checks how they begin, run and end. Tests add
 * enemies and set the player's HP or attack before the fight starts, then let the scene driver
 * advance frames until a condition holds or a time limit passes. Results come from the counters
 * the fake stage keeps and from the state of the battle, its player and its enemies.
 */
#include <vector>

#include "battle/BattleFixture.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"

namespace yorunagi::battle_test {
namespace {

TEST_F(BattleTest, AWaveOfTwoEnemiesEndsInBattleEnd) {
  AddEnemy(1);
  AddEnemy(1);
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([this] { return stage->battleEnds > 0; }, 60.0f)) << driver.Describe();
  Seconds(3.0f);
  EXPECT_EQ(stage->battleEnds, 1);
  EXPECT_EQ(stage->gameOvers, 0);
  EXPECT_EQ(stage->defeats, 2);
  EXPECT_EQ(battle->Outcome(), "won");
  EXPECT_GT(battle->totalDamageDealt, 0);

  // Past the last enemy nothing is targeted: late hits and presses do nothing.
  EXPECT_EQ(battle->Target(), nullptr);
  // A copy, not a reference: the calls below work on the live status and are compared with it as
  // it was.
  const BattleStatus before = stage->status;
  battle->ShowEnemyDamage(0);
  battle->ShowPlayerDamage(0);
  battle->OnSkillButton(0);
  EXPECT_EQ(stage->status.playerHp, before.playerHp);
  EXPECT_EQ(stage->status.playerSp, before.playerSp);
}

TEST_F(BattleTest, AnEmptyWaveIsWonAtOnce) {
  // StartBattle would wait for a live fight, so the two steps are called directly. No frame runs
  // before the check, so the win has to come from within these calls.
  battle->InitializeData(1);
  battle->BattleStartPhase();
  EXPECT_EQ(stage->battleEnds, 1);
}

// The enemy's blow lands while the player's killing blow plays: the loss wins, once.
TEST_F(BattleTest, ALossDuringTheKillingBlowEndsInGameOver) {
  EnemyBase* enemy = AddEnemy(1, R"(, "attackPatterns": [1], "enemyAttackTime": 0.85)");
  stage->status.playerHp = 1;
  stage->status.playerAtk = stage->status.playerSpiritAtk = 10000;
  StartBattle();
  // Either ending stops the wait, so a battle wrongly won fails on the counts below instead of
  // running into the limit.
  ASSERT_TRUE(driver.RunUntil([this] { return stage->gameOvers > 0 || stage->battleEnds > 0; }, 10.0f));
  Seconds(4.0f);
  EXPECT_EQ(stage->gameOvers, 1);
  EXPECT_EQ(stage->battleEnds, 0);
  EXPECT_TRUE(enemy->isDefeat);
  EXPECT_EQ(stage->defeats, 0) << "the defeat is never booked after the loss";
  EXPECT_EQ(battle->Outcome(), "lost");
  EXPECT_EQ(battle->battlePlayer->playerAnimator->CurrentStateName(), "Samurai_Down");
}

// What the enemy is doing when its action starts: 1 attack, 2 drawn skill, 3 special skill.
std::vector<int> WatchActions(BattleTest& test, EnemyBase& enemy, test_support::SceneDriver& driver, int count) {
  std::vector<int> actions;
  bool wasActing = false;
  // 3600 frames bound the watch: an enemy that stops acting yields a short list and a failed
  // comparison, not an endless loop.
  for (int frame = 0; frame < 60 * 60 && static_cast<int>(actions.size()) < count; ++frame) {
    driver.Frames(1);
    // Records only the frame on which isAttack turns true; otherwise an action lasting 30 frames
    // would be listed 30 times. isSkill is asked first, so it decides when both flags are set.
    if (enemy.isAttack && !wasActing) actions.push_back(enemy.isSkill ? 3 : enemy.isSubSkill ? 2 : 1);
    wasActing = enemy.isAttack;
  }
  (void)test;
  return actions;
}

TEST_F(BattleTest, AnAttackPatternCyclesThroughItsActions) {
  EnemyBase* enemy = AddEnemy(2, R"(, "attackPatterns": [1, 1, 2, 3], "skillList": ["Skill1_SplashClaw"],
                                    "specialSkill": "Skill1_SplashClaw")");
  stage->status.playerHp = stage->status.playerMaxHp = 100000;
  StartBattle();
  // Nine actions run through the four-step pattern twice and one step into the third round, so the
  // wrap is seen twice.
  EXPECT_EQ(WatchActions(*this, *enemy, driver, 9), (std::vector<int>{1, 1, 2, 3, 1, 1, 2, 3, 1}));
}

TEST_F(BattleTest, AnEnemySpecialSkillPausesTheGaugesAndThePlayer) {
  SaveData::Set(SaveKeys::SkillSettingOf(1), SkillSetting{1, 0, 0, 0, 0, 0});
  EnemyBase* enemy =
      AddEnemy(2, R"(, "attackPatterns": [3], "specialSkill": "Skill1_SplashClaw", "enemyAttackTime": 1.6)");
  stage->status.playerHp = stage->status.playerMaxHp = 100000;
  StartBattle();
  SkillCoolTime& gauge = *battle->skillCoolTimes[0];
  battle->OnSkillButton(0);
  ASSERT_TRUE(driver.RunUntil([&] { return !battle->battlePlayer->isSkill; }, 2.0f));
  ASSERT_TRUE(driver.RunUntil([&] { return enemy->isSkill; }, 5.0f));
  EXPECT_TRUE(gauge.isStop);
  EXPECT_TRUE(driver.IsVisible("Cutin"));
  const float fill = gauge.Fill();
  const float wait = battle->battlePlayer->playerCountTime;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(gauge.Fill(), fill);
  EXPECT_FLOAT_EQ(battle->battlePlayer->playerCountTime, wait);
  // A press during the special skill is refused.
  const int sp = stage->status.playerSp;
  battle->OnSkillButton(0);
  EXPECT_EQ(stage->status.playerSp, sp);
  ASSERT_TRUE(driver.RunUntil([&] { return !enemy->isSkill; }, 2.0f));
  EXPECT_FALSE(gauge.isStop);
  EXPECT_FALSE(driver.IsVisible("Cutin"));
  Seconds(0.5f);
  // The fill falls as the gauge cools, so a lower value shows that it is running again.
  EXPECT_LT(gauge.Fill(), fill);
}

TEST_F(BattleTest, APoisonSkillPoisonsAtTheEndOfTheAction) {
  AddEnemy(2, R"(, "attackPatterns": [2], "skillList": ["Skill2_BodyBlow"])");
  stage->status.playerHp = stage->status.playerMaxHp = 100000;
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([this] { return stage->status.HasState(BattleStatus::BattleState::Poison); }, 3.0f));
  EXPECT_FALSE(stage->status.HasState(BattleStatus::BattleState::BigPoison));
}

TEST_F(BattleTest, PlayerHitsFreezeBothSidesForAMoment) {
  EnemyBase* enemy = AddEnemy(2, R"(, "attackPatterns": [1], "enemyAttackTime": 100)");
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([&] { return enemy->Hp < enemy->MaxHp; }, 3.0f));
  EXPECT_TRUE(enemy->isHitStop);
  EXPECT_EQ(battle->battlePlayer->playerAnimator->Speed(), 0.0f);
  Seconds(0.15f);
  EXPECT_FALSE(enemy->isHitStop);
  EXPECT_EQ(battle->battlePlayer->playerAnimator->Speed(), 1.0f);
}

// A yokai placed low at the right would stand in the skill panel: it stands on its top instead.
TEST_F(BattleTest, AYokaiPlacedLowStandsClearOfTheSkillPanel) {
  EnemyBase* enemy = AddEnemy(2, R"(, "battlePosition": [3, -3, 0])");
  StartBattle();
  ASSERT_GT(enemy->spriteBoundsSizeY, 0.0f);
  // The lower edge is the centre minus half the height and has to lie at or above (208 - 375) /
  // 100 = -1.67. The requested y of -3 puts even the centre below that.
  EXPECT_GE(enemy->transform().position().y - enemy->spriteBoundsSizeY / 2.0f, (208.0f - 375.0f) / 100.0f);
}

}  // namespace
}  // namespace yorunagi::battle_test
