#pragma once

namespace yorunagi::platform {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
class Easing {
 public:
  enum class Type {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
  };

  // Clamps t into 0..1 first.
  static float Evaluate(Type type, float t);
};

}  // namespace yorunagi::platform
