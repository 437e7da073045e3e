/*
 * Hands registration to each subsystem in turn, so a new component type is added in its own
 * subsystem and this list changes only for a new subsystem.
 */
#include "app/Registration.hpp"

#include "battle/BattleRegistration.hpp"
#include "foundation/GamePlayManager.hpp"
#include "frontend/FrontendComponents.hpp"
#include "online/OnlineComponents.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "stage/RegisterStage.hpp"

namespace yorunagi {

void RegisterAllComponents() {
  platform::RegisterEngineComponents();
  platform::RegisterMotionComponents();
  // Registered through a static method of the class itself, not a subsystem-wide function.
  GamePlayManager::RegisterComponent();
  RegisterLocalizeComponents();
  RegisterServiceComponents();
  RegisterBattleComponents();
  RegisterStageComponents();
  RegisterFrontendComponents();
  RegisterOnlineComponents();
}

}  // namespace yorunagi
