#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yorunagi::platform {

// The command line of the game, parsed once at start-up and readable by every subsystem.
struct AppOptions {
  bool help = false;
  bool headless = false;  // no window, no sound device, fixed 1/60 s step
  bool demo = false;      // headless demo: boot to the title, print it, exit
  bool autoplay = false;  // a bot plays through the real scenes
  int autoplayRuns = 0;   // ... and stops after this many runs (0 = never)
  std::string autoplayCharacter = "Samurai";
  bool autoplayHard = false;
  bool mute = false;           // start with sound off
  bool stats = false;          // print the average time per frame at exit
  int memoryWatchSeconds = 0;  // print memory and frame figures every minute, stop after this long (0 = off)
  int frames = -1;             // run this many frames, then exit (-1 = until quit)
  std::string screenshot;      // write the last frame as PNG here
  std::string lang;            // "ja" / "en" override, empty = system language
  std::optional<std::uint64_t> seed;
  std::string dataDir;     // persistent data folder, empty = the platform's default
  std::string backendUrl;  // empty = the build setting (or the embedded backend)
  std::string scene;       // first scene, empty = "TitleScene"
  // The battle sandbox: --battle CHARACTER ENEMY_ID... [--level N] [--hard]
  std::string battleCharacter;  // empty = no sandbox
  std::vector<int> battleEnemyIds;
  int battleLevel = 1;
  bool battleHard = false;
  // A stage opened at a wave: --stage MODE N [--wave W] [--event KIND]
  std::string stageMode;  // empty = none
  int stageNo = 0;
  int stageWave = 1;
  std::string stageEvent;
  std::string assetsDir;  // game data folder, empty = found next to the program

  // Parses argv. On a bad argument returns nullopt and fills `error` with a one-line reason.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();

  // The options of this run (defaults until the app sets them).
  static AppOptions& Current();
};

}  // namespace yorunagi::platform
