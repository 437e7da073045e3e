#pragma once

#include "foundation/GamePlayManager.hpp"
#include "frontend/FrontendComponents.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "support/RunFixture.hpp"

namespace yorunagi {

// Every scene of a run but the stage, which is a stand-in.
class FrontendFixture : public test_support::RunFixture {
 protected:
  void RegisterScenes() override {
    platform::RegisterEngineComponents();
    platform::RegisterMotionComponents();
    GamePlayManager::RegisterComponent();
    RegisterLocalizeComponents();
    RegisterServiceComponents();
    RegisterFrontendComponents();
  }
};

}  // namespace yorunagi
