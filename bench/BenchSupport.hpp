#pragma once

#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/SceneManager.hpp"

namespace yorunagi::bench {

// The engine's own split of the frames between two readings: update, draw and present, per frame.
inline void ReportFrameParts(benchmark::State& state, const platform::Engine::FrameStats& before,
                             const platform::Engine::FrameStats& after) {
  using Stats = platform::Engine::FrameStats;
  const auto perFrame = [&](double Stats::*part) {
    const double frames = static_cast<double>(after.frames - before.frames);
    return frames > 0 ? (after.*part * after.frames - before.*part * before.frames) / frames : 0.0;
  };
  state.counters["update_ms"] = perFrame(&Stats::updateMs);
  state.counters["draw_ms"] = perFrame(&Stats::drawMs);
  state.counters["present_ms"] = perFrame(&Stats::presentMs);
}

// Loads the home scene and runs its first frame, once per iteration, with the save as it stands.
inline void TimeHomeSceneOpening(benchmark::State& state) {
  auto& scenes = platform::SceneManager::Instance();
  for (auto _ : state) {
    if (!scenes.LoadSceneNow("HomeScene")) {
      state.SkipWithError(scenes.LastError().c_str());
      break;
    }
    scenes.RunFrame(platform::GameTime::kFixedStep);
  }
  scenes.Reset();
}

}  // namespace yorunagi::bench
