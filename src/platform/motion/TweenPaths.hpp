#pragma once

#include <random>
#include <string>
#include <vector>

namespace yorunagi::platform {

struct MotionPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const MotionPoint&) const = default;
};

// Jump: the straight line from start to end with `jumps` hops of `height` on top.
// Ends exactly at the end point.
class JumpPath {
 public:
  JumpPath(MotionPoint start, MotionPoint end, float height, int jumps);
  MotionPoint At(float progress) const;

 private:
  MotionPoint start_;
  MotionPoint end_;
  float height_;
  int jumps_;
};

// Camera shake: a zig-zag of offsets around the rest point. `vibrato` is the number of
// direction changes per second, `randomness` (0..180 degrees) how far each change may
// stray from an exact reversal. Offsets are not snapped to whole units; with fade-out the
// swing shrinks to nothing, and the path always ends at offset zero.
class ShakePath {
 public:
  struct Settings {
    float duration = 1.0f;
    MotionPoint strength{1.0f, 1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
  };

  ShakePath(const Settings& settings, std::mt19937& random);
  MotionPoint At(float seconds) const;
  const std::vector<MotionPoint>& Waypoints() const { return waypoints_; }

 private:
  float segment_;
  std::vector<MotionPoint> waypoints_;
};

// Digit-scramble reveal: the settled part of the target from the left, random digits in
// the places not yet settled. At progress 1 the text is exactly the target.
class ScrambleText {
 public:
  static std::string At(const std::string& target, float progress, std::mt19937& random);
};

// Presentation effects draw from their own generator, so that shakes and scrambles never
// shift the gameplay draws of the shared random source.
std::mt19937& PresentationRandom();

}  // namespace yorunagi::platform
