/*
 * Funnels the registration of the battle's component types through one function; each type listed
 * here must be registered before a scene or template naming it is loaded.
 */
#include "battle/BattleRegistration.hpp"

#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "battle/BattlePlayer.hpp"
#include "battle/EnemyBase.hpp"
#include "battle/InfoWindows.hpp"
#include "battle/ObjectPool.hpp"
#include "battle/SkillCoolTime.hpp"

namespace yorunagi {

void RegisterBattleComponents() {
  BattlePartController::Register();
  BattlePlayer::Register();
  SkillCoolTime::Register();
  Enemy::Register();
  ObjectPool::Register();
  RegisterBattleEffects();
  RegisterInfoWindows();
}

}  // namespace yorunagi
