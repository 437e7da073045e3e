/*
 * Keeps one process-wide list of named callbacks and runs them in the order they were added,
 * handing each the same frame time.
 */
#include "platform/scene/FrameSystems.hpp"

#include <algorithm>

namespace yorunagi::platform {

std::vector<FrameSystems::Entry>& FrameSystems::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void FrameSystems::Add(std::string name, Tick tick) {
  // The first registration under a name wins; a later one is dropped with its callback, so
  // repeated set-up cannot tick a system twice.
  if (Has(name)) return;
  Entries().push_back({std::move(name), std::move(tick)});
}

void FrameSystems::TickAll(float deltaSeconds) {
  // Index loop: a system may register another while ticking.
  for (std::size_t i = 0; i < Entries().size(); ++i) Entries()[i].tick(deltaSeconds);
}

void FrameSystems::Clear() { Entries().clear(); }

bool FrameSystems::Has(const std::string& name) {
  const auto& entries = Entries();
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace yorunagi::platform
