#include <benchmark/benchmark.h>

#include <string>

#include "app/Registration.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"

using namespace yorunagi::platform;

namespace {

// Reading, checking and building a shipped scene file (templates, styles, references and
// handlers included): what a scene change pays before its first frame.
void BM_LoadScene(benchmark::State& state, const std::string& name) {
  yorunagi::RegisterAllComponents();
  SceneFile::InstallAsFallback();
  std::string error;
  SpriteCatalog::Shared().LoadAll(error);
  auto& scenes = SceneManager::Instance();
  for (auto _ : state) {
    if (!scenes.LoadSceneNow(name)) {
      state.SkipWithError(scenes.LastError().c_str());
      break;
    }
  }
  scenes.Reset();
}
BENCHMARK_CAPTURE(BM_LoadScene, title, std::string("TitleScene"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, gallery, std::string("WidgetGalleryScene"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, home, std::string("HomeScene"))->Unit(benchmark::kMillisecond);

}  // namespace
