#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BenchSupport.hpp"
#include "app/Registration.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/text/TextRenderer.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"

using namespace yorunagi::platform;

namespace {

// Drifts its sprite in a small circle, like an idle enemy.
class Drift : public ComponentOf<Drift> {
 public:
  float phase = 0.0f;
  void Update(float dt) override {
    phase += dt;
    transform().localPosition.x += std::cos(phase) * 0.01f;
    transform().localPosition.y += std::sin(phase) * 0.01f;
  }
};

// 200 world sprites (emoji pictures), 50 texts (five of them change every frame: counters).
void BuildBusyScene(int spriteCount = 200, int textCount = 50) {
  auto& scenes = SceneManager::Instance();
  scenes.Reset();
  GameObject::Create("Camera")->AddComponent<Camera>();
  const char* pictures[] = {"Title/Moon", "Characters/Samurai", "Characters/Ninja", "ItemIcons/item001",
                            "SkillIcons/monk_skill015"};
  for (int i = 0; i < spriteCount; ++i) {
    GameObject* object = GameObject::Create("Sprite" + std::to_string(i));
    object->transform().localPosition = {static_cast<float>(i % 20) * 0.65f - 6.2f,
                                         static_cast<float>(i / 20) * 0.7f - 3.2f, 0};
    object->transform().localScale = {0.5f, 0.5f, 1};
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(pictures[i % 5]);
    renderer->sortingOrder = i % 3;
    object->AddComponent<Drift>()->phase = static_cast<float>(i);
  }
  GameObject* canvas = GameObject::Create("Canvas");
  auto& rect = canvas->EnsureRectTransform();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  for (int i = 0; i < textCount; ++i) {
    GameObject* label = GameObject::Create("Text" + std::to_string(i), canvas);
    label->rectTransform()->sizeDelta = {240, 40};
    label->rectTransform()->anchoredPosition = {static_cast<float>(i % 5) * 260.0f - 520.0f,
                                                static_cast<float>(i / 5) * 70.0f - 320.0f};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 24;
    text->outlineWidth = i % 2;
    text->text = "<color=lime>HP</color> " + std::to_string(100 + i) + " 体力";
  }
}

void ChangeCounters(long frame) {
  for (int i = 0; i < 5; ++i)
    if (GameObject* label = GameObject::Find("Text" + std::to_string(i)))
      label->GetComponent<Text>()->text = "SP " + std::to_string(frame % 1000);
}

void BM_FrameUpdateAndDraw(benchmark::State& state) {
  yorunagi::RegisterAllComponents();
  BuildBusyScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  auto& engine = Engine::Instance();
  engine.RenderOffscreen();  // first frame builds every texture once
  const auto builtBefore = TextRenderer::Shared().BuildCount();
  long frame = 0;
  for (auto _ : state) {
    ChangeCounters(++frame);
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
    benchmark::DoNotOptimize(engine.RenderOffscreen());
  }
  // Only the changed counters are rendered again; the other texts come from the cache.
  state.counters["texts_built_per_frame"] =
      static_cast<double>(TextRenderer::Shared().BuildCount() - builtBefore) / static_cast<double>(state.iterations());
  SceneManager::Instance().Reset();
}
// Arguments: sprites, texts. The first is the measured goal; the others split the cost.
BENCHMARK(BM_FrameUpdateAndDraw)
    ->Args({200, 50})
    ->Args({200, 0})
    ->Args({0, 50})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_FrameUpdateOnly(benchmark::State& state) {
  BuildBusyScene();
  long frame = 0;
  for (auto _ : state) {
    ChangeCounters(++frame);
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
  }
  SceneManager::Instance().Reset();
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);

// A counter whose text changes: one text rendered and made a texture. Argument: outline width.
void BM_TextBuild(benchmark::State& state) {
  auto& engine = Engine::Instance();
  engine.RenderOffscreen();
  SDL_Renderer* renderer = engine.OffscreenGraphics()->Renderer();
  TextStyle style;
  style.fontSize = 24;
  style.outlineWidth = static_cast<int>(state.range(0));
  static long counter = 0;  // never the same text twice, across runs too
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextRenderer::Shared().Get(renderer, "SP " + std::to_string(++counter), style).texture);
    TextRenderer::Shared().EndFrame(1);
  }
}
BENCHMARK(BM_TextBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The busy frame in a real window (run under a display, e.g. xvfb-run): events, update, draw
// and present on the window's renderer, without waiting for vsync. Argument: 0 = the renderer
// the game picks (accelerated when there is one), 1 = software.
void BM_WindowFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  yorunagi::RegisterAllComponents();
  auto& engine = Engine::Instance();
  engine.Shutdown();  // the offscreen surface asked for SDL's dummy video driver
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, state.range(0) == 1 ? "software" : "");
  std::string error;
  if (!engine.Start(false, "Yorunagi bench", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  BuildBusyScene();
  for (int i = 0; i < 3; ++i) engine.Frame(GameTime::kFixedStep);  // textures and kept copies made
  const Engine::FrameStats before = engine.AverageFrameStats();
  long frame = 0;
  for (auto _ : state) {
    ChangeCounters(++frame);
    engine.Frame(GameTime::kFixedStep);
  }
  const Engine::FrameStats after = engine.AverageFrameStats();
  yorunagi::bench::ReportFrameParts(state, before, after);
  state.SetLabel(engine.RendererName());
  SceneManager::Instance().Reset();
  engine.Shutdown();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the title scene from its file and drawing its first frame (fonts already open).
void BM_LoadTitleAndDraw(benchmark::State& state) {
  yorunagi::RegisterAllComponents();
  SceneFile::InstallAsFallback();
  for (auto _ : state) {
    SceneManager::Instance().Reset();
    TextRenderer::Shared().Clear();
    SceneManager::Instance().LoadSceneNow("TitleScene");
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
    benchmark::DoNotOptimize(Engine::Instance().RenderOffscreen());
  }
  SceneManager::Instance().Reset();
}
BENCHMARK(BM_LoadTitleAndDraw)->Unit(benchmark::kMillisecond);

// One frame of the title once everything is cached: what the player's machine pays at rest.
void BM_TitleFrame(benchmark::State& state) {
  yorunagi::RegisterAllComponents();
  SceneFile::InstallAsFallback();
  SceneManager::Instance().LoadSceneNow("TitleScene");
  Engine::Instance().RenderOffscreen();
  for (auto _ : state) {
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
    benchmark::DoNotOptimize(Engine::Instance().RenderOffscreen());
  }
  SceneManager::Instance().Reset();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
