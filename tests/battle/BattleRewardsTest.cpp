/*
 * Checks what a defeated enemy and a finished wave pay: experience and levels, items, soul and
 * recovered HP. The first tests call BattleRewards functions directly, with small tables built
 * from CSV text. Those on RewardTest go through the battle, either by playing a fight or, for
 * drops, by calling InitializeData, dealing the enemy its full HP and calling Defeat, in that
 * order. Where chance decides, the weights leave at most one possible item or fixed draws are
 * queued.
 */
#include "battle/BattleFixture.hpp"
#include "battle/BattleRewards.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/RandomSource.hpp"

namespace yorunagi::battle_test {
namespace {

using platform::RandomSource;

TEST(LevelUpTest, SpendsExperienceLevelByLevel) {
  // Next is the experience needed to leave the row's level, and -1 marks a last level. For
  // character 1 at level 5 with 260: 260 - 100 = 160, then 160 - 150 = 10, which is less than the
  // 200 of level 7, so the result is level 7 with 10 left.
  const auto table = TableFrom<Entity_LvData>(
      "CharacterLvId,Lv,Next,Hp,Sp,Atk,Def,SpiritAtk,SpiritDef\n"
      "1,5,100,0,0,0,0,0,0\n1,6,150,0,0,0,0,0,0\n1,7,200,0,0,0,0,0,0\n"
      "2,5,100,0,0,0,0,0,0\n2,6,-1,0,0,0,0,0,0\n"
      "3,5,100,0,0,0,0,0,0\n");  // the Monk's table stops at level 5 without marking it last
  struct Case {
    int character, lv, exp;
    // In order: level reached, experience left, levels gained, expReset. The last is true just for
    // a character who already stood at the last level; character 2 going from 5 to 6 also ends
    // with 0 experience, but with expReset false.
    BattleRewards::LevelResult expected;
  };
  const Case cases[] = {
      {1, 5, 260, {7, 10, 2, false}},                                  // 100 and 150 spent
      {1, 5, 99, {5, 99, 0, false}},   {2, 5, 260, {6, 0, 1, false}},  // the last level keeps no experience
      {2, 6, 500, {6, 0, 0, true}},     // at the last level experience goes to 0, no level-up
      {3, 5, 260, {5, 260, 0, false}},  // no row for level 6: level and surplus stay
      {1, 9, 999, {9, 999, 0, false}},  // no row for the level itself
  };
  for (const Case& c : cases) {
    const auto r = BattleRewards::LvUpCalculate(table, c.character, c.lv, c.exp);
    EXPECT_EQ(r.lv, c.expected.lv) << c.character << "/" << c.lv << "/" << c.exp;
    EXPECT_EQ(r.exp, c.expected.exp) << c.character << "/" << c.lv << "/" << c.exp;
    EXPECT_EQ(r.ups, c.expected.ups) << c.character << "/" << c.lv << "/" << c.exp;
    EXPECT_EQ(r.expReset, c.expected.expReset) << c.character << "/" << c.lv << "/" << c.exp;
  }
}

TEST(BattleRewardsTest, DamageRatesSkipEmptyAndUnreadablePieces) {
  // There are four pieces between the commas. The leading space of the second is accepted and the
  // empty third one drops out, which leaves three rates.
  EXPECT_EQ(BattleRewards::ParseDamageRates(BattleRewards::SplitRates("0.5, 1.2,,2")),
            (std::vector<float>{0.5f, 1.2f, 2.0f}));
  EXPECT_TRUE(BattleRewards::ParseDamageRates(BattleRewards::SplitRates("")).empty());
  // A decimal comma makes the whole piece unreadable; it is not cut down to 1. Dropped pieces
  // leave no gap, so 3 becomes the first rate.
  EXPECT_EQ(BattleRewards::ParseDamageRates({"1,5", "x", "3"}), std::vector<float>{3.0f});
}

TEST(BattleRewardsTest, ARarityOutsideOneToFourIsClamped) {
  // RareLv is the third column: 9 comes back as 4, 0 as 1, and 3 stays. Id 99 has no row and gets
  // the lowest rarity.
  const auto items = TableFrom<Entity_ItemData>(
      "NameKey,ItemId,RareLv,ItemType,EquipType,Speed,Atk,Def,SpiritAtk,SpiritDef,SellValue,MaxBuildUp,BuildCost,"
      "NormalOption,ExOptionTableNo\n"
      "A,1,9,1,1,1,0,0,0,0,0,0,0,0,1\nB,2,0,1,1,1,0,0,0,0,0,0,0,0,1\nC,3,3,1,1,1,0,0,0,0,0,0,0,0,1\n");
  EXPECT_EQ(BattleRewards::DropItemRareLv(items, 1), 4);
  EXPECT_EQ(BattleRewards::DropItemRareLv(items, 2), 1);
  EXPECT_EQ(BattleRewards::DropItemRareLv(items, 3), 3);
  EXPECT_EQ(BattleRewards::DropItemRareLv(items, 99), 1);
}

// Adds enemies with a known drop list to the battle fixture. Only the Samurai lists are filled,
// since these tests play character 1.
class RewardTest : public BattleTest {
 protected:
  // An enemy that always rolls for an item from the given list.
  EnemyBase* DroppingEnemy(const std::string& weights, const std::string& ids, int rate = 100) {
    // The text first closes the component that AddEnemy is writing and then opens an EnemyDropData
    // one, whose closing brace is left to AddEnemy's template. Weights and ids are passed as ready
    // JSON lists, and the ids may be numbers or item names.
    return AddEnemy(1, "}, {\"type\": \"EnemyDropData\", \"itemDropRate\": " + std::to_string(rate) +
                           ", \"dropWeightTableForSamurai\": " + weights + ", \"dropItemIdTableForSamurai\": " + ids);
  }
};

TEST_F(RewardTest, SeveralLevelsAtOnceShowOneBanner) {
  stage->status.playerExp = 10;  // the enemy brings 20: level 1 -> 3 with 5 left
  AddEnemy(1);
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([this] { return driver.IsVisible("LvUpBanner"); }, 20.0f));
  EXPECT_EQ(stage->status.playerLv, 3);
  EXPECT_EQ(stage->status.playerExp, 5);
  EXPECT_EQ(SaveData::Get(SaveKeys::CharacterLv), 3);
  EXPECT_EQ(SaveData::Get(SaveKeys::CharacterExp), 5);
  // Two levels were gained, but the status is reloaded once for both.
  EXPECT_EQ(stage->loadStatusCalls, 1);
  EXPECT_EQ(stage->battleEnds, 0);
  Seconds(1.9f);
  EXPECT_EQ(stage->battleEnds, 0);
  // 1.9 + 0.15 = 2.05 s after the banner appeared. The checks on either side of this wait place
  // the end of the banner, and with it BattleEnd, between 1.9 and 2.05 s.
  Seconds(0.15f);
  EXPECT_EQ(stage->battleEnds, 1) << "the wave ends with the banner, no further pause";
  EXPECT_FALSE(driver.IsVisible("LvUpBanner"));
}

TEST_F(RewardTest, OnlineStagesShowExperienceButKeepTheLevel) {
  GamePlayManager::Instance()->stageMode = GamePlayManagerTypes::StageMode::Online;
  stage->status.playerExp = 10;
  AddEnemy(1);
  StartBattle();
  ASSERT_TRUE(driver.RunUntil([this] { return stage->battleEnds > 0; }, 20.0f));
  EXPECT_EQ(stage->status.playerLv, 1);
  // The enemy's 20 would have been enough for two levels, as in the test above, so an unchanged 10
  // shows that nothing was booked.
  EXPECT_EQ(stage->status.playerExp, 10);
  EXPECT_EQ(stage->soulGained, 10) << "soul is gained online too";
}

TEST_F(RewardTest, ADropIntoAFullInventoryIsLostButCountsForTheStage) {
  // 24 entries equal FakeStage's inventoryMax, which makes CheckInventoryMax return true.
  stage->inventory.assign(24, ItemData{});
  EnemyBase* enemy = DroppingEnemy("[10]", "[\"Item001_Katana_Mumyo\"]");
  battle->InitializeData(1);
  // Damage and Defeat are called by hand, so the drop is decided at once and no fight has to be
  // played.
  enemy->Damage(enemy->Hp);
  enemy->Defeat();
  EXPECT_EQ(stage->inventory.size(), 24u);
  EXPECT_EQ(GamePlayManager::Instance()->stageItemCount, 1);
  EXPECT_TRUE(stage->itemStatistics.empty());
  EXPECT_EQ(stage->soulGained, 0) << "an item drop gives no soul";
  EXPECT_TRUE(driver.IsVisible("DropItemWindow"));
  EXPECT_FALSE(driver.IsVisible("DropItemIcon"));
  EXPECT_EQ(driver.TextOf("DropItemText"), GamePlayManager::LocalizeText("Word_InventoryMax"));
}

TEST_F(RewardTest, ADroppedItemIsStoredWithItsRolledOptions) {
  // The weight 0 rules out item 1, so the draw can give only item 7.
  EnemyBase* enemy = DroppingEnemy("[0, 5]", "[1, 7]");
  battle->InitializeData(1);
  enemy->Damage(enemy->Hp);
  enemy->Defeat();
  ASSERT_EQ(stage->inventory.size(), 1u);
  const ItemData& item = stage->inventory[0];
  EXPECT_EQ(item.itemId, 7);
  EXPECT_EQ(item.itemRareLv, 4);
  EXPECT_EQ(item.equipNo, ItemData::kNotEquipped);
  EXPECT_FALSE(item.itemGetTime.empty());
  // The drop has to be in the saved list as well, not just in the one the stage holds in memory.
  EXPECT_EQ(SaveData::Get(SaveKeys::Inventory()), stage->inventory);
  EXPECT_EQ(stage->itemStatistics, std::vector<int>{7});
  EXPECT_EQ(GamePlayManager::Instance()->stageItemCount, 1);
  EXPECT_EQ(stage->defeats, 1);
}

TEST_F(RewardTest, TheAdRewardDoublesTheDropRate) {
  struct Case {
    bool adReward;
    int roll;
    bool item;
  };
  // The rate is 35 and a roll equal to the limit still wins: 35 drops an item and 36 does not.
  // With the ad reward the limit is 2 * 35 = 70, so 70 drops and 71 does not.
  for (const Case c : {Case{true, 70, true}, Case{true, 71, false}, Case{false, 35, true}, Case{false, 36, false}}) {
    GamePlayManager::Instance()->isMovieAdReward = c.adReward;
    // The cases share one stage, so the item and soul of the case before must be cleared or the
    // counts would add up.
    stage->inventory.clear();
    stage->soulGained = 0;
    EnemyBase* enemy = DroppingEnemy("[10]", "[1]", 35);
    battle->InitializeData(1);
    enemy->Damage(enemy->Hp);
    // Queued right before Defeat, so that the numbers are there for its draws: first the drop
    // roll, then the pick from the list.
    RandomSource::Shared().QueueFixedDraws({c.roll, 1});
    enemy->Defeat();
    // The random source is shared and outlives this pass; a number left over from a failed roll
    // must not reach the next case.
    RandomSource::Shared().ClearFixedDraws();
    EXPECT_EQ(stage->inventory.size(), c.item ? 1u : 0u) << "ad " << c.adReward << " roll " << c.roll;
    EXPECT_EQ(stage->soulGained, c.item ? 0 : 10) << "ad " << c.adReward << " roll " << c.roll;
  }
}

TEST_F(RewardTest, AListThatCannotDrawPaysSoul) {
  // The drop roll succeeds at a rate of 100, but with a total weight of 0 no item can be picked,
  // so the enemy pays its 10 soul as it does after a failed roll.
  EnemyBase* enemy = DroppingEnemy("[0, 0]", "[1, 7]");
  battle->InitializeData(1);
  enemy->Damage(enemy->Hp);
  enemy->Defeat();
  EXPECT_TRUE(stage->inventory.empty());
  EXPECT_EQ(stage->soulGained, 10);
  EXPECT_EQ(stage->soulStatistics, 10);
}

TEST_F(RewardTest, BattleEndRecoveryRoundsToEven) {
  struct Case {
    int maxHp, expectedGain;
  };
  // A tenth of 95 is 9.5 and a tenth of 85 is 8.5. Halves go to the even neighbour, which gives 10
  // and 8; rounding halves up would give 9 for the second.
  for (const Case c : {Case{95, 10}, Case{85, 8}}) {
    stage->status.playerMaxHp = c.maxHp;
    // Starting at 1 HP leaves room for the whole gain, so the maximum cannot cut it off.
    stage->status.playerHp = 1;
    stage->status.battleEndHpUp = 0.1f;
    battle->InitializeData(1);
    battle->CheckBattleEndRecovery();
    EXPECT_EQ(stage->status.playerHp, 1 + c.expectedGain) << c.maxHp;
  }
}

}  // namespace
}  // namespace yorunagi::battle_test
