#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/AutoplayLine.hpp"

namespace yorunagi::tools {

// One game process: `runs` autoplay runs in a row on one save, fresh or with Hard opened.
struct GameJob {
  std::string character;  // Samurai, Ninja or Monk
  std::string gameLv;     // Normal or Hard
  std::uint64_t seed = 1;
  int runs = 1;
  bool openHard = false;           // Hard only: the save starts as after a Normal win (SaveSetup)
  std::filesystem::path hardSave;  // with openHard: a copy of this save, else a written one
};

struct JobOutcome {
  GameJob job;
  std::vector<StageLine> stages;
  std::vector<RunLine> runs;
  std::vector<EditLine> edits;
  std::optional<SummaryLine> summary;
  std::vector<std::string> problems;  // crash, time-out, unreadable lines, bot errors, missing runs
};

// Runs the game headless, at most `jobs` processes at once, each with its own temporary data folder
// (empty, or holding the save SaveSetup wrote when the job opens Hard).
class GamePool {
 public:
  struct Options {
    std::filesystem::path game;
    std::vector<std::string> extraArgs;  // given to every game after the autoplay options
    int jobs = 4;
    double timeoutSeconds = 900;
    bool keepData = false;  // leave the data folders for a look after a failure
    std::filesystem::path tempRoot = std::filesystem::temp_directory_path();
  };
  using Progress = std::function<void(const JobOutcome& finished, int done, int total)>;

  explicit GamePool(Options options);

  std::vector<JobOutcome> Run(const std::vector<GameJob>& jobs, const Progress& progress = {});

  static std::vector<std::string> GameArguments(const GameJob& job, const std::filesystem::path& dataFolder);

 private:
  Options options;
};

}  // namespace yorunagi::tools
