#pragma once

#include <optional>
#include <string>
#include <vector>

namespace yorunagi {

// A one-wave fight for people and tests: the real stage scene on a layout made from a
// character, a row of enemy ids, a level and the game level, instead of a stage's files.
struct StageSandbox {
  int characterNo = 1;  // 1 Samurai, 2 Ninja, 3 Monk
  std::vector<int> enemyIds;
  int level = 1;
  bool hard = false;
  bool quitWhenDone = false;  // headless runs end once the outcome is printed
  bool reported = false;      // the outcome has been printed

  // "Samurai" / "ninja" / "3" -> 1..3; nullopt for anything else.
  static std::optional<int> ParseCharacter(const std::string& name);

  // The sandbox the next stage scene load plays, if any (set by the app from the command line).
  static std::optional<StageSandbox>& Current();
};

// How a sandbox fight ended, printed when it is over.
struct SandboxOutcome {
  bool won = false;
  float seconds = 0.0f;
  int damageDealt = 0;
  int damageTaken = 0;
  int enemiesDefeated = 0;
  int enemyCount = 0;

  std::string Describe() const;
};

}  // namespace yorunagi
