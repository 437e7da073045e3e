/*
 * Checks the calculations behind the tweens without a scene or a clock: easing curves, jump and
 * shake paths, scrambled digits and the splitting of UTF-8 text. The random parts take their
 * generator from the caller, here with a fixed seed. Their results are tested by bounds and
 * relations, such as a swing never reaching further than the one before, and not by the numbers
 * drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/motion/Easing.hpp"
#include "platform/motion/TweenPaths.hpp"
#include "platform/motion/Utf8Text.hpp"

namespace yorunagi::platform {
namespace {

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndClamps) {
  // Relies on the curves being numbered from 0 without gaps and on OutBack being the last. A curve
  // added after it would not be tested until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Easing::Type::OutBack); ++i) {
    const auto type = static_cast<Easing::Type>(i);
    EXPECT_NEAR(Easing::Evaluate(type, 0.0f), 0.0f, 1e-6f) << i;
    EXPECT_NEAR(Easing::Evaluate(type, 1.0f), 1.0f, 1e-6f) << i;
    EXPECT_NEAR(Easing::Evaluate(type, -3.0f), 0.0f, 1e-6f) << i;
    EXPECT_NEAR(Easing::Evaluate(type, 7.0f), 1.0f, 1e-6f) << i;
  }
  EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::Type::Linear, 0.25f), 0.25f);
  // OutQuad mirrors InQuad: 1 - (1 - 0.5)^2 = 0.75 against 0.5^2 = 0.25.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::Type::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::Type::InQuad, 0.5f), 0.25f);
  EXPECT_GT(Easing::Evaluate(Easing::Type::OutBack, 0.8f), 1.0f);  // overshoots before settling
}

TEST(JumpPathTest, HopsOverTheStraightLineAndLandsOnTheEnd) {
  const JumpPath single({0, 0}, {100, -40}, 50.0f, 1);
  EXPECT_EQ(single.At(0.0f), (MotionPoint{0, 0}));
  EXPECT_EQ(single.At(1.0f), (MotionPoint{100, -40}));
  const MotionPoint top = single.At(0.5f);
  EXPECT_FLOAT_EQ(top.x, 50.0f);
  EXPECT_FLOAT_EQ(top.y, -20.0f + 50.0f);  // the height is added to the line's midpoint

  // Three hops share the way evenly, so they land at 1/3 and 2/3 and peak at 1/6, 1/2 and 5/6.
  // Each rises to the full height of 2; the height is not divided among them.
  const JumpPath triple({0, 0}, {3, 0}, 2.0f, 3);
  for (float landing : {1.0f / 3.0f, 2.0f / 3.0f}) EXPECT_NEAR(triple.At(landing).y, 0.0f, 1e-4f);
  EXPECT_NEAR(triple.At(1.0f / 6.0f).y, 2.0f, 1e-4f);
  EXPECT_NEAR(triple.At(5.0f / 6.0f).y, 2.0f, 1e-4f);
}

TEST(ShakePathTest, SwingsWithinStrengthFadesOutAndReturnsToRest) {
  std::mt19937 random(7);
  ShakePath::Settings settings;
  settings.duration = 0.5f;
  settings.strength = {0.3f, 0.2f};
  settings.vibrato = 20;
  settings.randomness = 90.0f;
  const ShakePath shake(settings, random);

  EXPECT_EQ(shake.Waypoints().size(), 11u);  // 20 per second over 0.5 s, plus the rest point
  EXPECT_EQ(shake.At(0.0f), MotionPoint{});
  EXPECT_EQ(shake.At(0.5f), MotionPoint{});
  EXPECT_EQ(shake.At(2.0f), MotionPoint{});
  float previousReach = 1e9f;
  bool anyFraction = false;
  // Leaves out the first and last waypoints, which are at rest. Writing i + 1 < size() also avoids
  // size() - 1, which would wrap round on an empty list.
  for (std::size_t i = 1; i + 1 < shake.Waypoints().size(); ++i) {
    const MotionPoint p = shake.Waypoints()[i];
    EXPECT_LE(std::abs(p.x), 0.3f + 1e-6f);
    EXPECT_LE(std::abs(p.y), 0.2f + 1e-6f);
    // Each axis is divided by its own strength, because the two differ: a full swing in x and a
    // full swing in y both give 1. Plain lengths could seem to grow when the direction turns
    // towards x.
    const float reach = std::hypot(p.x / 0.3f, p.y / 0.2f);
    EXPECT_LE(reach, previousReach + 1e-5f);  // fading out
    previousReach = reach;
    anyFraction = anyFraction || std::abs(p.x - std::round(p.x)) > 1e-3f;
  }
  EXPECT_TRUE(anyFraction);  // not snapped to whole units
  // Between two waypoints the offset moves in a straight line.
  const float segment = 0.5f / 10.0f;
  // Eleven waypoints make ten segments of 0.05 s. One and a half segments is 0.075 s, midway
  // between waypoints 1 and 2.
  const MotionPoint mid = shake.At(segment * 1.5f);
  EXPECT_NEAR(mid.x, (shake.Waypoints()[1].x + shake.Waypoints()[2].x) / 2.0f, 1e-5f);
}

TEST(ShakePathTest, WithoutFadeOrRandomnessEverySwingIsFullAndReverses) {
  std::mt19937 random(3);
  ShakePath::Settings settings;
  settings.duration = 1.0f;
  settings.strength = {1.0f, 1.0f};
  settings.vibrato = 6;
  settings.randomness = 0.0f;
  settings.fadeOut = false;
  const ShakePath shake(settings, random);
  const auto& w = shake.Waypoints();
  for (std::size_t i = 1; i + 1 < w.size(); ++i) EXPECT_NEAR(std::hypot(w[i].x, w[i].y), 1.0f, 1e-5f);
  // With no randomness the direction turns by exactly half a circle, so neighbouring swings are
  // opposite in both axes.
  EXPECT_NEAR(w[1].x, -w[2].x, 1e-5f);
  EXPECT_NEAR(w[1].y, -w[2].y, 1e-5f);
}

TEST(ScrambleTextTest, SettlesFromTheLeftWithDigitsInTheRest) {
  std::mt19937 random(11);
  EXPECT_EQ(ScrambleText::At("123456", 1.0f, random), "123456");
  EXPECT_EQ(ScrambleText::At("", 0.5f, random), "");
  for (float progress : {0.0f, 0.25f, 0.5f, 0.99f}) {
    const std::string shown = ScrambleText::At("987654", progress, random);
    ASSERT_EQ(shown.size(), 6u);
    // The share is rounded down: 0.25 of six characters settles 1, 0.5 settles 3 and 0.99 settles
    // 5. The last character may therefore differ until progress reaches 1.
    const auto settled = static_cast<std::size_t>(std::floor(progress * 6.0f));
    EXPECT_EQ(shown.substr(0, settled), std::string("987654").substr(0, settled));
    for (char c : shown) EXPECT_TRUE(c >= '0' && c <= '9');
  }
  // Multi-byte characters settle whole.
  const std::string shown = ScrambleText::At("魂x", 0.5f, random);
  // Progress counts characters, not bytes: half of two is one, which takes three bytes. The
  // unsettled "x" becomes a single digit, giving four bytes in all.
  EXPECT_EQ(shown.substr(0, 3), "魂");
  EXPECT_EQ(shown.size(), 4u);
}

TEST(Utf8TextTest, SplitsCodePointsAndReplacesBrokenBytes) {
  EXPECT_EQ(Utf8Text::CodePoints("a夜😀"), (std::vector<std::string>{"a", "夜", "😀"}));
  // The first byte promises a three-byte character that is cut short. Each byte is replaced on its
  // own, so broken text gives as many characters as it has bad bytes.
  EXPECT_EQ(Utf8Text::CodePoints("\xE5\xA4"), (std::vector<std::string>{"\xEF\xBF\xBD", "\xEF\xBF\xBD"}));
  EXPECT_EQ(Utf8Text::CodePoints("\xC0\xAF"), (std::vector<std::string>{"\xEF\xBF\xBD", "\xEF\xBF\xBD"}));
  EXPECT_EQ(Utf8Text::CodePointCount("\xED\xA0\x80z"), 4u);  // a surrogate is three bad bytes
}

}  // namespace
}  // namespace yorunagi::platform
