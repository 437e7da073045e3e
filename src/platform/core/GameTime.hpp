#pragma once

#include <cstdint>

namespace yorunagi::platform {

// The game clock. The frame loop advances it once per frame by the frame's step (capped
// after a stall); headless runs use the fixed step, so every run is reproducible.
class GameTime {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kMaxStep = 0.1f;  // a longer stall counts as this much

  // Step of the current frame in seconds.
  static float DeltaTime();
  // Game time since start (sum of all steps) in seconds.
  static double Time();
  // Frames run so far.
  static std::int64_t FrameCount();

  // Frame loop only: begin a frame lasting `deltaSeconds` (clamped to 0..kMaxStep).
  static float Advance(float deltaSeconds);
  static void Reset();

 private:
  static float delta_;
  static double time_;
  static std::int64_t frames_;
};

}  // namespace yorunagi::platform
