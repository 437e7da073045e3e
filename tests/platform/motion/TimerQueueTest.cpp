/*
 * Checks TimerQueue with time passed in by hand: a RunDue(now) call plays the part of one frame.
 * Timers are keyed by an owner address and a name, and may carry a check that says whether the
 * owner is alive. Schedule waits for a time and ScheduleWhen for a condition, and RunDue serves
 * both. Much of the checking is about actions that change the queue, or another owner, while
 * RunDue is still going through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/motion/TimerQueue.hpp"

namespace yorunagi::platform {
namespace {

TEST(TimerQueueTest, FiresOnceOnTheFrameItsMomentIsReached) {
  // 60 frames per second in float steps, as the frame loop sums them.
  TimerQueue timers;
  int owner = 0;
  std::vector<int> firedAt;
  int frame = 0;
  timers.Schedule(&owner, nullptr, "BattleStart", 1.5, [&] { firedAt.push_back(frame); });
  float now = 0.0f;
  for (frame = 0; frame <= 200; ++frame) {
    timers.RunDue(now);
    // Adding 1/60 as a float gathers rounding error, so the sum at frame 90 may not be exactly
    // 1.5. The timer must still fire on that frame, neither before nor after.
    now += 1.0f / 60.0f;
  }
  EXPECT_EQ(firedAt, std::vector<int>{90});
  EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(TimerQueueTest, FiresInMomentOrderAndLetsActionsCancelOrReschedule) {
  TimerQueue timers;
  int a = 0;
  int b = 0;
  std::vector<std::string> fired;
  timers.Schedule(&a, nullptr, "Late", 0.9, [&] { fired.push_back("Late"); });
  // Runs in the middle of RunDue and changes the queue under it: "Doomed" is due in the same call
  // but must not fire any more.
  timers.Schedule(&a, nullptr, "Early", 0.2, [&] {
    fired.push_back("Early");
    timers.Cancel(&b, "Doomed");
    timers.Schedule(&a, nullptr, "Again", 0.0, [&] { fired.push_back("Again"); });
  });
  timers.Schedule(&b, nullptr, "Doomed", 0.5, [&] { fired.push_back("Doomed"); });
  timers.Schedule(&b, nullptr, "Same", 0.9, [&] { fired.push_back("Same"); });
  timers.RunDue(1.0);  // one long frame
  // Order follows the time, not the order of scheduling; the two timers at 0.9 tie and keep the
  // order they were added in. "Again" is held back, since an action that rescheduled itself with
  // 0.0 could otherwise keep one RunDue going forever.
  EXPECT_EQ(fired, (std::vector<std::string>{"Early", "Late", "Same"}));
  timers.RunDue(1.0);  // scheduled while firing: waits for the next frame
  EXPECT_EQ(fired.back(), "Again");
}

TEST(TimerQueueTest, CancelByNameOrOwnerAndNeverFireForAGoneOwner) {
  TimerQueue timers;
  int a = 0;
  int b = 0;
  bool bAlive = true;
  int fired = 0;
  auto count = [&] { ++fired; };
  timers.Schedule(&a, nullptr, "Next", 1.0, count);
  timers.Schedule(&a, nullptr, "Next", 2.0, count);
  timers.Schedule(&a, nullptr, "Other", 1.0, count);
  timers.Schedule(
      &b, [&] { return bAlive; }, "Next", 1.0, count);
  EXPECT_TRUE(timers.IsPending(&a, "Next"));
  // One call removes both of a's timers with this name, so of a's three only "Other" is left to
  // count.
  timers.Cancel(&a, "Next");
  EXPECT_FALSE(timers.IsPending(&a, "Next"));
  EXPECT_TRUE(timers.IsPending(&a, "Other"));
  bAlive = false;
  timers.RunDue(5.0);
  EXPECT_EQ(fired, 1);  // only a's "Other"
  // The timer of a dead owner is dropped, not just skipped.
  EXPECT_FALSE(timers.IsPending(&b));

  timers.Schedule(&a, nullptr, "X", 1.0, count);
  timers.Schedule(&a, nullptr, "Y", 1.0, count);
  timers.CancelAll(&a);
  timers.RunDue(9.0);
  EXPECT_EQ(fired, 1);
}

TEST(TimerQueueTest, AnActionMayEndAnotherOwnerDueInTheSameFrame) {
  TimerQueue timers;
  int killer = 0;
  int victim = 0;
  bool victimAlive = true;
  int victimFired = 0;
  timers.Schedule(&killer, nullptr, "Kill", 0.1, [&] { victimAlive = false; });
  timers.Schedule(
      &victim, [&] { return victimAlive; }, "Act", 0.2, [&] { ++victimFired; });
  // Both timers are due here, and "Kill" runs first. The alive check must therefore be asked right
  // before each action; answers collected up front would let "Act" run.
  timers.RunDue(1.0);
  EXPECT_EQ(victimFired, 0);
}

TEST(TimerQueueTest, WaitUntilAsksOncePerFrameFromTheNextFrameOn) {
  // The share flow: wait a frame and look again until the screenshot file exists.
  TimerQueue timers;
  int owner = 0;
  bool ownerAlive = true;
  bool fileWritten = false;
  int asked = 0;
  int shared = 0;
  timers.ScheduleWhen(
      &owner, [&] { return ownerAlive; }, "Share",
      [&] {
        ++asked;
        return fileWritten;
      },
      [&] { ++shared; });
  for (int frame = 1; frame <= 5; ++frame) timers.RunDue(frame);
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(shared, 0);
  EXPECT_TRUE(timers.IsPending(&owner, "Share"));
  fileWritten = true;
  timers.RunDue(6.0);
  timers.RunDue(7.0);
  EXPECT_EQ(shared, 1);
  // The sixth question gets true and the action runs in that same call. The wait is then gone, so
  // the frame at 7.0 asks nothing.
  EXPECT_EQ(asked, 6);

  // Cancelled or orphaned waits are never asked again.
  fileWritten = false;
  timers.ScheduleWhen(
      &owner, [&] { return ownerAlive; }, "Share", [&] { return ++asked, fileWritten; }, [&] { ++shared; });
  timers.RunDue(8.0);
  ownerAlive = false;
  fileWritten = true;
  timers.RunDue(9.0);
  // The frame at 8.0 made it seven. At 9.0 the condition would hold, but the owner is checked
  // first, so neither the condition nor the action is called.
  EXPECT_EQ(asked, 7);
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(TimerQueueTest, AWaitScheduledByAnActionStartsAskingNextFrame) {
  TimerQueue timers;
  int owner = 0;
  int asked = 0;
  timers.Schedule(&owner, nullptr, "Capture", 1.0, [&] {
    // The wait is added during RunDue(1.0), which must not ask it yet. It has no action, so a true
    // answer simply ends it.
    timers.ScheduleWhen(
        &owner, nullptr, "Share", [&] { return ++asked > 0; }, nullptr);
  });
  timers.RunDue(1.0);
  EXPECT_EQ(asked, 0);
  timers.RunDue(1.1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(timers.PendingCount(), 0u);
}

}  // namespace
}  // namespace yorunagi::platform
