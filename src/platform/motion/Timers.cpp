/*
 * Offers component-owned one-shot timers on top of a single shared queue. Invoke turns a delay
 * into an absolute game time, while InvokeWhen passes a condition on; both link the timer to its
 * owner's liveness and use the owner's address as the key for cancelling and queries. The "timers"
 * frame system drives the queue with the current game time.
 */
#include "platform/motion/Timers.hpp"

#include <algorithm>

#include "platform/core/GameTime.hpp"
#include "platform/motion/MotionLinks.hpp"
#include "platform/motion/TimerQueue.hpp"
#include "platform/scene/FrameSystems.hpp"

namespace yorunagi::platform {
namespace {

TimerQueue& Queue() {
  static TimerQueue queue;
  return queue;
}

void EnsureTicking() {
  FrameSystems::Add("timers", [](float) { Queue().RunDue(GameTime::Time()); });
}

}  // namespace

void Timers::Invoke(Component& owner, std::string operation, float delaySeconds, std::function<void()> action) {
  if (owner.IsDestroyed()) return;
  EnsureTicking();
  // A negative delay counts as zero, so the timer is already due when the queue next runs.
  const double dueAt = GameTime::Time() + std::max(0.0f, delaySeconds);
  Queue().Schedule(&owner, MotionLinks::Of(owner), std::move(operation), dueAt, std::move(action));
}

void Timers::InvokeWhen(Component& owner, std::string operation, std::function<bool()> condition,
                        std::function<void()> action) {
  if (owner.IsDestroyed()) return;
  EnsureTicking();
  Queue().ScheduleWhen(&owner, MotionLinks::Of(owner), std::move(operation), std::move(condition), std::move(action));
}

void Timers::CancelInvoke(Component& owner, const std::string& operation) { Queue().Cancel(&owner, operation); }
void Timers::CancelInvoke(Component& owner) { Queue().CancelAll(&owner); }
bool Timers::IsInvoking(Component& owner, const std::string& operation) { return Queue().IsPending(&owner, operation); }
std::size_t Timers::PendingCount() { return Queue().PendingCount(); }
void Timers::Clear() { Queue().Clear(); }

}  // namespace yorunagi::platform
