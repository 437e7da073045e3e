#include "app/Registration.hpp"

#include "frontend/FrontendComponents.hpp"
#include "foundation/GamePlayManager.hpp"
#include "services/LocalizeComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "services/ServiceHost.hpp"

namespace yorunagi {

void RegisterAllComponents() {
  platform::RegisterEngineComponents();
  platform::RegisterMotionComponents();
  GamePlayManager::RegisterComponent();
  RegisterLocalizeComponents();
  RegisterServiceComponents();
  RegisterFrontendComponents();
}

}  // namespace yorunagi
