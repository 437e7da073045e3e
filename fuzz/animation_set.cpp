// Animation sets, then poses sampled across each state.
#include "platform/motion/AnimationSet.hpp"
#include "support/FuzzInput.hpp"

// Parses the input as an animation set, then samples each state before, at, between and beyond its
// two ends and looks it up by name. AnimationSetError counts as a normal rejection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorunagi::platform;
  try {
    const AnimationSet set = AnimationSet::Parse(yorunagi::fuzz::Text(data, size), "fuzz.json");
    for (const AnimationState& state : set.states) {
      for (float t : {-1.0f, 0.0f, state.length * 0.5f, state.length, state.length + 1.0f}) state.PoseAt(t);
      set.Find(state.name);
    }
  } catch (const AnimationSetError&) {
  }
  return 0;
}
