#include "app/App.hpp"

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Registration.hpp"
#include "app/StageRequest.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "foundation/SaveData.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/AppOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/Locale.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/resources/AssetsFolder.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/DataFolder.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/widgets/Button.hpp"
#include "services/ServiceHost.hpp"
#include "services/backend/OnlineBackend.hpp"
#include "stage/StageSandbox.hpp"

namespace yorunagi {

using namespace platform;

namespace {

constexpr int kDemoFrames = 60;

// Boots to the first scene, shows what it shows, taps the first button and shows it again.
int RunDemo(Engine& engine, double bootMs) {
  engine.Run(kDemoFrames);
  std::cout << "Yorunagi headless demo: scene \"" << SceneManager::Instance().ActiveSceneName() << "\" after "
            << kDemoFrames << " frames (boot " << static_cast<int>(bootMs) << " ms)\n"
            << DescribeScene();
  Button* first = nullptr;
  for (const auto& entry : SceneRenderer::CollectWidgets()) {
    first = entry.graphic->gameObject().GetComponent<Button>();
    if (first != nullptr) break;
  }
  if (first != nullptr && first->rectTransform() != nullptr) {
    const Vector2 centre = first->rectTransform()->CanvasBounds().Center();
    PointerInput::Shared().Press(centre);
    engine.Frame(GameTime::kFixedStep);
    PointerInput::Shared().Release(centre);
    engine.Run(2);
    std::cout << "after tapping \"" << first->gameObject().name << "\":\n" << DescribeScene();
  }
  return 0;
}

// The game data: --assets DIR, else the folder found next to the program.
bool UseAssetsFolder(const std::string& assetsDir) {
  if (!assetsDir.empty()) {
    if (!AssetsFolder::HoldsAssets(assetsDir)) {
      std::cerr << "yorunagi: --assets: \"" << assetsDir << "\" holds no game data (no Scenes folder)\n";
      return false;
    }
    Resources::SetRoot(assetsDir);
  }
  if (!AssetsFolder::HoldsAssets(Resources::Root())) {
    std::cerr << "yorunagi: no game data in \"" << Resources::Root() << "\"; reinstall or pass --assets DIR\n";
    return false;
  }
  return true;
}

// A stage event kind by its name, for --event.
std::optional<int> EventTypeByName(const std::string& name) {
  static const char* const kEvents[] = {"HpUpEvent", "SpUpEvent", "HpSpUpEvent",  "DropItemEvent", "", "", "",
                                        "",          "",          "DamageEvent1", "DamageEvent2"};
  for (int i = 0; i < 11; ++i)
    if (!name.empty() && name == kEvents[i]) return i;
  return std::nullopt;
}

// Runs `frames` frames (-1 = until the player quits). The sound device takes longer to open
// than anything else at start-up, so the window shows its first frame before it opens; a
// one-frame run never gets to play a sound and leaves it closed.
void RunFrames(Engine& engine, const AppOptions& options, long frames) {
  if (frames == 0) return;
  engine.Run(1);
  if (frames == 1) return;
  if (!options.headless && !AudioDevice::Shared().OpenMixer()) AudioDevice::Shared().UseSilentDevice();
  AudioDevice::Shared().SetMuted(options.mute);
  engine.Run(frames < 0 ? -1 : frames - 1);
}

// The bot playing now (ticked once per frame by the "Autoplay" frame system), or nullptr.
AutoplayBot*& CurrentBot() {
  static AutoplayBot* bot = nullptr;
  return bot;
}

// Resident memory of this process in MiB (0 where /proc is missing).
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// After each run: does the save file on disk load as it is, and how much memory is in use.
struct RunCheck {
  int saveFailures = 0;
  double firstRunMiB = 0, lastRunMiB = 0;

