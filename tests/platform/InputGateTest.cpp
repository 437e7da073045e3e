#include "platform/widgets/InputGate.hpp"

#include <gtest/gtest.h>

#include "platform/core/GameTime.hpp"

namespace yorunagi::platform {
namespace {

class InputGateTest : public ::testing::Test {
 protected:
  void SetUp() override { GameTime::Reset(); }
  void TearDown() override { GameTime::Reset(); }
  static void Wait(double seconds) {
    for (double waited = 0.0; waited < seconds; waited += GameTime::kFixedStep) GameTime::Advance(GameTime::kFixedStep);
  }
  InputGate gate;
};

TEST_F(InputGateTest, AnOpenWindowTakesOnlyItsOwnTaps) {
  EXPECT_TRUE(gate.AcceptsScreenTap());
  EXPECT_FALSE(gate.AcceptsWindowTap());
  gate.OpenWindow();
  EXPECT_FALSE(gate.AcceptsScreenTap());
  EXPECT_TRUE(gate.AcceptsWindowTap());
  gate.CloseWindow();
  EXPECT_FALSE(gate.AcceptsWindowTap());
  // The rest of the tap that closed it lands on the screen beneath: it does nothing there...
  EXPECT_FALSE(gate.AcceptsScreenTap());
  // ...but a tap of its own, a moment later, does.
  Wait(DoubleTapGuard::kSeconds + 0.05);
  EXPECT_TRUE(gate.AcceptsScreenTap());
}

TEST_F(InputGateTest, ASceneChangeRefusesEveryTapUntilItIsCalledOff) {
  gate.OpenWindow();
  gate.BeginSceneChange();
  EXPECT_FALSE(gate.AcceptsWindowTap());
  EXPECT_FALSE(gate.AcceptsScreenTap());
  gate.CancelSceneChange();  // the login that would have led on failed
  EXPECT_TRUE(gate.AcceptsWindowTap());
}

// The tap that opened a window must not also press the window's button that now lies under it.
TEST_F(InputGateTest, TheSecondTapOfAQuickDoubleTapIsKnown) {
  gate.OpenWindowByTap();
  EXPECT_TRUE(gate.AcceptsWindowTap());
  EXPECT_TRUE(gate.IsSecondTap());
  Wait(DoubleTapGuard::kSeconds + 0.05);
  EXPECT_FALSE(gate.IsSecondTap());
  gate.OpenWindow();
  EXPECT_FALSE(gate.IsSecondTap());  // opened by the game, not by a tap
  gate.NoteOtherWindowClosed();
  EXPECT_TRUE(gate.IsSecondTap());
}

}  // namespace
}  // namespace yorunagi::platform
