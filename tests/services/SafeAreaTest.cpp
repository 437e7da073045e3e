/*
 * Checks how SafeAreaBounds turns the screen's safe-area insets into the anchors of a
 * RectTransform. The insets are simulated through ScreenSafeArea, and Panel then adds the
 * component, which fits the anchors once as it is created. So the insets must be simulated before
 * Panel is called.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "services/SafeAreaBounds.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using Insets = ScreenSafeArea::Insets;

constexpr float kW = RectTransform::kCanvasWidth;
constexpr float kH = RectTransform::kCanvasHeight;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SafeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SceneManager::Instance().Reset(); }
  // The simulated insets are static and outlive a test, so they are set back to none here.
  void TearDown() override {
    ScreenSafeArea::SimulateInsets({});
    platform::SceneManager::Instance().Reset();
  }
  static RectTransform& Panel() {
    GameObject* panel = GameObject::Create("SafePanel");
    RectTransform& rect = panel->EnsureRectTransform();
    panel->AddComponent<SafeAreaBounds>();
    return rect;
  }
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaWhenThePanelIsCreated) {
  struct Case {
    const char* name;
    Insets insets;
    Vector2 min;
    Vector2 max;
  };
  // Insets are divided by the canvas size: 44 at the left gives a minimum x of 44 / kW. In the
  // last case -10 and NaN count as no inset, and 2000 at the top is held at the bottom edge, so
  // the maximum y equals the minimum y, 5 / kH.
  const std::vector<Case> cases{
      {"desktop window", {}, {0, 0}, {1, 1}},
      {"notch both sides", {44, 44, 0, 21}, {44 / kW, 21 / kH}, {1 - 44 / kW, 1}},
      {"broken insets stay on screen", {-10, kNaN, 2000, 5}, {0, 5 / kH}, {1, 5 / kH}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSafeArea::SimulateInsets(c.insets);
    const RectTransform& rect = Panel();
    EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-6f);
  }
}

TEST_F(SafeAreaTest, LaterChangesAreNotFollowedAndNonWidgetsAreLeftAlone) {
  RectTransform& rect = Panel();
  ScreenSafeArea::SimulateInsets({100, 0, 0, 0});
  EXPECT_EQ(rect.anchorMin, (Vector2{0, 0}));
  EXPECT_EQ(rect.gameObject().GetComponent<SafeAreaBounds>()->target, &rect);

  auto* plain = GameObject::Create("World")->AddComponent<SafeAreaBounds>();
  EXPECT_EQ(plain->target, nullptr);

  RectTransform& other = Panel();
  other.anchorMin = {0.3f, 0.3f};
  // Fitting to a screen of 0 by 0 would divide by zero, so the anchors keep their 0.3.
  SafeAreaBounds::FitAnchors(other, {0, 0, 10, 10}, {0, 0});
  EXPECT_EQ(other.anchorMin, (Vector2{0.3f, 0.3f})) << "a screen without size changes nothing";
}

}  // namespace
}  // namespace yorunagi
