#pragma once

namespace yorunagi {

// Every rule that turns a decimal into an integer rounds the same way: to the
// nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Written out by hand so the result never depends on the floating-point environment.
class Rounding {
 public:
  // Values beyond the int range saturate; NaN gives 0.
  static int RoundHalfToEven(float value);
};

}  // namespace yorunagi
