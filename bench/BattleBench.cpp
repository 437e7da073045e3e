#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "app/Registration.hpp"
#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "battle/ObjectPool.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/DataFolder.hpp"
#include "services/ServiceHost.hpp"
#include "stage/StageSandbox.hpp"

using namespace yorunagi;
using namespace yorunagi::platform;

namespace {

constexpr int kNumbersOnScreen = 12;

// The busiest battle the game shows: the real stage scene with its HUD, five yokai in the
// wave, the Ninja's six-hit cut-in skill pressed again whenever it ends, and a dozen damage
// numbers in the air. Nobody falls, so every frame stays this busy.
BattlePartController* BuildBusyBattle() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yorunagi-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  DataFolder::SetOverride(folder.string(), &error);
  SaveData::SetFolder(folder);
  SaveData::Clear();
  SaveData::Set(SaveKeys::SkillSettingOf(2), SkillSetting{8, 7, 1, 0, 0, 0});
  RegisterAllComponents();
  SceneFile::InstallAsFallback();
  ServiceHost::Install();
  SceneManager::Instance().Reset();
  StageSandbox::Current() = StageSandbox{2, {12, 12, 12, 12, 12}, 30, false, false};
  if (!SceneManager::Instance().LoadSceneNow("StageScene")) return nullptr;
  GameObject* part = GameObject::FindWithTag("BattlePart");
  auto* battle = part ? part->GetComponent<BattlePartController>() : nullptr;
  for (int frame = 0; battle != nullptr && !battle->isBattle && frame < 600; ++frame)
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
  if (battle == nullptr || !battle->isBattle) return nullptr;
  for (EnemyBase* enemy : battle->enemys) enemy->Hp = enemy->MaxHp = 1'000'000'000;
  return battle;
}

void KeepBusy(BattlePartController& battle) {
  BattleStatus* status = battle.Status();
  status->playerHp = status->playerMaxHp;
  if (!battle.battlePlayer->isSkill) {
    status->playerSp = status->playerMaxSp;
    battle.skillCoolTimes[0]->ResetCoolTime();
    battle.OnSkillButton(0);
  }
  int shown = 0;
  for (const auto& child : battle.poolParent->children()) shown += child->activeSelf() ? 1 : 0;
  for (; shown < kNumbersOnScreen; ++shown) {
    GameObject* number = ObjectPool::instance().GetPooledObject(*battle.enemyDamageTextTemplate, {0, 0}, 0);
    number->SetParent(battle.poolParent);
    number->rectTransform()->SetCanvasPosition({900.0f + 10.0f * static_cast<float>(shown), 420.0f});
    auto* damage = number->GetComponent<DamageText>();
    damage->text->text = std::to_string(1000 + shown);
    damage->ShowDamageText(shown % 3 == 0, 50.0f);
  }
}

void BM_BattleFrameUpdate(benchmark::State& state) {
  BattlePartController* battle = BuildBusyBattle();
  if (battle == nullptr) {
    state.SkipWithError("the stage scene did not start its battle");
    return;
  }
  const int dealtBefore = battle->totalDamageDealt;
  for (auto _ : state) {
    KeepBusy(*battle);
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
  }
  state.counters["damage_per_frame"] =
      static_cast<double>(battle->totalDamageDealt - dealtBefore) / static_cast<double>(state.iterations());
  state.counters["player_in_skill"] = battle->battlePlayer->isSkill ? 1 : 0;
  SceneManager::Instance().Reset();
}
BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);

// One frame run and drawn offscreen per iteration; a battle given is kept busy before each.
void TimeOffscreenFrames(benchmark::State& state, BattlePartController* keepBusy) {
  auto& engine = Engine::Instance();
  engine.RenderOffscreen();
  for (auto _ : state) {
    if (keepBusy != nullptr) KeepBusy(*keepBusy);
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
    benchmark::DoNotOptimize(engine.RenderOffscreen());
  }
  SceneManager::Instance().Reset();
}

void BM_BattleFrameUpdateAndDraw(benchmark::State& state) {
  BattlePartController* battle = BuildBusyBattle();
  if (battle == nullptr) {
    state.SkipWithError("the stage scene did not start its battle");
    return;
  }
  TimeOffscreenFrames(state, battle);
}
BENCHMARK(BM_BattleFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The stage scene and the battle with nobody acting: what the scenery and HUD cost by themselves.
void BM_BattleFrameAtRestDraw(benchmark::State& state) {
  BattlePartController* battle = BuildBusyBattle();
  if (battle == nullptr) {
    state.SkipWithError("the stage scene did not start its battle");
    return;
  }
  for (EnemyBase* e : battle->enemys) e->enemyAttackTime = 1e9f;
  battle->battlePlayer->playerAttackTime = 1e9f;
  TimeOffscreenFrames(state, nullptr);
}
BENCHMARK(BM_BattleFrameAtRestDraw)->Unit(benchmark::kMillisecond);

// The same canvas with nothing but the camera's clear: the floor the battle frame stands on.
void BM_EmptyFrameUpdateAndDraw(benchmark::State& state) {
  SceneManager::Instance().Reset();
  GameObject::Create("Camera")->AddComponent<Camera>();
  TimeOffscreenFrames(state, nullptr);
}
BENCHMARK(BM_EmptyFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The same frames in a real window (run under a display, e.g. xvfb-run), without vsync, on the
// renderer the game picks (accelerated when there is one). Argument: 1 = the busy battle,
// 0 = the empty canvas of the same size.
void BM_WindowFrame_Battle(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  auto& engine = Engine::Instance();
  engine.Shutdown();  // the offscreen surface asked for SDL's dummy video driver
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  std::string error;
  if (!engine.Start(false, "Yorunagi bench", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  BattlePartController* battle = nullptr;
  if (state.range(0) == 1) {
    battle = BuildBusyBattle();
    if (battle == nullptr) {
      state.SkipWithError("the stage scene did not start its battle");
      return;
    }
  } else {
    SceneManager::Instance().Reset();
    GameObject::Create("Camera")->AddComponent<Camera>();
  }
  for (int i = 0; i < 3; ++i) engine.Frame(GameTime::kFixedStep);
  const Engine::FrameStats before = engine.AverageFrameStats();
  for (auto _ : state) {
    if (battle != nullptr) KeepBusy(*battle);
    engine.Frame(GameTime::kFixedStep);
  }
  const Engine::FrameStats after = engine.AverageFrameStats();
  bench::ReportFrameParts(state, before, after);
  state.SetLabel(engine.RendererName());
  SceneManager::Instance().Reset();
  engine.Shutdown();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowFrame_Battle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
