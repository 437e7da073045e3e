#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.hpp"

namespace yorunagi::platform {

// One-shot timers by operation name on game time, owned by a component:
//   Timers::Invoke(*this, "BattleStart", 1.5f, [this] { BattleStart(); });
// The action runs once, on the first frame whose game time reaches the moment, and never
// after its owner was destroyed. Actions run on the main thread after the frame's updates.
class Timers {
 public:
  static void Invoke(Component& owner, std::string operation, float delaySeconds, std::function<void()> action);
  // Runs `action` once, on the first frame (from the next one on) at which `condition` holds:
  // "wait a frame and look again" without a time limit, e.g. until a file has been written.
  static void InvokeWhen(Component& owner, std::string operation, std::function<bool()> condition,
                         std::function<void()> action);
  static void CancelInvoke(Component& owner, const std::string& operation);
  static void CancelInvoke(Component& owner);
  static bool IsInvoking(Component& owner, const std::string& operation);
  static std::size_t PendingCount();
  // Drops every timer (tests, app reset).
  static void Clear();
};

}  // namespace yorunagi::platform
