/*
 * Keeps one shared clock whose total grows by the clamped step rather than the one passed in, so a
 * 0.5 s stall adds 0.1 s and still counts one frame.
 */
#include "platform/core/GameTime.hpp"

#include <algorithm>

namespace yorunagi::platform {

float GameTime::delta_ = 0.0f;
double GameTime::time_ = 0.0;
std::int64_t GameTime::frames_ = 0;

float GameTime::DeltaTime() { return delta_; }
double GameTime::Time() { return time_; }
std::int64_t GameTime::FrameCount() { return frames_; }

float GameTime::Advance(float deltaSeconds) {
  delta_ = std::clamp(deltaSeconds, 0.0f, kMaxStep);
  time_ += delta_;
  ++frames_;
  return delta_;
}

void GameTime::Reset() {
  delta_ = 0.0f;
  time_ = 0.0;
  frames_ = 0;
}

}  // namespace yorunagi::platform
