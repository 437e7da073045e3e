/*
 * Keeps HP and SP within their limits and the battle states free of duplicates; the clamps work
 * only when called, since the fields are public.
 */
#include "foundation/BattleStatus.hpp"

#include <algorithm>

namespace yorunagi {

void BattleStatus::CheckPlayerMaxHp() {
  if (playerHp >= playerMaxHp) {
    playerHp = playerMaxHp;
  }
}

void BattleStatus::CheckPlayerMinHp() {
  if (playerHp <= 0) {
    playerHp = 0;
  }
}

void BattleStatus::CheckPlayerMaxSp() {
  if (playerSp >= playerMaxSp) {
    playerSp = playerMaxSp;
  }
}

void BattleStatus::CheckPlayerMinSp() {
  if (playerSp <= 0) {
    playerSp = 0;
  }
}

bool BattleStatus::HasState(BattleState state) const {
  return std::find(battleStates.begin(), battleStates.end(), state) != battleStates.end();
}

void BattleStatus::AddState(BattleState state) {
  if (!HasState(state)) {
    battleStates.push_back(state);
  }
}

// Removing a state that is not held changes nothing.
void BattleStatus::RemoveState(BattleState state) { std::erase(battleStates, state); }

}  // namespace yorunagi
