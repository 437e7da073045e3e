#pragma once

namespace yorunagi {

// Defensive snapshot of the enemy the player is hitting, copied from the target
// before every hit so the damage rules never reach into a live enemy.
struct EnemyStatus {
  int enemyAtk = 0;
  int enemyDef = 0;
  int enemySpiritAtk = 0;
  int enemySpiritDef = 0;
  int rgFire = 0;
  int rgThunder = 0;
  int rgWater = 0;
};

}  // namespace yorunagi
