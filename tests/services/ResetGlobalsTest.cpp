/*
 * Dirties the process-wide state of the platform and services on purpose, calls
 * test_support::ResetGlobals and checks that nothing of it is left. The state covers the service
 * singletons, a pending timer, a frame system, a scene builder and its listeners, the frame count
 * and the shared random source. A second scene then runs for many frames, so that a listener or
 * timer that survived unseen would raise one of the local counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GamePlayManager.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/AdManager.hpp"
#include "services/AudioManager.hpp"
#include "services/FadeManager.hpp"
#include "services/ServiceHost.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi {
namespace {

using namespace platform;

class Owner : public ComponentOf<Owner> {};

std::vector<int> Draws() {
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(RandomSource::Shared().Range(0, 1000000));
  return draws;
}

// Whatever one test leaves behind, the next starts from what a fresh process has.
TEST(ResetGlobalsTest, LeavesNothingOfAnEarlierTestBehind) {
  test_support::ResetGlobals();
  // These draws come straight after a reset, so they are the sequence that the later reset has to
  // bring back.
  const std::vector<int> freshDraws = Draws();

  test_support::ResetGlobals();
  auto& scenes = SceneManager::Instance();
  int loads = 0, ticks = 0, fired = 0;
  scenes.RegisterBuilder("Left", [](std::string&) { return GameObject::Create("Left") != nullptr; });
  scenes.AddSceneLoadedListener([&](const std::string&) { ++loads; });
  ServiceHost::Install();
  ASSERT_TRUE(scenes.LoadSceneNow("Left"));
  ASSERT_NE(GamePlayManager::Instance(), nullptr);
  // A delay of 5 seconds keeps the timer pending through the single frame run below, so the reset
  // has something to drop.
  Timers::Invoke(*GameObject::Create("Timer")->AddComponent<Owner>(), "Later", 5.0f, [&] { ++fired; });
  FrameSystems::Add("left-behind", [&](float) { ++ticks; });
  RandomSource::Shared().Seed(7);
  RandomSource::Shared().QueueFixedDraws({3, 3, 3});
  scenes.RunFrame(GameTime::kFixedStep);
  ASSERT_EQ(ticks, 1);

  test_support::ResetGlobals();
  const int ticksAtReset = ticks;
  EXPECT_EQ(GamePlayManager::Instance(), nullptr);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(FadeManager::Instance(), nullptr);
  EXPECT_EQ(AdManager::Instance(), nullptr);
  EXPECT_EQ(Timers::PendingCount(), 0u);
  EXPECT_FALSE(FrameSystems::Has("left-behind"));
  EXPECT_FALSE(scenes.HasBuilder("Left"));
  EXPECT_EQ(GameTime::FrameCount(), 0);
  EXPECT_EQ(Draws(), freshDraws);

  scenes.RegisterBuilder("Next", [](std::string&) { return true; });
  ASSERT_TRUE(scenes.LoadSceneNow("Next"));
  for (int i = 0; i < 600; ++i) scenes.RunFrame(GameTime::kFixedStep);
  // The count of 1 comes from loading "Left"; a surviving listener would make it 2 on "Next".
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ticks, ticksAtReset);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(GamePlayManager::Instance(), nullptr);  // the service host's listener is gone too
  test_support::ResetGlobals();
}

}  // namespace
}  // namespace yorunagi
