/*
 * Runs the command line tool from arguments to report: Parse fills the options, Run finds the game
 * and its assets, PlanJobs spreads the runs over saves and seeds, GamePool plays them and
 * BalanceReport writes the figures. A given Hard save is tried before any game starts. Exit code 2
 * means nothing was played, 1 that the report could not be written or some game had problems, and
 * 0 success or help.
 */
#include "sim/SimCommand.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/resources/AssetsFolder.hpp"
#include "sim/BalanceReport.hpp"
#include "sim/GamePool.hpp"
#include "sim/SaveSetup.hpp"

namespace yorunagi::tools {
namespace {

constexpr const char* kUsage =
    "usage: yorunagi-sim [--runs M] [--runs-per-save K] [--characters Samurai,Ninja,Monk] [--levels Normal,Hard]\n"
    "                    [--jobs N] [--seed S] [--game PATH] [--assets DIR] [--out DIR] [--timeout SECONDS]\n"
    "                    [--game-arg ARG]... [--keep-data] [--open-hard] [--hard-save FILE]\n"
    "                    [--png]\n";

// The defaults plan 30 processes: 10 runs for each of three characters on Normal, one run per
// save.
struct Options {
  int runs = 10;
  int runsPerSave = 1;
  std::vector<std::string> characters = {"Samurai", "Ninja", "Monk"};
  std::vector<std::string> levels = {"Normal"};
  int jobs = 4;
  std::uint64_t seed = 1;
  // Left empty, game and assets are looked up by Run.
  std::filesystem::path game;
  std::filesystem::path assets;
  std::filesystem::path out = "balance-report";
  double timeout = 900;
  std::vector<std::string> gameArgs;
  bool keepData = false;
  bool openHard = false;
  std::filesystem::path hardSave;
  bool png = false;
  bool help = false;
};

// Empty items are skipped, so ",Samurai,,Ninja" gives two names. Duplicates stay, and PlanJobs
// then plans them again with new seeds.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma, find gives npos, which min turns into the end of the text. The
    // start after that lies past the size and ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

template <typename T>
std::optional<T> Whole(const std::string& text, T lowest, T highest) {
  // The whole text must be the number: "12x" stops at the x and is refused, as are an empty text,
  // a leading space and a value too large for T.
  T value{};
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (code != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return std::nullopt;
  return value;
}

bool AllowedList(const std::vector<std::string>& items, const std::vector<std::string>& allowed) {
  // An empty list, such as from ",", is refused because it would plan no games.
  if (items.empty()) return false;
  for (const std::string& item : items) {
    if (std::find(allowed.begin(), allowed.end(), item) == allowed.end()) return false;
  }
  return true;
}

// Returns nullopt after writing a message to err. When an option is repeated the last value
// counts, except that each --game-arg adds one more. Parsing goes on after --help, so a wrong
// argument behind it is still an error.
std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i past it. It may itself begin with dashes, which is how
    // --game-arg passes an option on to the game.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        err << arg << " needs a value\n" << kUsage;
        return std::nullopt;
      }
      return args[++i];
    };
    const auto bad = [&](const char* what) {
      err << arg << " needs " << what << "\n";
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--keep-data") {
      options.keepData = true;
    } else if (arg == "--open-hard") {
      options.openHard = true;
    } else if (arg == "--png") {
      options.png = true;
    } else if (arg == "--runs" || arg == "--runs-per-save" || arg == "--jobs") {
      const auto text = value();
      if (!text) return std::nullopt;
      const auto number = Whole<int>(*text, 1, 100000);
      if (!number) return bad("a whole number from 1");
      (arg == "--runs" ? options.runs : arg == "--jobs" ? options.jobs : options.runsPerSave) = *number;
    } else if (arg == "--seed") {
      const auto text = value();
      if (!text) return std::nullopt;
      // The limit is half the range because PlanJobs counts up from this seed, one per save, and
      // must not wrap around.
      const auto number = Whole<std::uint64_t>(*text, 0, UINT64_MAX / 2);
      if (!number) return bad("a whole number");
      options.seed = *number;
    } else if (arg == "--timeout") {
      const auto text = value();
      if (!text) return std::nullopt;
      const auto number = Whole<int>(*text, 1, 7 * 24 * 3600);
      if (!number) return bad("a number of seconds");
      options.timeout = *number;
    } else if (arg == "--characters") {
      const auto text = value();
      if (!text) return std::nullopt;
      options.characters = SplitList(*text);
      if (!AllowedList(options.characters, {"Samurai", "Ninja", "Monk"})) return bad("a list of Samurai, Ninja, Monk");
    } else if (arg == "--levels") {
      const auto text = value();
      if (!text) return std::nullopt;
      options.levels = SplitList(*text);
      if (!AllowedList(options.levels, {"Normal", "Hard"})) return bad("a list of Normal, Hard");
    } else if (arg == "--hard-save") {
      const auto text = value();
      if (!text) return std::nullopt;
      options.hardSave = *text;
      // A given save implies --open-hard, since PlanJobs uses the file only for the jobs that
      // option adds.
      options.openHard = true;
    } else if (arg == "--game" || arg == "--assets" || arg == "--out" || arg == "--game-arg") {
      const auto text = value();
      if (!text) return std::nullopt;
      if (arg == "--game") options.game = *text;
      if (arg == "--assets") options.assets = *text;
      if (arg == "--out") options.out = *text;
      if (arg == "--game-arg") options.gameArgs.push_back(*text);
    } else {
      err << "unknown argument " << arg << "\n" << kUsage;
      return std::nullopt;
    }
  }
  return options;
}

