#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GamePlayManager.hpp"
#include "stage/StageRun.hpp"

namespace yorunagi {

struct SandboxOutcome;

// A one-wave fight for people and tests: the real stage scene on a layout made from a
// character, a row of enemy ids, a level and the game level, instead of a stage's files.
// Every load is the first and only wave of a stage of its own; nothing reaches the save file.
struct StageSandbox : StageRun {
  int characterNo = 1;  // 1 Samurai, 2 Ninja, 3 Monk
  std::vector<int> enemyIds;
  int level = 1;
  bool hard = false;
  bool quitWhenDone = false;  // headless runs end once the outcome is printed
  bool reported = false;      // the outcome has been printed

  StageSandbox(int characterNo, std::vector<int> enemyIds, int level, bool hard, bool quitWhenDone)
      : characterNo(characterNo), enemyIds(std::move(enemyIds)), level(level), hard(hard), quitWhenDone(quitWhenDone) {}

  // "Samurai" / "ninja" / "3" -> 1..3; nullopt for anything else.
  static std::optional<int> ParseCharacter(const std::string& name);

  // The sandbox the next stage scene load plays, if any (set by the app from the command line).
  static std::optional<StageSandbox>& Current();

  // A load starts the run afresh: stage 0 of the world stages.
  void StartLoad(GamePlayManager& play) const override;
  GamePlayManager::GameLv GameLevel(GamePlayManager::GameLv stored) const override;
  int CharacterNo() const override { return characterNo; }
  int Level() const override { return level; }
  // No stage of the table: one wave, named for the fight.
  const Entity_StageData::Param* StageRow(const Entity_StageData& table, int stageId) const override;
  // "Ninja vs 3 yokai"
  std::string StageName(int shownCharacterNo, const std::string& tableName) const override;
  // The wave: the yokai fought in order, in front of the first world page, under `parent`.
  // Returns the layout; its scenery is placed by the stage scene like a stage's own.
  platform::GameObject* BuildWave(platform::GameObject& parent) const override;
  bool KeepsProgress() const override { return false; }
  // Prints the outcome once; a headless run ends with it.
  void WaveOver(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies) override;
  void Report(const SandboxOutcome& outcome);
};

// A stage run opened straight from the command line (for looking at any stage and wave): the
// first stage scene load starts there instead of where the home scene would have put it.
struct StageStartRequest {
  int mode = 0;  // GamePlayManager::StageMode
  int stageNo = 1;
  int waveNum = 1;       // the last wave is the end point
  int eventType = -1;    // a StageEventType: the wave is that event
  int level = 0;         // 0 = the stored level (an online stage: its fixed level, at least 1)
  int onlineGameLv = 0;  // an online stage's own game level

  // "stage" / "random" / "disaster" / "online" -> 0..3.
  static std::optional<int> ParseMode(const std::string& name);
  static std::optional<StageStartRequest>& Current();
};

// How a sandbox fight ended, printed when it is over.
struct SandboxOutcome {
  bool won = false;
  float seconds = 0.0f;
  int damageDealt = 0;
  int damageTaken = 0;
  int enemiesDefeated = 0;
  int enemyCount = 0;

  // What the enemies of the wave show at its end.
  static SandboxOutcome Of(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies);
  std::string Describe() const;
};

}  // namespace yorunagi
