/*
 * Times opening the home scene against a throwaway save folder. Components, the scene-file
 * fallback, the services and the save values are set up first, then bench::TimeHomeSceneOpening
 * gets the benchmark state. SaveData is redirected for the whole process, so it is pointed back to
 * its default folder before the temporary one is deleted.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "app/Registration.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/ServiceHost.hpp"

using namespace yorunagi;

namespace {

// Loading the home scene and running its first frame (the scene starts: map, points, event check).
void BM_HomeSceneLoad(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "yorunagi-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so folder holds the real path from here on.
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  RegisterAllComponents();
  platform::SceneFile::InstallAsFallback();
  ServiceHost::Install();
  SaveData::SetFolder(folder);
  SaveData::Set(SaveKeys::TutorialFlg, 1);
  SaveData::Set(SaveKeys::RandomEvent, -1);
  bench::TimeHomeSceneOpening(state);
  SaveData::UseDefaultFolder();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
