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

  static constexpr std::uint64_t kDefaultSeed = 0x59524e41u;

  void Seed(std::uint64_t seed);
  // Back to the state of a fresh run: the default seed, no fixed draws (tests).
  void Reset() { Seed(kDefaultSeed); }

  // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxInclusive);

  // Uniform float in [0, 1).
  float Value01();

  // Test hook: the next Range() calls return these values (clamped into the asked range).
  void QueueFixedDraws(std::initializer_list<int> draws);
  void ClearFixedDraws();

 private:
  std::mt19937_64 engine_{kDefaultSeed};
  std::deque<int> fixedDraws_;
};

}  // namespace yorunagi::platform
