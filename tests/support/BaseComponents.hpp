#pragma once

#include "foundation/GamePlayManager.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"

namespace yorunagi::test_support {

// What every game scene stands on: engine widgets, motion, the play manager, texts by key and
// the services. Tests register their scenes' own components after these.
inline void RegisterBaseComponents() {
  platform::RegisterEngineComponents();
  platform::RegisterMotionComponents();
  GamePlayManager::RegisterComponent();
  RegisterLocalizeComponents();
  RegisterServiceComponents();
}

}  // namespace yorunagi::test_support
