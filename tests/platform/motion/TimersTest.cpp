/*
 * Checks Timers with real components and game time, stepping frames through MotionFixture. A
 * component schedules a named operation with itself as the owner, and the operation must run on
 * the frame its delay is reached or vanish with the component. Frames have to run before a result
 * can be read, because Start, Update and the timers all act inside them. Times are compared with
 * small tolerances, since game time is a sum of frame steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MotionFixture.hpp"

namespace yorunagi::platform {
namespace {

// Kept outside the component so that it can still be read after the component has been destroyed.
int gFiredCount = 0;

// Schedules its operation when it starts, like a scene controller does.
class Starter : public ComponentOf<Starter> {
 public:
  float delay = 1.5f;
  double startedAt = -1.0;
  std::vector<double> firedAt;
  void Start() override {
    startedAt = GameTime::Time();
    // The operation uses this, so it may run only while the component exists. Dropping timers
    // together with their owner is what keeps that pointer valid.
    Timers::Invoke(*this, "BattleStart", delay, [this] {
      firedAt.push_back(GameTime::Time());
      ++gFiredCount;
    });
  }
};

using TimersTest = MotionFixture;

TEST_F(TimersTest, FiresOnceOnTheFrameItsDelayIsReached) {
  // 1.5 s is a whole number of frames at each of these steps: 90, 75 and 45. The due time thus
  // falls right on a frame, where rounding could push the firing to either side.
  for (float step : {1.0f / 60.0f, 0.02f, 1.0f / 30.0f}) {
    test_support::ResetGlobals();
    auto* starter = GameObject::Create("Controller")->AddComponent<Starter>();
    RunFor(3.0, step);
    ASSERT_EQ(starter->firedAt.size(), 1u) << step;
    const double waited = starter->firedAt[0] - starter->startedAt;
    EXPECT_GT(waited, 1.5 - 1e-4) << step;         // not a frame early...
    // With a step of 0.02 the accepted range is 1.4999 to 1.5199, so firing on the next frame, at
    // 1.52, fails.
    EXPECT_LT(waited, 1.5 + step - 1e-4) << step;  // ...nor a frame late
    EXPECT_FALSE(Timers::IsInvoking(*starter, "BattleStart"));
  }
}

// Destroys the owner (or only its component) from its Update once game time reaches a moment.
class Destroyer : public ComponentOf<Destroyer> {
 public:
  GameObject* object = nullptr;
  Component* component = nullptr;
  double at = 0.0;
  void Update(float) override {
    // The small margin counts a game time that rounding left just under the moment as reached.
    if (GameTime::Time() + 1e-9 < at) return;
    if (component) GameObject::Destroy(component);
    if (object) GameObject::Destroy(object);
    // Clearing both pointers makes the destruction happen once. With both null, as at the start,
    // Update does nothing, so the destroyer idles until the test gives it something.
    component = nullptr;
    object = nullptr;
  }
};

TEST_F(TimersTest, NeverFiresAfterItsOwnerIsDestroyed) {
  struct Case {
    const char* what;
    bool componentOnly;
    double destroyAfter;  // seconds after the timer was scheduled
  };
  // 1.5 destroys in the very frame the timer is due, before the timers run.
  const Case cases[] = {
      {"object early", false, 0.5}, {"component only", true, 0.5}, {"object on the due frame", false, 1.5}};
  for (const Case& c : cases) {
    test_support::ResetGlobals();
    GameObject* object = GameObject::Create("Controller");
    auto* starter = object->AddComponent<Starter>();
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    // startedAt is -1 until Start has run. Without this frame the 0.5 s case would be set to -0.5
    // and destroy the object at once.
    Frame();  // Start schedules at this frame's time
    destroyer->at = starter->startedAt + c.destroyAfter;
    if (c.componentOnly) {
      destroyer->component = starter;
    } else {
      destroyer->object = object;
    }
    gFiredCount = 0;
    RunFor(3.0);
    EXPECT_EQ(gFiredCount, 0) << c.what;
    EXPECT_EQ(Timers::PendingCount(), 0u) << c.what;
    if (c.componentOnly) {
      // The timer belongs to the component, not to its object: it is gone although the object
      // lives on.
      EXPECT_EQ(object->GetComponent<Starter>(), nullptr);
      EXPECT_FALSE(object->IsDestroyed());
    }
  }
}

TEST_F(TimersTest, CancelByNameKeepsTheOwnersOtherOperations) {
  auto* owner = GameObject::Create("Controller")->AddComponent<Owner>();
  std::vector<std::string> fired;
  Timers::Invoke(*owner, "NextStep", 0.5f, [&] { fired.push_back("NextStep"); });
  Timers::Invoke(*owner, "ShowResult", 1.0f, [&] { fired.push_back("ShowResult"); });
  // A second operation under the same name, scheduled after another one. A single CancelInvoke
  // must remove both this and the first.
  Timers::Invoke(*owner, "NextStep", 0.8f, [&] { fired.push_back("NextStep"); });
  EXPECT_TRUE(Timers::IsInvoking(*owner, "NextStep"));
  Timers::CancelInvoke(*owner, "NextStep");
  EXPECT_FALSE(Timers::IsInvoking(*owner, "NextStep"));
  RunFor(2.0);
  EXPECT_EQ(fired, std::vector<std::string>{"ShowResult"});

  Timers::Invoke(*owner, "A", 0.1f, [&] { fired.push_back("A"); });
  Timers::Invoke(*owner, "B", 0.1f, [&] { fired.push_back("B"); });
  Timers::CancelInvoke(*owner);
  RunFor(1.0);
  // Still the one entry from "ShowResult": without a name, CancelInvoke removed both "A" and "B".
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, InvokeWhenWaitsFrameByFrameAndDiesWithItsOwner) {
  auto* header = GameObject::Create("EditParent")->AddComponent<Owner>();
  bool written = false;
  int shared = 0;
  Timers::InvokeWhen(
      *header, "Share", [&] { return written; }, [&] { ++shared; });
  RunFor(5.0);
  EXPECT_EQ(shared, 0);
  written = true;
  // One frame is enough: the condition is asked and the action runs within it.
  Frame();
  EXPECT_EQ(shared, 1);

  written = false;
  Timers::InvokeWhen(
      *header, "Share", [&] { return written; }, [&] { ++shared; });
  GameObject::Destroy(&header->gameObject());
  // Set after the Destroy, so a wait that survived its owner would share on the very next frame
  // and make the count 2.
  written = true;
  RunFor(1.0);
  EXPECT_EQ(shared, 1);
}

TEST_F(TimersTest, ATimerMayScheduleTheNextOperation) {
  auto* owner = GameObject::Create("Controller")->AddComponent<Owner>();
  std::vector<double> at;
  const double start = GameTime::Time();
  Timers::Invoke(*owner, "First", 0.5f, [&] {
    at.push_back(GameTime::Time() - start);
    Timers::Invoke(*owner, "Second", 0.5f, [&] { at.push_back(GameTime::Time() - start); });
  });
  RunFor(2.0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.5, 1.0 / 60.0);
  // The second delay starts on the frame the first one fires, so each may add up to one frame of
  // lateness. The allowance is therefore two frames.
  EXPECT_NEAR(at[1], 1.0, 2.0 / 60.0);
  EXPECT_GE(at[1] - at[0], 0.5 - 1e-4);
}

}  // namespace
}  // namespace yorunagi::platform
