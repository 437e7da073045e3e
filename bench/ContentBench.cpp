#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "platform/motion/AnimationSet.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneFile.hpp"

namespace yorunagi {
namespace {

using nlohmann::json;
using platform::Resources;

// The battle layout with the most yokai to draw from, and the templates of those yokai.
struct BusiestLayout {
  std::string layout;
  std::vector<std::string> enemies;
};

const BusiestLayout& Busiest() {
  static const BusiestLayout busiest = [] {
    BusiestLayout best;
    std::size_t most = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(Resources::Root()) / "StageData")) {
      const std::string name = entry.path().filename().string();
      if (name.find("_Battle.json") == std::string::npos) continue;
      std::string error;
      const auto document = Resources::LoadJsonFile(entry.path().string(), name, error);
      if (!document) continue;
      const json& c = (*document)["objects"][0]["components"][0];
      std::set<int> ids;
      for (const char* key : {"enemyIdTable1", "enemyIdTable2"})
        for (const json& id : c.value(key, json::array())) ids.insert(id.get<int>());
      if (ids.size() <= most) continue;
      most = ids.size();
      const std::string relative = std::filesystem::relative(entry.path(), Resources::Root()).generic_string();
      best.layout = relative.substr(0, relative.size() - 5);
      const std::string level = best.layout.find("/Hard/") != std::string::npos ? "Hard/Hard_" : "Normal/Normal_";
      best.enemies.clear();
      for (int id : ids) best.enemies.push_back("EnemyObjects/" + level + "Enemy" + std::to_string(id));
    }
    return best;
  }();
  return busiest;
}

// A battle wave as the stage builds it, through the scene loader: its layout (with its scenery
// template), then every yokai it can draw, each with its animation set read afresh.
void BM_LoadBusiestLayoutWithItsEnemies(benchmark::State& state) {
  RegisterAllComponents();
  const BusiestLayout& busiest = Busiest();
  std::string error;
  if (platform::SceneFile::LoadTemplate(busiest.layout, error) == nullptr) {
    state.SkipWithError(("layout does not load yet: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    platform::AnimationSet::ClearCache();
    benchmark::DoNotOptimize(platform::SceneFile::LoadTemplate(busiest.layout, error));
    for (const std::string& enemy : busiest.enemies) {
      const auto yokai = platform::SceneFile::LoadTemplate(enemy, error);
      // What creating it would read next: the animation set of its body.
      if (const auto* animator = yokai ? yokai->GetComponentInChildren<platform::Animator>(true) : nullptr)
        benchmark::DoNotOptimize(platform::AnimationSet::TryLoad(animator->animationSetPath, error));
    }
  }
  state.SetLabel(busiest.layout + " + " + std::to_string(busiest.enemies.size()) + " yokai");
}
BENCHMARK(BM_LoadBusiestLayoutWithItsEnemies)->Unit(benchmark::kMillisecond);

// A fighter's animation set, read when a battle wave starts (the Ninja has the most skills).
void BM_LoadFighterAnimationSet(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    platform::AnimationSet::ClearCache();
    if (!platform::AnimationSet::TryLoad("BattleAnimations/Ninja_BattleAnimations", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_LoadFighterAnimationSet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yorunagi