// Levels outermost, then characters, then seeds: each character and level gets ceil(runs / K) saves.
// --open-hard adds Hard saves written as after a Normal win, after the others.
std::vector<GameJob> PlanJobs(const Options& options) {
  std::vector<GameJob> jobs;
  // Shared by all calls of plan, so no two jobs get the same seed. With the defaults and
  // --open-hard, the Normal jobs take seeds 1 to 30 and the added Hard jobs 31 to 60.
  std::uint64_t seed = options.seed;
  const auto plan = [&](const std::string& level, bool openHard) {
    for (const std::string& character : options.characters) {
      // The last save takes what is left: 10 runs with 4 per save become jobs of 4, 4 and 2 runs.
      for (int left = options.runs; left > 0; left -= options.runsPerSave) {
        jobs.push_back({character, level, seed++, std::min(left, options.runsPerSave), openHard,
                        openHard ? options.hardSave : std::filesystem::path()});
      }
    }
  };
  for (const std::string& level : options.levels) plan(level, false);
  if (options.openHard) plan("Hard", true);
  return jobs;
}

// Tried once on a copy before any game starts, so a wrong file stops the run with one message.
bool CheckHardSave(const std::filesystem::path& save, std::ostream& err) {
  // The trial needs a new folder of its own, as CopyHardSave refuses one that already holds a
  // save.
  std::string folder = (std::filesystem::temp_directory_path() / "yorunagi-sim-check-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    err << "--hard-save: cannot make a folder to try the save in\n";
    return false;
  }
  std::string error;
  const bool usable = SaveSetup::CopyHardSave(save, folder, error);
  std::error_code ignored;
  // Removed whether or not the save was usable. A failed removal does not change the answer.
  std::filesystem::remove_all(folder, ignored);
  if (!usable) err << "--hard-save: " << error << "\n";
  return usable;
}

std::string CommandLine(const std::vector<std::string>& args) {
  std::string line = "yorunagi-sim";
  for (const std::string& arg : args) line += " " + arg;
  return line;
}

}  // namespace

int SimCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<Options> options = Parse(args, err);
  if (!options) return 2;
  if (options->help) {
    out << kUsage;
    return 0;
  }
  if (options->game.empty()) {
    // Installed, both sit in bin/; in the build tree the tools are one folder down.
    const std::filesystem::path here = platform::AssetsFolder::ProgramFolder();
    options->game = here / "yorunagi";
    // With the tool in build/tools this gives build/yorunagi. It is used only when no game lies
    // beside the tool, so an installed game comes first.
    const std::filesystem::path above = (here / ".." / "yorunagi").lexically_normal();
    if (!std::filesystem::exists(options->game) && std::filesystem::exists(above)) options->game = above;
  }
  std::error_code error;
  // The overload with an error code returns false for a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(options->game, error)) {
    err << "no game at " << options->game.string() << " (give it with --game PATH)\n";
    return 2;
  }
  // The first candidate that holds assets is taken. If none does, the path stays empty and goes to
  // GameReference::Load as it is.
  if (options->assets.empty()) {
    const auto candidates =
        platform::AssetsFolder::Candidates(std::filesystem::absolute(options->game).parent_path(), true);
    for (const auto& candidate : candidates) {
      if (platform::AssetsFolder::HoldsAssets(candidate)) {
        options->assets = candidate;
        break;
      }
    }
  }

  if (!options->hardSave.empty() && !CheckHardSave(options->hardSave, err)) return 2;

  const std::vector<GameJob> jobs = PlanJobs(*options);
  out << "yorunagi-sim: " << jobs.size() << " game processes (" << options->runs << " runs per character and level), "
      << options->jobs << " at once\n";
  // Filled by position, so the order must match GamePool::Options. tempRoot is left out and keeps
  // its default, the system's temporary folder.
  GamePool pool({options->game, options->gameArgs, options->jobs, options->timeout, options->keepData});
  // Called by the pool once per finished job, in the order they end, which can differ from the
  // order planned.
  const auto progress = [&](const JobOutcome& finished, int done, int total) {
    int won = 0;
    for (const RunLine& run : finished.runs) won += run.won ? 1 : 0;
    out << "[" << done << "/" << total << "] " << finished.job.gameLv
        << (finished.job.openHard ? " (written save)" : "") << " " << finished.job.character << " seed "
        << finished.job.seed << ": " << finished.runs.size() << " runs, " << won << " won"
        << (finished.problems.empty() ? "" : ", problem: " + finished.problems.front()) << "\n";
    // Shows each line at once, even when out is buffered, as the next game may take minutes.
    out.flush();
  };
  std::vector<JobOutcome> outcomes = pool.Run(jobs, progress);

  int failed = 0;
  // Counted before the report is built, because outcomes is moved into it below.
  for (const JobOutcome& outcome : outcomes) failed += outcome.problems.empty() ? 0 : 1;
  ReportSettings settings{options->runs,     options->runsPerSave, options->seed,
                          CommandLine(args), options->hardSave,    options->png};
  const BalanceReport report(std::move(outcomes), GameReference::Load(options->assets), settings);
  // The report is written even when games failed, so their problems can be read there; the
  // failures affect only the exit code afterwards.
  if (!report.Write(options->out, err)) return 1;
  out << "report written to " << (options->out / "report.md").string() << "\n";
  if (failed > 0) {
    err << failed << " of " << jobs.size() << " game processes had problems; see the report's Problems\n";
    return 1;
  }
  return 0;
}

}  // namespace yorunagi::tools
