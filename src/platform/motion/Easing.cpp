/*
 * Turns linear progress into eased progress with one closed formula per curve, after clamping the
 * input; it keeps no state.
 */
#include "platform/motion/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yorunagi::platform {

float Easing::Evaluate(Type type, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (type) {
    case Type::Linear: return t;
    case Type::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Type::OutSine: return std::sin(t * kPi / 2.0f);
    case Type::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Type::InQuad: return t * t;
    case Type::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Type::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Type::InCubic: return t * t * t;
    case Type::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Type::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Type::OutBack: {
      // u runs from -1 to 0, so the cubic and square terms sum to -1 at the start and vanish at
      // the end. In between the result passes 1, for example about 1.09 at t = 0.5.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1.0f;
      return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace yorunagi::platform
