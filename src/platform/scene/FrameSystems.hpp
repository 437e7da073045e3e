#pragma once

#include <functional>
#include <string>
#include <vector>

namespace yorunagi::platform {

// Engine-wide systems ticked once per frame on game time (timers, tweens, animation,
// audio bookkeeping). The frame loop and the headless driver call TickAll after the
// components' updates; systems register themselves once.
class FrameSystems {
 public:
  using Tick = std::function<void(float deltaSeconds)>;

  static void Add(std::string name, Tick tick);
  static void TickAll(float deltaSeconds);
  static bool Has(const std::string& name);
  // Forgets every system (tests); each registers itself again on its next use.
  static void Clear();

 private:
  struct Entry {
    std::string name;
    Tick tick;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace yorunagi::platform
