#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace yorunagi::platform {

// The one random source behind every gameplay draw. Seeded with --seed N so a run
// can be replayed; tests can queue fixed draws instead.
class RandomSource {
 public:
  static RandomSource& Shared();

  void Seed(std::uint64_t seed);

  // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxInclusive);

  // Uniform float in [0, 1).
  float Value01();

  // Test hook: the next Range() calls return these values (clamped into the asked range).
  void QueueFixedDraws(std::initializer_list<int> draws);
  void ClearFixedDraws();

 private:
  std::mt19937_64 engine_{0x59524e41u};
  std::deque<int> fixedDraws_;
};

}  // namespace yorunagi::platform
