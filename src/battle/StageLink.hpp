#pragma once

#include <vector>

#include "foundation/BattleStatus.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManagerTypes.hpp"
#include "foundation/SaveRecords.hpp"

namespace yorunagi {

namespace platform {
class GameObject;
}

// What the battle asks of the stage scene that hosts it. The stage scene implements it; the
// battle never sees the stage's own type, so the dependency runs one way only.
class StageLink {
 public:
  virtual ~StageLink() = default;

  // The only store of the player's HP, SP and battle states during a wave.
  virtual BattleStatus& GetBattleStatus() = 0;
  virtual GamePlayManagerTypes::GameLv GetGameLv() const = 0;

  // The wave is won / the player fell.
  virtual void BattleEnd() = 0;
  virtual void GameOver() = 0;

  // Recomputes the battle values (after a level-up with isInitilize false: HP and SP stay).
  virtual void LoadBattleStatus(bool isInitilize, int useCharacterNo) = 0;
  virtual void UpdatePlayerLv() = 0;
  virtual void UpdatePlayerHp() = 0;
  virtual void UpdatePlayerSp() = 0;
  virtual void UpdateBattleState() = 0;

  // Rewards and statistics, each written to the save store at once.
  virtual void ShowSoulInfo(int getSoul) = 0;
  virtual void UpdateDefeatEnemyStatistics() = 0;
  virtual void UpdateGetSoulStatistics(int soul) = 0;
  virtual void UpdateGetItemStatistics(int itemId) = 0;
  virtual bool CheckInventoryMax() = 0;
  // The stage's inventory (nullptr when there is none); the battle appends drops and stores it.
  virtual std::vector<ItemData>* InventoryList() = 0;

  virtual const Entity_LvData& LvMasterData() const = 0;
  virtual const Entity_ItemData& ItemMasterData() const = 0;

  // Recovery effect template and the parent of support effects; nullptr = the battle's own.
  virtual platform::GameObject* SupportEffectTemplate() { return nullptr; }
  virtual platform::GameObject* EffectPool() { return nullptr; }
};

// The StageLink of the object tagged "StageScene", or nullptr when the scene has none.
StageLink* FindStageLink();

}  // namespace yorunagi
