#pragma once

#include "foundation/GamePlayManager.hpp"
#include "home/HomeComponents.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "support/RunFixture.hpp"

namespace yorunagi {

// The home and game end scenes with the services; the scenes around them are stand-ins.
class HomeRunFixture : public test_support::RunFixture {
 protected:
  void RegisterScenes() override {
    platform::RegisterEngineComponents();
    platform::RegisterMotionComponents();
    GamePlayManager::RegisterComponent();
    RegisterLocalizeComponents();
    RegisterServiceComponents();
    RegisterHomeComponents();
    StandIn("PlayerSelectScene");
    StandIn("TitleScene");
    StandIn("OnlineScene");
  }
};

}  // namespace yorunagi
