#pragma once

#include "foundation/GamePlayManager.hpp"
#include "frontend/FrontendComponents.hpp"
#include "services/ServiceHost.hpp"
#include "support/BaseComponents.hpp"
#include "support/RunFixture.hpp"

namespace yorunagi {

// Every scene of a run but the stage, which is a stand-in.
class FrontendFixture : public test_support::RunFixture {
 protected:
  void RegisterScenes() override {
    test_support::RegisterBaseComponents();
    RegisterFrontendComponents();
  }
};

}  // namespace yorunagi
