#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sim/GamePool.hpp"
#include "sim/Statistics.hpp"
#include "sim/SvgWriter.hpp"

namespace yorunagi::tools {

// What the report compares against, read from the game's tables.
struct GameReference {
  std::map<std::string, std::vector<int>> disasterLevels;  // "Normal" -> levels of Disaster 1, 2, 3
  std::map<int, std::string> yokaiNames;                   // enemy id -> English name
  std::string problem;                                     // set when a table could not be read

  static GameReference Load(const std::filesystem::path& assetsFolder);
};

struct ReportSettings {
  int runsPerCharacter = 0;
  int runsPerSave = 1;
  std::uint64_t seed = 1;
  std::string commandLine;
  std::filesystem::path hardSave;  // the save the Hard saves of --hard-save copy
  bool png = false;                // PNG copies of the plots
};

// Runs by their place on one save: the first run on a fresh save, then later ones.
struct RunSpan {
  int first = 1;
  int last = 1;
  bool Holds(int run) const { return run >= first && run <= last; }
  std::string Label() const;  // "run 1", "runs 2–5"
};

// run 1 | runs 2-5 | runs 6-K, as far as K runs on a save reach.
std::vector<RunSpan> RunSpans(int runsPerSave);

// The balance figures of many autoplay runs: rates with Wilson intervals, means with Student's t.
class BalanceReport {
 public:
  // Hard on a save the simulator wrote as after a Normal win (--open-hard), apart from Hard reached by play.
  static constexpr const char* kBareHard = "Hard from a bare save";
  // Hard on copies of a given save (--hard-save).
  static constexpr const char* kGivenHard = "Hard from a given save";

  BalanceReport(std::vector<JobOutcome> outcomes, GameReference reference, ReportSettings settings);
  BalanceReport(const BalanceReport&) = delete;  // records point into outcomes
  BalanceReport& operator=(const BalanceReport&) = delete;

  std::string Markdown() const;
  std::string RunsCsv() const;
  std::string WinRateByStageSvg(const std::string& gameLv) const;
  std::string LevelAtDisastersSvg(const std::string& gameLv) const;
  std::string WinRateByRunSvg(const std::string& gameLv) const;

  // The game levels as the report groups runs: Normal, Hard (reached by play), Hard from a bare save.
  std::vector<std::string> GameLevels() const;
  // "" for runs no figure counts: Normal runs of a save asked for Hard, before Hard opened.
  static std::string GroupOf(const GameJob& job, const std::string& playedLv);
  std::vector<std::string> Characters() const;
  static std::string PlotName(const std::string& kind, const std::string& gameLv);

  // report.md, runs.csv and the plots; false (and a message) when a file cannot be written.
  bool Write(const std::filesystem::path& folder, std::ostream& err) const;

 private:
  struct RunRecord {
    const JobOutcome* outcome = nullptr;
    RunLine run;
    std::string group;  // GroupOf
    int waves = 0;
    std::map<std::string, int> edits;  // what the bot did in the edit panels during the run
  };
  struct StageKey {
    int modeOrder = 0;
    int no = 0;
    std::string mode;
    bool operator<(const StageKey& other) const {
      return modeOrder != other.modeOrder ? modeOrder < other.modeOrder : no < other.no;
    }
  };

  // character "" = every character
  std::vector<const RunRecord*> Runs(const std::string& gameLv, const std::string& character) const;
  std::vector<const StageLine*> Stages(const std::string& gameLv, const std::string& character) const;
  std::vector<StageKey> StageKeys(const std::string& gameLv) const;
  struct Tally {
    int won = 0;
    int played = 0;
  };
  Tally StageTally(const std::string& gameLv, const std::string& character, const StageKey& key) const;
  template <typename Keep, typename Success>
  Tally RunTally(const std::string& gameLv, const std::string& character, Keep keep, Success success) const {
    Tally tally;
    for (const RunRecord* record : Runs(gameLv, character)) {
      if (!keep(*record)) continue;
      ++tally.played;
      tally.won += success(*record) ? 1 : 0;
    }
    return tally;
  }
  static Tally StagesWonIn(const std::vector<const RunRecord*>& runs);  // every stage of those runs
  std::vector<std::string> EditKeys() const;
  std::vector<int> DisasterLevelsOf(const std::string& gameLv) const;

  void WriteClaims(std::ostream& out) const;
  void WriteSummary(std::ostream& out) const;
  void WriteMetaProgress(std::ostream& out) const;
  void WriteHardOpening(std::ostream& out) const;
  void WriteEdits(std::ostream& out) const;
  void WriteDisasters(std::ostream& out) const;
  void WriteStages(std::ostream& out) const;
  void WriteDeaths(std::ostream& out) const;
  void WriteProblems(std::ostream& out) const;

  std::vector<JobOutcome> outcomes;
  GameReference reference;
  ReportSettings settings;
  std::vector<RunRecord> records;
};

}  // namespace yorunagi::tools
