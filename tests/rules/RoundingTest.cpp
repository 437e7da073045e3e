/*
 * Pins down RoundHalfToEven, a float-to-int conversion that sends ties to the even neighbour
 * whatever rounding mode is set, and gives a defined int for NaN and for values too large to fit.
 */
#include <cfenv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "rules/Rounding.hpp"

namespace yorunagi {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbourOthersToTheNearest) {
  struct Case {
    float value;
    int expected;
  };
  const Case cases[] = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4}, {12.6f, 13},           {0.12f, 0}, {0.49999997f, 0}, {-0.5f, 0},
      {-1.5f, -2}, {-2.5f, -2}, {-2.6f, -3}, {7.0f, 7}, {8388609.0f, 8388609},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rounding::RoundHalfToEven(c.value), c.expected) << c.value;
  }
}

TEST(RoundingTest, IgnoresTheFloatingPointRoundingMode) {
  // The mode outlives the test and would change the arithmetic of later ones, so it is put back at
  // the end.
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    EXPECT_EQ(Rounding::RoundHalfToEven(2.5f), 2);
    EXPECT_EQ(Rounding::RoundHalfToEven(3.5f), 4);
    EXPECT_EQ(Rounding::RoundHalfToEven(-2.6f), -3);
  }
  std::fesetround(saved);
}

TEST(RoundingTest, OutOfRangeValuesSaturateAndNanIsZero) {
  EXPECT_EQ(Rounding::RoundHalfToEven(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Rounding::RoundHalfToEven(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(Rounding::RoundHalfToEven(-1e30f), std::numeric_limits<int>::min());
  // The largest float below 2^31 still fits an int, so it must come back unchanged.
  EXPECT_EQ(Rounding::RoundHalfToEven(2147483520.0f), 2147483520);
}

}  // namespace
}  // namespace yorunagi
