#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SceneDriver.hpp"
#include "TempFolder.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/ServiceHost.hpp"

namespace yorunagi::test_support {

// A player's save in a folder of its own, the game's scenes with their services, and a
// empty stand-ins for the scenes a test does not play (a scene change to one is still seen).
class RunFixture : public ::testing::Test {
 protected:
  // The components of the scenes under test.
  virtual void RegisterScenes() = 0;

  void SetUp() override {
    RegisterScenes();
    ServiceHost::Install();
    platform::Locale::SetOverride("en");
    SaveData::SetFolder(folder.Path());
    StandIn("StageScene");
  }
  static void StandIn(const std::string& scene) {
    platform::SceneManager::Instance().RegisterBuilder(scene, [](std::string&) { return true; });
  }
  void TearDown() override {
    platform::Locale::SetOverride("");
    SaveData::UseDefaultFolder();
  }

  static int Get(const IntKey& key) { return SaveData::Get(key); }
  static void Set(const IntKey& key, int value) { SaveData::Set(key, value); }
  static std::string Active() { return platform::SceneManager::Instance().ActiveSceneName(); }
  static GamePlayManager& Manager() { return *GamePlayManager::Instance(); }

  // Waits (game time) until the fade has brought in the scene.
  ::testing::AssertionResult ArriveAt(const std::string& scene, float maxSeconds = 4.0f) {
    auto arrived = driver.RunUntil([&] { return Active() == scene; }, maxSeconds);
    if (!arrived) return ::testing::AssertionFailure() << "never reached " << scene << " (at " << Active() << ")";
    driver.Frames(2);  // the new scene starts
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Open(const std::string& scene) {
    auto loaded = driver.Load(scene);
    driver.Frames(2);
    return loaded;
  }

  TempFolder folder{"yorunagi-run"};
  SceneDriver driver;
};

}  // namespace yorunagi::test_support
