/*
 * Computes the shapes behind jumps, shakes and digit scrambles without touching scene objects.
 * JumpPath and ScrambleText work from the progress passed in, while ShakePath draws its waypoints
 * once in the constructor and then blends between them by seconds.
 */
#include "platform/motion/TweenPaths.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/motion/Utf8Text.hpp"

namespace yorunagi::platform {

JumpPath::JumpPath(MotionPoint start, MotionPoint end, float height, int jumps)
    : start_(start), end_(end), height_(height), jumps_(std::max(1, jumps)) {}

MotionPoint JumpPath::At(float progress) const {
  if (progress >= 1.0f) return end_;
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const float phase = p * static_cast<float>(jumps_);
  const float local = phase - std::floor(phase);
  // A parabola that is 0 at both ends of a hop and height_ in its middle: with 2 jumps, progress
  // 0.25 gives phase 0.5, so the lift is the full height.
  const float lift = height_ * 4.0f * local * (1.0f - local);
  return {start_.x + (end_.x - start_.x) * p, start_.y + (end_.y - start_.y) * p + lift};
}

ShakePath::ShakePath(const Settings& settings, std::mt19937& random) {
  const float duration = std::max(0.0f, settings.duration);
  // For example 0.5 s at vibrato 10 gives 5 segments of 0.1 s. The minimum of 2 leaves room for
  // one swing between the two rest points.
  const int segments = std::max(2, static_cast<int>(std::lround(std::max(1, settings.vibrato) * duration)));
  segment_ = duration / static_cast<float>(segments);
  const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
  constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

  std::uniform_real_distribution<float> firstAngle(0.0f, 360.0f);
  std::uniform_real_distribution<float> stray(-randomness, randomness);
  float angle = firstAngle(random);
  waypoints_.push_back({});
  for (int i = 1; i < segments; ++i) {
    // With 5 segments the reach falls from 1 to 0.4 over the four swings, and the closing rest
    // point takes it to 0.
    const float reach = settings.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments) : 1.0f;
    waypoints_.push_back({settings.strength.x * reach * std::cos(angle * kDegrees),
                          settings.strength.y * reach * std::sin(angle * kDegrees)});
    angle += 180.0f + (randomness > 0.0f ? stray(random) : 0.0f);
  }
  waypoints_.push_back({});
}

MotionPoint ShakePath::At(float seconds) const {
  if (segment_ <= 0.0f || seconds <= 0.0f) return {};
  const float position = seconds / segment_;
  const auto index = static_cast<std::size_t>(position);
  if (index + 1 >= waypoints_.size()) return {};
  const float blend = position - static_cast<float>(index);
  const MotionPoint& from = waypoints_[index];
  const MotionPoint& to = waypoints_[index + 1];
  return {from.x + (to.x - from.x) * blend, from.y + (to.y - from.y) * blend};
}

std::string ScrambleText::At(const std::string& target, float progress, std::mt19937& random) {
  const std::vector<std::string> points = Utf8Text::CodePoints(target);
  if (progress >= 1.0f) return target;
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // The small addend keeps a product that rounds just below a whole number from settling a
  // character late.
  const auto settled = static_cast<std::size_t>(std::floor(p * static_cast<float>(points.size()) + 1e-4f));
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  for (std::size_t i = 0; i < points.size(); ++i) {
    text += i < settled ? points[i] : std::string(1, static_cast<char>('0' + digit(random)));
  }
  return text;
}

std::mt19937& PresentationRandom() {
  // The fixed seed makes the draws repeat from run to run.
  static std::mt19937 random(0x59524e47u);
  return random;
}

}  // namespace yorunagi::platform
