#pragma once

#include <string>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"

namespace yorunagi {

namespace platform {
class GameObject;
}
class EnemyBase;

// What a stage scene load plays and how its end counts: the run the save holds (this class),
// or a fight made up for people and tests (StageSandbox). The stage scene asks it instead of
// asking which one it is.
class StageRun {
 public:
  virtual ~StageRun() = default;

  // The sandbox when one is set, else the stored run.
  static StageRun& Current();

  // Where the load starts (the stored run: where the home scene and the save left it).
  virtual void StartLoad(GamePlayManager& play) const { (void)play; }
  virtual GamePlayManager::GameLv GameLevel(GamePlayManager::GameLv stored) const { return stored; }
  // The character played (1 Samurai, 2 Ninja, 3 Monk) and its level.
  virtual int CharacterNo() const;
  virtual int Level() const;
  // The stage's row of the stage table, or nullptr when the run plays no stage of the table.
  virtual const Entity_StageData::Param* StageRow(const Entity_StageData& table, int stageId) const;
  // The name shown for the stage, `tableName` being the table's.
  virtual std::string StageName(int shownCharacterNo, const std::string& tableName) const;
  // The wave the run makes itself, placed under `parent`; nullptr: the stage's layout file.
  virtual platform::GameObject* BuildWave(platform::GameObject& parent) const;
  // True: the save file is written, the clear recorded and a lost Disaster ends the game.
  // False: nothing reaches the file, and after its result the same fight is played again.
  virtual bool KeepsProgress() const { return true; }
  // The wave is over, won or lost, with what its enemies show.
  virtual void WaveOver(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies);
};

}  // namespace yorunagi
