#pragma once

#include <vector>

namespace yorunagi {

// The player's battle values for one wave. The stage scene fills it from level,
// equipment, skill tree and options; the battle, the stage events and the
// calculators read and change it. Battle states never outlive the wave.
class BattleStatus {
 public:
  // Every ailment and buff of the game. Buffs of the same stat add up.
  enum class BattleState : int {
    Meikyo = 0,
    Poison = 1,
    BigPoison = 2,
    Paralysis = 3,
    BigParalysis = 4,
    LowAtkUp = 5,
    MiddleAtkUp = 6,
    HighAtkUp = 7,
    LowDefUp = 8,
    MiddleDefUp = 9,
    HighDefUp = 10,
    LowSpiritAtkUp = 11,
    MiddleSpiritAtkUp = 12,
    HighSpiritAtkUp = 13,
    LowSpiritDefUp = 14,
    MiddleSpiritDefUp = 15,
    HighSpiritDefUp = 16,
  };

  int playerLv = 0;
  int playerExp = 0;
  int playerHp = 0;
  int playerMaxHp = 0;
  int playerSp = 0;
  int playerMaxSp = 0;
  float playerAttackSpeed = 0.0f;
  int playerAtk = 0;
  int playerDef = 0;
  int playerSpiritAtk = 0;
  int playerSpiritDef = 0;
  int rgPoison = 0;
  int rgParalysis = 0;
  int rgFire = 0;
  int rgThunder = 0;
  int rgWater = 0;
  int criticalRate = 0;
  float criticalDamage = 0.0f;
  float damageCut = 0.0f;
  float skillUpDamage = 0.0f;
  float battleEndHpUp = 0.0f;
  float battleEndSpUp = 0.0f;
  std::vector<BattleState> battleStates;

  // Clamps applied right after every change of HP or SP.
  void CheckPlayerMaxHp();
  void CheckPlayerMinHp();
  void CheckPlayerMaxSp();
  void CheckPlayerMinSp();

  bool HasState(BattleState state) const;
  // A state is never held twice: adding one already held does nothing.
  void AddState(BattleState state);
  void RemoveState(BattleState state);
};

}  // namespace yorunagi
