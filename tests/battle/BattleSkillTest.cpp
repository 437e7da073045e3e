/*
 * Checks the cool time gauge on its own, then whole skills in a running battle. In the battle
 * tests Loadout stores skill ids in the save data before StartBattle; after that a press either
 * spends SP and starts the slot's gauge or is refused and leaves SP as it was. Where a test sets
 * no SP, its expected values count down from 50. An enemyAttackTime of 100 keeps the enemy from
 * attacking while a test measures.
 */
#include "battle/BattleFixture.hpp"
#include "battle/SkillCoolTime.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"

namespace yorunagi::battle_test {
namespace {

using State = BattleStatus::BattleState;

// Pauses count game time out of the gauge, never reset it.
TEST(SkillCoolTimeTest, ReadyAfterItsCoolTimePlusThePauses) {
  struct Case {
    float coolTime;
    float runBefore, paused, readyAfter;  // seconds
  };
  // The first case runs 5 s of its 10, stands still from 5 to 8 and needs the other 5 s, so it is
  // ready at 13. The second is paused before its first tick: 2 + 5 = 7.
  for (const Case c : {Case{10.0f, 5.0f, 3.0f, 13.0f}, Case{5.0f, 0.0f, 2.0f, 7.0f}}) {
    SkillCoolTime gauge;
    gauge.coolTime = c.coolTime;
    gauge.StartCoolTime();
    gauge.StartCoolTime();  // a running gauge does not restart
    const float step = 1.0f / 60.0f;
    float t = 0.0f;
    auto run = [&](float until) {
      // until is a point on the shared clock t, not a duration. The half step keeps rounding in
      // the summed t from adding one tick too many.
      while (t + step / 2 < until) {
        gauge.Tick(step);
        t += step;
      }
    };
    run(c.runBefore);
    gauge.isStop = true;
    run(c.runBefore + c.paused);
    gauge.isStop = false;
    // The margins of 0.1 s before and 0.05 s after are wider than one step of 1/60 s, about 0.017
    // s.
    run(c.readyAfter - 0.1f);
    EXPECT_FALSE(gauge.IsReady()) << "cool time " << c.coolTime << " at " << t;
    run(c.readyAfter + 0.05f);
    EXPECT_TRUE(gauge.IsReady()) << "cool time " << c.coolTime << " at " << t;
  }
}

TEST(SkillCoolTimeTest, ANonPositiveCoolTimeIsReadyAtOnce) {
  for (float coolTime : {0.0f, -2.0f}) {
    SkillCoolTime gauge;
    gauge.coolTime = coolTime;
    gauge.StartCoolTime();
    EXPECT_TRUE(gauge.IsReady()) << coolTime;
  }
}

class SkillTest : public BattleTest {
 protected:
  // Fills the first three slots of character 1, the one StartBattle uses by default; 0 leaves a
  // slot empty.
  void Loadout(int s1, int s2 = 0, int s3 = 0) {
    SaveData::Set(SaveKeys::SkillSettingOf(1), SkillSetting{s1, s2, s3, 0, 0, 0});
  }
};

TEST_F(SkillTest, AnAttackSkillSpendsSpHitsAndLocksItsButtonForCoolTimePlusAnimation) {
  Loadout(2);  // 8 SP, 5 s, two hits, cut-in
  EnemyBase* enemy = AddEnemy(2, R"(, "enemyAttackTime": 100)");
  stage->status.playerSp = 8;  // exactly the cost is enough
  StartBattle();
  battle->OnSkillButton(0);
  EXPECT_EQ(stage->status.playerSp, 0);
  EXPECT_TRUE(battle->battlePlayer->isSkill);
  EXPECT_TRUE(driver.IsVisible("Cutin"));
  EXPECT_TRUE(driver.IsVisible("PlayerSkillNameWindow"));
  EXPECT_FALSE(driver.IsInteractable("SkillButton1"));
  const int hpBefore = enemy->Hp;
  ASSERT_TRUE(driver.RunUntil([&] { return !battle->battlePlayer->isSkill; }, 2.0f));
  EXPECT_LT(enemy->Hp, hpBefore);
  EXPECT_FALSE(driver.IsVisible("Cutin"));
  // 1 s of animation paused the gauge; 5 s of cool time follow.
  Seconds(4.8f);
  // 4.8 s is just short of the 5 s and 5.1 s just past it. Had the gauge run on during the
  // animation, the button would be free after about 4 s.
  EXPECT_FALSE(driver.IsInteractable("SkillButton1"));
  Seconds(0.3f);
  EXPECT_TRUE(driver.IsInteractable("SkillButton1"));
}

TEST_F(SkillTest, ACutInStaysUntilItsSkillEndsAtEitherSpeed) {
  Loadout(4);  // a cut-in skill of 2.5 s
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  StartBattle();
  for (int speed : {1, 2}) {
    if (speed == 2) battle->OnSpeedButton();
    // Without the refilled SP and the cleared gauge the second round's press could be refused.
    stage->status.playerSp = 20;
    battle->ResetSkillCoolTime();
    battle->OnSkillButton(0);
    // At double speed the 2.5 s skill takes 1.25 s, so the check falls at 1.2 s, shortly before
    // its end.
    Seconds(2.4f / static_cast<float>(speed));
    EXPECT_TRUE(battle->battlePlayer->isSkill) << speed;
    EXPECT_TRUE(driver.IsVisible("Cutin")) << speed;
    ASSERT_TRUE(driver.RunUntil([&] { return !battle->battlePlayer->isSkill; }, 1.0f)) << speed;
    EXPECT_FALSE(driver.IsVisible("Cutin")) << speed;
  }
}

TEST_F(SkillTest, TooLittleSpOrAnEmptySlotDoesNothing) {
  Loadout(2, 0);
  AddEnemy(2);
  stage->status.playerSp = 7;
  StartBattle();
  battle->OnSkillButton(0);
  battle->OnSkillButton(1);
  battle->OnSkillButton(7);
  EXPECT_EQ(stage->status.playerSp, 7);
  EXPECT_FALSE(battle->battlePlayer->isSkill);
  EXPECT_TRUE(battle->skillCoolTimes[0]->IsReady());
}

TEST_F(SkillTest, ARecoverySkillAtFullHpCostsNothingAndOtherwiseHeals) {
  Loadout(8);  // Samurai recovery: 30 % of maximum HP for 3 SP
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  stage->status.playerHp = stage->status.playerMaxHp = 100;
  StartBattle();
  battle->OnSkillButton(0);
  EXPECT_EQ(stage->status.playerSp, 50);
  EXPECT_TRUE(battle->skillCoolTimes[0]->IsReady());

  stage->status.playerHp = 1;
  battle->OnSkillButton(0);
  // 30 % of 100 is 30, added to the 1 HP left; the price of 3 takes SP from 50 to 47.
  EXPECT_EQ(stage->status.playerHp, 31);
  EXPECT_EQ(stage->status.playerSp, 47);
  EXPECT_FALSE(battle->skillCoolTimes[0]->IsReady());
  EXPECT_FALSE(battle->battlePlayer->isSkill) << "support skills act at once";
}

TEST_F(SkillTest, ABuffSkillAddsItsStateOnceAndAZeroCoolTimeIsReadyAgain) {
  Loadout(13);  // Samurai: MiddleAtkUp, cool time 0 in the fixture table
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  StartBattle();
  battle->OnSkillButton(0);
  EXPECT_TRUE(stage->status.HasState(State::MiddleAtkUp));
  EXPECT_TRUE(battle->skillCoolTimes[0]->IsReady());
  battle->OnSkillButton(0);  // already held: refused, free
  EXPECT_EQ(stage->status.playerSp, 48);
  EXPECT_EQ(stage->status.battleStates.size(), 1u);
}

TEST_F(SkillTest, ASkillPressedOnceTheLastEnemyIsDownIsRefused) {
  Loadout(1);
  EnemyBase* enemy = AddEnemy(1);
  StartBattle();
  enemy->Damage(enemy->Hp);  // the killing blow landed; its animation still plays
  battle->OnSkillButton(0);
  EXPECT_EQ(stage->status.playerSp, 50);
  EXPECT_FALSE(battle->battlePlayer->isSkill);
}

TEST_F(SkillTest, HitEventsBeyondTheDamageRatesDealNothing) {
  EnemyBase* enemy = AddEnemy(2, R"(, "enemyAttackTime": 100)");
  StartBattle();
  // Only "1.0" reads as a number, and the blank, empty and "x" entries are dropped. Hits count
  // from 1, so hit 1 finds this rate and hit 2 finds none.
  battle->SetPlayerSkillDamageRate({"1.0", " ", "", "x"}, false);
  ASSERT_EQ(battle->skillDamageRates, std::vector<float>{1.0f});
  const int hp = enemy->Hp;
  battle->ShowEnemyDamage(2);
  EXPECT_EQ(enemy->Hp, hp);
  battle->ShowEnemyDamage(1);
  EXPECT_LT(enemy->Hp, hp);

  battle->SetEnemySkillDamageRate({});
  const int playerHp = stage->status.playerHp;
  battle->ShowPlayerDamage(1);
  EXPECT_EQ(stage->status.playerHp, playerHp);
}

TEST_F(SkillTest, SlotsFourToSixOpenWithTheirWorldStages) {
  WorldStageData world;
  world.clearNormalStageList = {101};
  world.clearHardStageList = {102, 103};
  SaveData::Set(SaveKeys::WorldStages(), world);
  AddEnemy(2);
  StartBattle();
  EXPECT_TRUE(driver.IsVisible("SkillBackground2"));
  EXPECT_TRUE(driver.IsVisible("SkillButton4"));
  EXPECT_FALSE(driver.IsVisible("SkillButton5"));
  EXPECT_FALSE(driver.IsVisible("SkillButton6"));
}

TEST_F(SkillTest, AutoSkillPressesAReadySkillAndIsRemembered) {
  Loadout(1);
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  StartBattle();
  ASSERT_TRUE(driver.Click("AutoButton"));
  EXPECT_EQ(SaveData::Get(SaveKeys::AutoSkill), 1);
  EXPECT_EQ(driver.TextOf("AutoLabel"), "AUTO ON");
  ASSERT_TRUE(driver.RunUntil([this] { return battle->battlePlayer->isSkill; }, 1.0f));
  // The test never presses the skill itself, so the 5 SP were spent by the automatic press.
  EXPECT_EQ(stage->status.playerSp, 45);
}

TEST_F(SkillTest, DoubleSpeedHalvesTheWaitAndIsRemembered) {
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  StartBattle();
  ASSERT_TRUE(driver.Click("SpeedButton"));
  EXPECT_EQ(SaveData::Get(SaveKeys::BattleSpeed), 2);
  EXPECT_EQ(driver.TextOf("SpeedLabel"), "x2");
  battle->battlePlayer->playerCountTime = 0.0f;
  // 0.55 s at double speed is 1.1 s of battle time, past the 1 s interval; at normal speed it
  // would fall short.
  Seconds(0.55f);
  EXPECT_TRUE(battle->battlePlayer->isAttack) << "a 1 s interval passes in 0.5 s";
}

}  // namespace
}  // namespace yorunagi::battle_test
