/*
 * Serves integer draws from a queue of preset values while it has one, then from the seeded
 * engine; floats come from the engine alone.
 */
#include "platform/core/RandomSource.hpp"

#include <algorithm>

namespace yorunagi::platform {

RandomSource& RandomSource::Shared() {
  static RandomSource instance;
  return instance;
}

void RandomSource::Seed(std::uint64_t seed) {
  engine_.seed(seed);
  // Queued values go too, so the new sequence starts with the engine's own draws.
  fixedDraws_.clear();
}

int RandomSource::Range(int minInclusive, int maxInclusive) {
  // Leaves before the queue is touched: an empty or single-value range uses up neither a queued
  // draw nor engine state.
  if (maxInclusive <= minInclusive) return minInclusive;
  if (!fixedDraws_.empty()) {
    const int draw = fixedDraws_.front();
    fixedDraws_.pop_front();
    return std::clamp(draw, minInclusive, maxInclusive);
  }
  std::uniform_int_distribution<int> distribution(minInclusive, maxInclusive);
  return distribution(engine_);
}

float RandomSource::Value01() {
  std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
  return distribution(engine_);
}

void RandomSource::QueueFixedDraws(std::initializer_list<int> draws) {
  fixedDraws_.insert(fixedDraws_.end(), draws.begin(), draws.end());
}

void RandomSource::ClearFixedDraws() { fixedDraws_.clear(); }

}  // namespace yorunagi::platform
