#include "rules/Rounding.hpp"

#include <cmath>
#include <limits>

namespace yorunagi {

int Rounding::RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  // Every float at or above 2^31 in magnitude is already an integer outside the int range.
  constexpr float kIntLimit = 2147483648.0f;
  if (value >= kIntLimit) return std::numeric_limits<int>::max();
  if (value < -kIntLimit) return std::numeric_limits<int>::min();

  const float lower = std::floor(value);
  const float fraction = value - lower;  // exact for floats in this range
  double result = lower;
  // Halves go to the even neighbour.
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) result = lower + 1.0;
  if (result >= static_cast<double>(kIntLimit)) return std::numeric_limits<int>::max();
  return static_cast<int>(result);
}

}  // namespace yorunagi
