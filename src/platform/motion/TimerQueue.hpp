#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace yorunagi::platform {

// One-shot timers by operation name, each belonging to an owner, on an outside clock.
// A timer fires once, on the first RunDue whose time reaches its moment, and never once
// its owner reports itself gone or it was cancelled.
class TimerQueue {
 public:
  using OwnerKey = const void*;
  using Liveness = std::function<bool()>;
  using Action = std::function<void()>;

  void Schedule(OwnerKey owner, Liveness ownerAlive, std::string name, double dueAt, Action action);
  // Fires on the first RunDue (from the next one on) at which `condition` holds; the
  // condition is asked once per RunDue, after the timers that are due by time.
  void ScheduleWhen(OwnerKey owner, Liveness ownerAlive, std::string name, std::function<bool()> condition,
                    Action action);
  // Cancels every pending timer of the owner with this name.
  void Cancel(OwnerKey owner, const std::string& name);
  void CancelAll(OwnerKey owner);
  bool IsPending(OwnerKey owner, const std::string& name) const;
  bool IsPending(OwnerKey owner) const;
  std::size_t PendingCount() const { return timers_.size(); }
  void Clear() { timers_.clear(); }

  // Fires the due timers in the order of their moments (equal moments: scheduling order).
  // Timers scheduled while firing wait for the next call, so a zero delay means next frame.
  void RunDue(double now);

 private:
  struct Timer {
    OwnerKey owner = nullptr;
    Liveness ownerAlive;
    std::string name;
    double dueAt = 0.0;
    std::uint64_t order = 0;
    Action action;
    std::function<bool()> condition;  // set for a wait-until timer
  };

  void RunDueByTime(double now, std::uint64_t scheduledBefore);
  void RunDueByCondition(std::uint64_t scheduledBefore);

  std::vector<Timer> timers_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace yorunagi::platform
