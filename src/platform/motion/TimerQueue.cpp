/*
 * Holds pending timers in one unsorted list and fires those that are due. RunDue first drops
 * timers whose owner is gone, then runs the time-based ones by moment, then asks the
 * condition-based ones. The growing order number breaks ties, identifies a timer after the list
 * has changed and tells timers scheduled during a run from earlier ones.
 */
#include "platform/motion/TimerQueue.hpp"

#include <algorithm>

#include "platform/motion/MotionTime.hpp"

namespace yorunagi::platform {

void TimerQueue::Schedule(OwnerKey owner, Liveness ownerAlive, std::string name, double dueAt, Action action) {
  timers_.push_back({owner, std::move(ownerAlive), std::move(name), dueAt, nextOrder_++, std::move(action), nullptr});
}

void TimerQueue::ScheduleWhen(OwnerKey owner, Liveness ownerAlive, std::string name, std::function<bool()> condition,
                              Action action) {
  // RunDueByTime tells the two kinds apart by whether a condition is set, so an empty one becomes
  // a condition that holds at once.
  if (!condition) condition = [] { return true; };
  timers_.push_back(
      {owner, std::move(ownerAlive), std::move(name), 0.0, nextOrder_++, std::move(action), std::move(condition)});
}

void TimerQueue::Cancel(OwnerKey owner, const std::string& name) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner && t.name == name; });
}

void TimerQueue::CancelAll(OwnerKey owner) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner; });
}

bool TimerQueue::IsPending(OwnerKey owner, const std::string& name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.owner == owner && t.name == name; });
}

bool TimerQueue::IsPending(OwnerKey owner) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.owner == owner; });
}

void TimerQueue::RunDue(double now) {
  std::erase_if(timers_, [](const Timer& t) { return t.ownerAlive && !t.ownerAlive(); });
  // Numbers from here on belong to timers scheduled by actions or conditions during this run,
  // which both passes skip.
  const std::uint64_t scheduledBefore = nextOrder_;
  RunDueByTime(now, scheduledBefore);
  RunDueByCondition(scheduledBefore);
}

void TimerQueue::RunDueByTime(double now, std::uint64_t scheduledBefore) {
  while (true) {
    // The earliest due timer; found afresh each time since an action may cancel others.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->condition || it->order >= scheduledBefore || !TimeReached(now, it->dueAt)) continue;
      if (next == timers_.end() || it->dueAt < next->dueAt || (it->dueAt == next->dueAt && it->order < next->order)) {
        next = it;
      }
    }
    if (next == timers_.end()) return;
    // Taken out of the list before it runs: the action may add or cancel timers, which would
    // invalidate the iterator. It may also schedule the same name again without clashing with this
    // entry.
    Timer timer = std::move(*next);
    timers_.erase(next);
    if (timer.ownerAlive && !timer.ownerAlive()) continue;
    if (timer.action) timer.action();
  }
}

void TimerQueue::RunDueByCondition(std::uint64_t scheduledBefore) {
  // Each waiting timer is asked once, in scheduling order; actions may cancel the others.
  std::uint64_t lastAsked = 0;
  // Needed because order 0 is a valid first timer, which a plain comparison with lastAsked = 0
  // would skip.
  bool askedAny = false;
  while (true) {
    auto next = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
      return t.condition && t.order < scheduledBefore && (!askedAny || t.order > lastAsked);
    });
    if (next == timers_.end()) return;
    askedAny = true;
    lastAsked = next->order;
    if (next->ownerAlive && !next->ownerAlive()) {
      timers_.erase(next);
      continue;
    }
    if (!next->condition()) continue;
    // The condition may have scheduled or cancelled timers: find this one again by its order.
    auto again = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.order == lastAsked; });
    // The condition cancelled its own timer, so the action must not run.
    if (again == timers_.end()) continue;
    Timer timer = std::move(*again);
    timers_.erase(again);
    if (timer.action) timer.action();
  }
}

}  // namespace yorunagi::platform