  std::string operator()() {
    SaveData::FinishSaving();
    SaveData::SaveDataBase onDisk(SaveData::Instance().Path(), SaveData::Instance().FileName());
    onDisk.Load();
    const bool loads = onDisk.LastLoad().outcome == SaveData::LoadReport::Outcome::Loaded;
    if (!loads) ++saveFailures;
    lastRunMiB = ResidentMiB();
    if (firstRunMiB == 0) firstRunMiB = lastRunMiB;
    char text[96];
    std::snprintf(text, sizeof text, ": save %s, resident %.1f MiB", loads ? "loads" : "DOES NOT LOAD", lastRunMiB);
    return text;
  }
};

// Lets the bot play until it has played its runs (or the player closes the window), then
// prints its summary. Headless frames follow each other as fast as the machine allows.
int RunAutoplay(Engine& engine, const AppOptions& options) {
  auto check = std::make_shared<RunCheck>();
  AutoplayBot::Settings settings;
  settings.runs = options.autoplayRuns;
  settings.character = options.autoplayCharacter;
  settings.hard = options.autoplayHard;
  settings.afterRun = [check] { return (*check)(); };
  AutoplayBot bot(settings, std::cout);
  CurrentBot() = &bot;
  FrameSystems::Add("Autoplay", [](float) {
    AutoplayBot* current = CurrentBot();
    if (current == nullptr) return;
    current->Tick(GameTime::Time());
    if (current->Finished()) QuitRequest::Request();
  });
  const auto start = std::chrono::steady_clock::now();
  RunFrames(engine, options, options.frames);
  if (!options.screenshot.empty()) {
    engine.RequestCapture(options.screenshot);
    engine.Frame(GameTime::kFixedStep);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CurrentBot() = nullptr;
  QuitRequest::Clear();
  bot.PrintSummary(wall);
  if (bot.RunsDone() > 1)
    std::printf("autoplay: resident memory %.1f MiB after the first run, %.1f MiB after the last (%+.1f %%)\n",
                check->firstRunMiB, check->lastRunMiB,
                check->firstRunMiB > 0 ? 100.0 * (check->lastRunMiB / check->firstRunMiB - 1.0) : 0.0);
  if (check->saveFailures > 0) {
    std::cout << "autoplay: the save did not load after " << check->saveFailures << " runs\n";
    return 1;
  }
  return 0;
}

}  // namespace

std::string DescribeScene() { return SceneRenderer::Describe(); }

int RunApp(const std::vector<std::string>& args) {
  const auto bootStart = std::chrono::steady_clock::now();
  std::string error;
  auto parsed = AppOptions::Parse(args, error);
  if (!parsed) {
    std::cerr << "yorunagi: " << error << "\n";
    return 2;
  }
  AppOptions& options = AppOptions::Current();
  options = *parsed;
  if (options.help) {
    std::cout << AppOptions::HelpText();
    return 0;
  }
  if (options.demo) options.headless = true;
  if (!options.lang.empty()) Locale::SetOverride(options.lang);
  if (options.seed) RandomSource::Shared().Seed(*options.seed);
  std::filesystem::path sandboxFolder;
  if (!options.battleCharacter.empty()) {
    const auto character = StageSandbox::ParseCharacter(options.battleCharacter);
    if (!character) {
      std::cerr << "yorunagi: --battle: \"" << options.battleCharacter << "\" is not Samurai, Ninja or Monk\n";
      return 2;
    }
    StageSandbox::Current() =
        StageSandbox{*character, options.battleEnemyIds, options.battleLevel, options.battleHard, options.headless};
    options.scene = "StageScene";
  }
  if (!options.stageMode.empty()) {
    const auto mode = StageStartRequest::ParseMode(options.stageMode);
    const auto event = EventTypeByName(options.stageEvent);
    if (!mode || (!options.stageEvent.empty() && !event)) {
      std::cerr << "yorunagi: --stage: unknown mode \"" << options.stageMode << "\" or event \"" << options.stageEvent
                << "\"\n";
      return 2;
    }
    StageStartRequest::Current() =
        StageStartRequest{*mode, options.stageNo, options.stageWave, event.value_or(-1),
                          options.battleCharacter.empty() && options.battleLevel > 1 ? options.battleLevel : 0};
    options.scene = "StageScene";
  }
  // The sandbox, a stage opened by hand and the bot play in a save folder of their own unless told
  // otherwise: the player's file is never touched.
  if ((!options.battleCharacter.empty() || !options.stageMode.empty() || options.autoplay) && options.dataDir.empty()) {
    sandboxFolder = std::filesystem::temp_directory_path() / ("yorunagi-sandbox-" + std::to_string(::getpid()));
    options.dataDir = sandboxFolder.string();
  }
  if (!options.dataDir.empty() && !DataFolder::SetOverride(options.dataDir, &error)) {
    std::cerr << "yorunagi: --data-dir: " << error << "\n";
    return 2;
  }
  if (!UseAssetsFolder(options.assetsDir)) return options.assetsDir.empty() ? 1 : 2;
  if (auto& request = StageStartRequest::Current(); request && !PrepareStageRequest(*request, error)) {
    std::cerr << "yorunagi: --stage: " << error << "\n";
    return 2;
  }

  RegisterAllComponents();
  SceneFile::InstallAsFallback();
  ServiceHost::Install();  // scenes that lack the long-lived services get them
  Engine& engine = Engine::Instance();
  if (!engine.Start(options.headless, "Yorunagi", error)) {
    std::cerr << "yorunagi: " << error << " (try --headless)\n";
    return 1;
  }
  AudioDevice::Shared().SetMuted(options.mute);

  const std::string first = options.scene.empty() ? "TitleScene" : options.scene;
  if (!SceneManager::Instance().LoadSceneNow(first)) {
    std::cerr << "yorunagi: " << SceneManager::Instance().LastError() << "\n";
    engine.Shutdown();
    return 1;
  }
  const double bootMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bootStart).count();

  int code = 0;
  if (options.demo) {
    code = RunDemo(engine, bootMs);
  } else if (options.autoplay) {
    code = RunAutoplay(engine, options);
  } else if (options.screenshot.empty()) {
    RunFrames(engine, options, options.frames);
  } else {
    if (options.frames != 0) RunFrames(engine, options, options.frames < 0 ? -1 : options.frames - 1);
    engine.RequestCapture(options.screenshot);
    engine.Frame(GameTime::kFixedStep);
    if (!engine.LastCaptureError().empty()) code = 1;
  }
  if (StageSandbox::Current() && !StageSandbox::Current()->reported)
    std::cout << "battle not over after " << GameTime::Time() << " s\n";
  SceneManager::Instance().Reset();
  // Quitting, a closed window and SIGTERM all end up here: the last save reaches the disk first.
  SaveData::FinishSaving();
  if (options.stats) {
    const SaveWriter::Counts saves = SaveData::SaveTotals();
    std::printf("yorunagi: saves: %ld handed over, %ld written, %ld replaced by a newer one, %d unfinished\n",
                saves.handedOver, saves.written, saves.replaced, SaveData::UnfinishedSaves());
  }
  OnlineBackend::Replace(nullptr);          // its worker and built-in server stop while all they answer to lives
  AudioDevice::Shared().UseSilentDevice();  // closes the mixer before SDL goes away
  engine.Shutdown();
  StageSandbox::Current().reset();
  StageStartRequest::Current().reset();
  std::error_code ignored;
  if (!sandboxFolder.empty()) std::filesystem::remove_all(sandboxFolder, ignored);
  return code;
}

}  // namespace yorunagi
