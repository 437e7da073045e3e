#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePartController.hpp"
#include "battle/StageLink.hpp"
#include "foundation/DataTables.hpp"
#include "platform/motion/AnimationSet.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::battle_test {

// The stage scene as the battle sees it: a HUD that counts its redraws and the calls of a
// wave's end, with small tables of its own.
class FakeStage : public platform::ComponentOf<FakeStage>, public StageLink {
 public:
  BattleStatus status;
  GamePlayManagerTypes::GameLv gameLv = GamePlayManagerTypes::GameLv::Normal;
  int battleEnds = 0;
  int gameOvers = 0;
  int loadStatusCalls = 0;
  int hpRedraws = 0;
  int soulGained = 0;
  int defeats = 0;
  int soulStatistics = 0;
  std::vector<int> itemStatistics;
  std::vector<ItemData> inventory;
  bool hasInventory = true;
  int inventoryMax = 24;
  Entity_LvData lvData;
  Entity_ItemData itemData;
  // Values LoadBattleStatus gives the maxima after a level-up.
  int levelMaxHp = 0;

  BattleStatus& GetBattleStatus() override { return status; }
  GamePlayManagerTypes::GameLv GetGameLv() const override { return gameLv; }
  void BattleEnd() override { ++battleEnds; }
  void GameOver() override { ++gameOvers; }
  void LoadBattleStatus(bool, int) override {
    ++loadStatusCalls;
    if (levelMaxHp > 0) status.playerMaxHp = levelMaxHp;
  }
  void UpdatePlayerLv() override {}
  void UpdatePlayerHp() override { ++hpRedraws; }
  void UpdatePlayerSp() override {}
  void UpdateBattleState() override {}
  void ShowSoulInfo(int getSoul) override { soulGained += getSoul; }
  void UpdateDefeatEnemyStatistics() override { ++defeats; }
  void UpdateGetSoulStatistics(int soul) override { soulStatistics += soul; }
  void UpdateGetItemStatistics(int itemId) override { itemStatistics.push_back(itemId); }
  bool CheckInventoryMax() override { return hasInventory && static_cast<int>(inventory.size()) >= inventoryMax; }
  std::vector<ItemData>* InventoryList() override { return hasInventory ? &inventory : nullptr; }
  const Entity_LvData& LvMasterData() const override { return lvData; }
  const Entity_ItemData& ItemMasterData() const override { return itemData; }
};

template <class Table>
Table TableFrom(const std::string& csv) {
  Table table;
  if (auto problem = TableLoader::LoadText(table, csv, "fixture.csv")) ADD_FAILURE() << *problem;
  return table;
}

std::shared_ptr<const platform::AnimationSet> AnimationsFrom(const std::string& json);

// A loaded battle: the real battle part template in a scene with a fake stage, enemies made
// from a small template, and animation sets whose timings the tests know.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds an enemy of the fixture's table (id 1: level 5; id 2: level 10, sturdy).
  EnemyBase* AddEnemy(int id, const std::string& extraFields = "");
  // InitializeData(character) and the first BattleStartPhase, then runs until the fight is live.
  void StartBattle(int characterNo = 1);
  void Seconds(float seconds) { driver.Seconds(seconds); }

  test_support::SceneDriver driver;
  FakeStage* stage = nullptr;
  BattlePartController* battle = nullptr;
  Entity_EnemyData enemyTable;
  Entity_SkillData skillTable;
  Entity_EnemySkillData enemySkillTable;
  std::filesystem::path saveFolder;
};

}  // namespace yorunagi::battle_test
