#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/ClipRecipes.hpp"
#include "platform/audio/ClipSynth.hpp"

using namespace yorunagi::platform;

namespace {

const ClipRecipes& Recipes() {
  static const ClipRecipes recipes = ClipRecipes::Load(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio");
  return recipes;
}

const MusicRecipe& Track(const std::string& name) {
  for (const auto& recipe : Recipes().music) {
    if (recipe.name == name) return recipe;
  }
  return Recipes().music.front();
}

// Reading both recipe files: what start-up pays before any sound is needed.
void BM_LoadRecipes(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ClipRecipes::Load(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio"));
}
BENCHMARK(BM_LoadRecipes)->Unit(benchmark::kMillisecond);

// One music loop, rendered when first played (the calmest and the busiest tracks).
void BM_RenderMusic(benchmark::State& state, const std::string& name) {
  const MusicRecipe& recipe = Track(name);
  for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::RenderMusic(recipe));
  state.counters["audio_s"] = recipe.LoopSeconds();
}
BENCHMARK_CAPTURE(BM_RenderMusic, home, std::string("home"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMusic, hyakkiboss1, std::string("hyakkiboss1"))->Unit(benchmark::kMillisecond);

// Every effect once: the worst a scene pays if it played each for the first time.
void BM_RenderAllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& recipe : Recipes().effects) benchmark::DoNotOptimize(ClipSynth::RenderEffect(recipe));
  }
  state.counters["effects"] = static_cast<double>(Recipes().effects.size());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

// All thirteen tracks on the background workers, start to finish.
void BM_RenderAllMusicOnWorkers(benchmark::State& state) {
  for (auto _ : state) {
    ClipLibrary library(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio");
    library.RenderMusicInBackground(static_cast<unsigned>(state.range(0)));
    library.WaitForBackground();
  }
}
BENCHMARK(BM_RenderAllMusicOnWorkers)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
