#pragma once

#include "foundation/GamePlayManager.hpp"
#include "home/HomeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "support/BaseComponents.hpp"
#include "support/RunFixture.hpp"

namespace yorunagi {

// The home and game end scenes with the services; the scenes around them are stand-ins.
class HomeRunFixture : public test_support::RunFixture {
 protected:
  void RegisterScenes() override {
    test_support::RegisterBaseComponents();
    RegisterHomeComponents();
    StandIn("PlayerSelectScene");
    StandIn("TitleScene");
    StandIn("OnlineScene");
  }
};

}  // namespace yorunagi
