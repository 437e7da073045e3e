/*
 * Turns the outcomes of simulated games into a Markdown report, a CSV of runs and SVG charts. The
 * constructor flattens the outcomes into one record per run and tags each with a group, the level
 * it counts for; the tables and charts then pick their data by group and character through the
 * same few selectors, so a table and its chart agree. Game tables add Disaster levels and yokai
 * names, and a failure to read them becomes a line in the report instead of stopping it. Write
 * renders every text in memory first and only then puts the files in the folder. The records point
 * into the stored outcomes, so that vector must stay unchanged once the constructor has run.
 */
#include "sim/BalanceReport.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/Csv.hpp"
#include "sim/ReportCells.hpp"

// Handed to posix_spawnp so that the child process inherits this environment. POSIX expects a
// program to declare this variable itself.
extern char** environ;

namespace yorunagi::tools {
namespace {

// Sets the order of characters in tables and charts. A character missing here gets no column or
// row of its own, though its stages and runs still enter the "All" figures and the CSV.
const std::vector<std::string> kCharacters = {"Samurai", "Ninja", "Monk"};
// These are the groups that GroupOf returns, in report order, not the raw levels a game plays. A
// group missing here would get no section and no chart.
const std::vector<std::string> kGameLevels = {"Normal", "Hard", BalanceReport::kGivenHard, BalanceReport::kBareHard};
const std::vector<std::string> kModes = {"Stage", "Random", "Disaster", "Online"};
// The charts look colours up with at(), which throws for a missing key, so each name in
// kCharacters needs an entry here.
const std::map<std::string, std::string> kColors = {{"Samurai", "#c0392b"}, {"Ninja", "#2c3e50"}, {"Monk", "#d68910"}};

// What the save of a run was asked for: "Normal", "Hard" (reached by play), "bareHard" (written open) or
// "givenHard" (a copy of --hard-save).
std::string SaveKind(const GameJob& job) {
  if (!job.openHard) return job.gameLv;
  return job.hardSave.empty() ? "bareHard" : "givenHard";
}

// An absent value becomes an empty CSV cell, which keeps "not reported" apart from a real 0.
std::string OptionalNumber(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

// The position in kModes serves as sort key: "Stage" gives 0 and "Online" 3. An unknown mode gives
// 4, the size of the list, and so ranks behind the known ones.
int ModeOrder(const std::string& mode) {
  const auto found = std::find(kModes.begin(), kModes.end(), mode);
  return static_cast<int>(found - kModes.begin());
}

// "Stage" and 3 give "S3". Only the first letter is kept, so chart labels stay distinct only while
// the modes begin with different letters.
std::string ShortStageName(const std::string& mode, int no) {
  return (mode.empty() ? std::string("?") : mode.substr(0, 1)) + std::to_string(no);
}

// Gives nullopt only when the file cannot be opened. An empty file gives an empty string:
// inserting nothing sets the fail bit of the text stream, but str() still works.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows of a table file by their first cell, header skipped.
std::optional<Csv::Document> ReadTable(const std::filesystem::path& path, std::string& problem) {
  // The problem text is written only on the two failing paths and left as it was on success, so a
  // caller can test it for emptiness afterwards.
  const auto text = ReadFile(path);
  if (!text) {
    problem = "cannot read " + path.string();
    return std::nullopt;
  }
  Csv::Document document = Csv::Parse(*text);
  if (document.error) {
    problem = path.string() + ": line " + std::to_string(document.error->line) + ": " + document.error->message;
    return std::nullopt;
  }
  return document;
}

// Rounds up to a multiple of step, but to no less than one step, so an axis has a height even for
// 0. With step 10, 37.4 gives 40, 40 stays 40 and 3 gives 10.
double RoundUp(double value, double step) { return std::max(step, std::ceil(value / step) * step); }

// rsvg-convert (librsvg2-bin) draws the PNG; the plot stays the SVG, the PNG is a copy.
bool SvgToPng(const std::filesystem::path& svg, std::ostream& err) {
  std::filesystem::path png = svg;
  png.replace_extension(".png");
  // The pointer list built below points into these strings, so this vector must neither change nor
  // go away before the spawn call. No shell is involved, so a path with spaces remains one
  // argument.
  std::vector<std::string> arguments = {"rsvg-convert", "--format", "png", "--output", png.string(), svg.string()};
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  // The argument list of a new process must end with a null pointer; the reserve above counts it.
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // The program is searched for in PATH. posix_spawnp returns its error number directly, so
  // anything but 0 means that no child was started and there is nothing to wait for.
  if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
    err << "--png: cannot start rsvg-convert (Debian package librsvg2-bin)\n";
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended; the call is then repeated, so that
  // the PNG is not judged too early and the child is reaped.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Both tests are needed: the exit code means something only if the process ended by itself, and
  // a child killed by a signal counts as a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  err << "--png: rsvg-convert could not draw " << svg.string() << "\n";
  return false;
}

}  // namespace

// A span of one run reads in the singular: {1, 1} gives "run 1" and {2, 5} gives "runs 2–5".
std::string RunSpan::Label() const {
  if (first == last) return "run " + std::to_string(first);
  return "runs " + std::to_string(first) + "–" + std::to_string(last);
}

// Splits the runs of one save into first, early and late ones, without gaps or overlap. For 1 run
// per save the result is {1,1}; for 4 it is {1,1}, {2,4}; for 12 it is {1,1}, {2,5}, {6,12}. The
// first span is present whatever the argument.
std::vector<RunSpan> RunSpans(int runsPerSave) {
  std::vector<RunSpan> spans = {{1, 1}};
  if (runsPerSave >= 2) spans.push_back({2, std::min(runsPerSave, 5)});
  if (runsPerSave >= 6) spans.push_back({6, runsPerSave});
  return spans;
}

// Does not fail as a whole: a table that cannot be read leaves its map empty and its reason in
// problem, which WriteProblems later prints.
GameReference GameReference::Load(const std::filesystem::path& assetsFolder) {
  GameReference reference;
  const std::filesystem::path tables = assetsFolder / "Tables";
  if (const auto stages = ReadTable(tables / "Entity_StageData.csv", reference.problem)) {
    // Disaster stage n has id 100 + n on Normal, 200 + n on Hard.
    for (const Csv::Record& record : stages->records) {
      if (record.fields.size() < 3) continue;
      const auto id = Csv::ParseInt(record.fields[0].text);
      const auto level = Csv::ParseInt(record.fields[2].text);
      // Lets through 101 to 109 and 201 to 209 only. The remainder tests drop what the outer
      // bounds still admit, such as 200 (remainder 0) and 110 (remainder 10).
      if (!id || !level || *id < 101 || *id > 209 || *id % 100 == 0 || *id % 100 > 9) continue;
      std::vector<int>& levels = reference.disasterLevels[*id < 200 ? "Normal" : "Hard"];
      // Disaster numbers start at 1 and the vector at 0: id 203 becomes index 2 of "Hard".
      const auto index = static_cast<std::size_t>(*id % 100 - 1);
      // Rows may come in any order, so the vector grows on demand and gaps hold 0 until their row
      // is read. If 103 comes first, places 0 and 1 are 0. A repeated id overwrites the earlier
      // level.
      if (levels.size() <= index) levels.resize(index + 1, 0);
      levels[index] = *level;
    }
  }
  // Kept apart from reference.problem so that a failure here cannot overwrite the one from the
  // stage table.
  std::string namesProblem;
  if (const auto names = ReadTable(tables / "Entity_LocalizeNameData.csv", namesProblem)) {
    for (const Csv::Record& record : names->records) {
      // rfind with position 0 can match only at the start, which makes it a prefix test. "Enemy12"
      // passes, and the text after those five letters gives yokai id 12.
      if (record.fields.size() < 3 || record.fields[0].text.rfind("Enemy", 0) != 0) continue;
      if (const auto id = Csv::ParseInt(record.fields[0].text.substr(5)))
        reference.yokaiNames[*id] = record.fields[2].text;
    }
  } else if (reference.problem.empty()) {
    // Only one problem is kept; if both tables fail, the stage table's message stands.
    reference.problem = namesProblem;
  }
  return reference;
}

BalanceReport::BalanceReport(std::vector<JobOutcome> outcomesIn, GameReference referenceIn, ReportSettings settingsIn)
    : outcomes(std::move(outcomesIn)), reference(std::move(referenceIn)), settings(std::move(settingsIn)) {
  // Walks the member, not the parameter, which has been moved from by now. Each record keeps the
  // address of its outcome, so outcomes must not grow or be reassigned later.
  for (const JobOutcome& outcome : outcomes) {
    for (const RunLine& run : outcome.runs) {
      // Runs that belong to no group are recorded too, with an empty group: the CSV lists them,
      // while the selections by level pass them over.
      RunRecord record{&outcome, run, GroupOf(outcome.job, run.gameLv), 0, {}};
      for (const StageLine& stage : outcome.stages) {
        // Stages are tied to a run by its number, which is compared only within one outcome, since
        // run numbers repeat from save to save. The waves of all matching stages add up.
        if (stage.run == run.run) record.waves += stage.waves;
      }
      for (const EditLine& edit : outcome.edits) {
        if (edit.run != run.run) continue;
        for (const auto& [key, value] : edit.counts) record.edits[key] += value;  // what each home visit did
      }
      records.push_back(std::move(record));
    }
  }
}

// A level counts as played when at least one stage line falls into its group. Runs without any
// stage line do not make a level appear. The result keeps the order of kGameLevels.
std::vector<std::string> BalanceReport::GameLevels() const {
  std::vector<std::string> levels;
  for (const std::string& level : kGameLevels) {
    const auto played = [&](const JobOutcome& o) {
      return std::any_of(o.stages.begin(), o.stages.end(),
                         [&](const StageLine& s) { return GroupOf(o.job, s.gameLv) == level; });
    };
    if (std::any_of(outcomes.begin(), outcomes.end(), played)) {
      levels.push_back(level);
    }
  }
  return levels;
}

// Goes by the jobs, not by what they reported, so a character whose games reported no run still
// has its place in the tables.
std::vector<std::string> BalanceReport::Characters() const {
  std::vector<std::string> characters;
  for (const std::string& character : kCharacters) {
    if (std::any_of(outcomes.begin(), outcomes.end(),
                    [&](const JobOutcome& o) { return o.job.character == character; })) {
      characters.push_back(character);
    }
  }
  return characters;
}

// Used both for the image links in the report and for the file names in Write, so the two match.
// "win-rate-by-stage" with "Normal" gives "win-rate-by-stage-normal.svg".
std::string BalanceReport::PlotName(const std::string& kind, const std::string& gameLv) {
  std::string level = gameLv == kBareHard ? "hard-bare-save" : gameLv == kGivenHard ? "hard-given-save" : gameLv;
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return std::tolower(c); });
  return kind + "-" + level + ".svg";
}

// Decides where a run or stage counts, from what the job asked for and what was really played. For
// a save that must earn Hard and plays Normal, Normal, Hard, the groups are "", "" and "Hard". The
// empty group matches no entry of kGameLevels, so such runs drop out of the tables by level.
std::string BalanceReport::GroupOf(const GameJob& job, const std::string& playedLv) {
  if (playedLv == "Hard") return !job.openHard ? "Hard" : job.hardSave.empty() ? kBareHard : kGivenHard;
  // Normal runs of a save asked for Hard come before it opened; the Normal saves measure those.
  return playedLv == "Normal" && job.gameLv == "Normal" ? "Normal" : "";
}

// An empty character selects all characters. The pointers lead into records and hold only as long
// as that vector is unchanged.
std::vector<const BalanceReport::RunRecord*> BalanceReport::Runs(const std::string& gameLv,
                                                                 const std::string& character) const {
  std::vector<const RunRecord*> found;
  for (const RunRecord& record : records) {
    if (record.group != gameLv) continue;
    if (character.empty() || record.outcome->job.character == character) found.push_back(&record);
  }
  return found;
}

// Groups each stage by the level on its own line, not by that of its run. An empty character
// selects all.
std::vector<const StageLine*> BalanceReport::Stages(const std::string& gameLv, const std::string& character) const {
  std::vector<const StageLine*> found;
  for (const JobOutcome& outcome : outcomes) {
    if (!character.empty() && outcome.job.character != character) continue;
    for (const StageLine& stage : outcome.stages) {
      if (GroupOf(outcome.job, stage.gameLv) == gameLv) found.push_back(&stage);
    }
  }
  return found;
}

// Collects stages over all characters and removes repeats through the set. A table or chart thus
// has the same stages for each character, even where one of them never got that far.
std::vector<BalanceReport::StageKey> BalanceReport::StageKeys(const std::string& gameLv) const {
  std::set<StageKey> keys;
  for (const JobOutcome& outcome : outcomes) {
    for (const StageLine& stage : outcome.stages) {
      if (GroupOf(outcome.job, stage.gameLv) == gameLv) keys.insert({ModeOrder(stage.mode), stage.no, stage.mode});
    }
  }
  return {keys.begin(), keys.end()};
}

// Counts stage lines, not runs: a stage played twice in one run counts twice. Only mode and number
// of the key are compared; its order number plays no part.
BalanceReport::Tally BalanceReport::StageTally(const std::string& gameLv, const std::string& character,
                                               const StageKey& key) const {
  Tally tally;
  for (const StageLine* stage : Stages(gameLv, character)) {
    if (stage->mode != key.mode || stage->no != key.no) continue;
    ++tally.played;
    tally.won += stage->won ? 1 : 0;
  }
  return tally;
}

std::vector<int> BalanceReport::DisasterLevelsOf(const std::string& gameLv) const {
  // The three Hard groups share one list, because the game tables know only Normal and Hard. With
  // no list loaded the result is empty, and callers leave the target levels out.
  const auto found = reference.disasterLevels.find(gameLv == "Normal" ? "Normal" : "Hard");
  return found == reference.disasterLevels.end() ? std::vector<int>{} : found->second;
}

void BalanceReport::WriteSummary(std::ostream& out) const {
  out << "## Runs\n\n"
      << "| Game level | Character | Runs | Runs won (95 % CI) | Disasters cleared | Waves per run "
         "| Game minutes per run | Game minutes per won run | Soul per run | Points per run | Speed (× real time) |\n"
      << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const std::string& level : GameLevels()) {
    for (const std::string& character : Characters()) {
      const auto runs = Runs(level, character);
      // Each column has its own sample, since not every run has every value: soul and points enter
      // only when reported, and wonMinutes only for won runs. A mean may therefore rest on fewer
      // runs than the Runs column shows.
      std::vector<double> disasters, waves, minutes, wonMinutes, soul, points, speed;
      int won = 0;
      for (const RunRecord* record : runs) {
        won += record->run.won ? 1 : 0;
        disasters.push_back(record->run.disasters);
        waves.push_back(record->waves);
        minutes.push_back(record->run.seconds / 60);
        if (record->run.won) wonMinutes.push_back(record->run.seconds / 60);
        if (record->run.soul) soul.push_back(*record->run.soul);
        if (record->run.points) points.push_back(*record->run.points);
      }
      // Speed belongs to a whole game process, so it is gathered per outcome and not per run. A
      // process that played ten runs of this level adds one value, not ten.
      for (const JobOutcome& outcome : outcomes) {
        const bool playedHere = std::any_of(outcome.runs.begin(), outcome.runs.end(), [&](const RunLine& run) {
          return GroupOf(outcome.job, run.gameLv) == level;
        });
        if (playedHere && outcome.job.character == character && outcome.summary) {
          speed.push_back(outcome.summary->speed);
        }
      }
      out << "| " << level << " | " << character << " | " << runs.size() << " | "
          << RateCell(won, static_cast<int>(runs.size())) << " | " << MeanCell(disasters, 2) << " | " << MeanCell(waves)
          << " | " << MeanCell(minutes, 1) << " | " << MeanCell(wonMinutes, 1) << " | " << MeanCell(soul) << " | "
          << MeanCell(points) << " | " << MeanCell(speed) << " |\n";
    }
  }
  // Writes one line over all levels and characters. Pairs without a matching run are skipped
  // before Describe is called, and "none." ends the line if no pair had one.
  const auto spread = [&](const char* title, bool wonOnly) {
    out << "\n" << title << " (median, min–max):";
    bool any = false;
    for (const std::string& level : GameLevels()) {
      for (const std::string& character : Characters()) {
        std::vector<double> minutes;
        for (const RunRecord* record : Runs(level, character)) {
          if (!wonOnly || record->run.won) minutes.push_back(record->run.seconds / 60);
        }
        if (minutes.empty()) continue;
        const SampleStats stats = Describe(minutes);
        out << " " << level << " " << character << " " << Fixed(stats.median, 1) << " (" << Fixed(stats.min, 1) << "–"
            << Fixed(stats.max, 1) << ");";
        any = true;
      }
    }
    if (!any) out << " none.";
  };
  spread("Game minutes of all runs", false);
  spread("Game minutes of won runs", true);
  out << "\nEvery run, with its seed, waves, game time and edit-panel actions: [runs.csv](runs.csv).\n\n";
}

void BalanceReport::WriteDisasters(std::ostream& out) const {
  out << "## Disasters\n\nCleared of fought, and the character's level when the Disaster began "
         "(mean, 95 % CI) against the Disaster's own level.\n\n";
  for (const std::string& level : GameLevels()) {
    const std::vector<int> targets = DisasterLevelsOf(level);
    out << "| " << level << " | ";
    // The table has a fixed shape of three Disasters with two columns each, which with the
    // character column makes the seven columns of the separator row. A target level is shown only
    // if the game tables supplied one.
    for (std::size_t d = 0; d < 3; ++d) {
      out << "Disaster " << d + 1 << " won | level at Disaster " << d + 1;
      if (d < targets.size()) out << " (Disaster lv " << targets[d] << ")";
      out << (d < 2 ? " | " : " |\n");
    }
    out << "|---|---|---|---|---|---|---|\n";
    for (const std::string& character : Characters()) {
      out << "| " << character << " |";
      for (int d = 1; d <= 3; ++d) {
        // The won column comes from stage lines, while the level column comes from the list each
        // run reported, so the two can rest on different counts.
        const Tally tally = StageTally(level, character, {ModeOrder("Disaster"), d, "Disaster"});
        std::vector<double> levels;
        for (const RunRecord* record : Runs(level, character)) {
          // The list is as long as the number of Disasters with a reported level. A run with two
          // entries adds to the means of Disasters 1 and 2 and not to that of 3.
          if (record->run.disasterLevels.size() >= static_cast<std::size_t>(d)) {
            levels.push_back(record->run.disasterLevels[static_cast<std::size_t>(d - 1)]);
          }
        }
        out << " " << RateCell(tally.won, tally.played) << " | " << MeanCell(levels, 1) << " |";
      }
      out << "\n";
    }
    out << "\n![Level at each Disaster, " << level << "](" << PlotName("level-at-disasters", level) << ")\n\n";
  }
}

void BalanceReport::WriteStages(std::ostream& out) const {
  out << "## Stages\n\nWon of played, per stage (S = world stage, R = random, D = Disaster, O = online); "
         "a world stage no character ever won is marked **never won**.\n\n";
  for (const std::string& level : GameLevels()) {
    out << "| " << level << " |";
    for (const std::string& character : Characters()) out << " " << character << " |";
    out << " All |\n|---|";
    // The bound is inclusive to cover the "All" column: three characters need four separators
    // after the first one.
    for (std::size_t i = 0; i <= Characters().size(); ++i) out << "---|";
    out << "\n";
    for (const StageKey& key : StageKeys(level)) {
      out << "| " << key.mode << " " << key.no << " |";
      for (const std::string& character : Characters()) {
        const Tally tally = StageTally(level, character, key);
        out << " " << RateCell(tally.won, tally.played) << " |";
      }
      const Tally all = StageTally(level, "", key);
      // A key exists only if the stage was played at least once, so zero wins here cannot mean
      // "not played". The mark is limited to world stages.
      out << " " << RateCell(all.won, all.played) << (key.mode == "Stage" && all.won == 0 ? " **never won**" : "")
          << " |\n";
    }
    out << "\n![Win rate by stage, " << level << "](" << PlotName("win-rate-by-stage", level) << ")\n\n";
  }
}

void BalanceReport::WriteMetaProgress(std::ostream& out) const {
  const std::vector<RunSpan> spans = RunSpans(settings.runsPerSave);
  out << "## Meta progress\n\nRuns won by their place on one save: run 1 is the first on its save, later runs keep "
         "what the earlier ones earned. The last column: first runs that did not clear Disaster 1.\n\n";
  for (const std::string& level : GameLevels()) {
    out << "| " << level << " |";
    for (const RunSpan& span : spans) out << " " << span.Label() << " won |";
    out << " run 1 lost Disaster 1 |\n|---|";
    for (std::size_t i = 0; i <= spans.size(); ++i) out << "---|";
    out << "\n";
    std::vector<std::string> rows = Characters();
    // The empty name stands for all characters, as in Runs. With a single character that row would
    // only repeat the one above it.
    if (rows.size() > 1) rows.emplace_back();  // all characters
    for (const std::string& character : rows) {
      out << "| " << (character.empty() ? "All" : character) << " |";
      for (const RunSpan& span : spans) {
        // The first condition picks the runs that count as played, the second those that count as
        // won.
        const Tally tally = RunTally(
            level, character, [&](const RunRecord& r) { return span.Holds(r.run.run); },
            [](const RunRecord& r) { return r.run.won; });
        out << " " << RateCell(tally.won, tally.played) << " |";
      }
      // "Won" is turned around here: it counts first runs that cleared no Disaster. If 4 of 10
      // first runs ended so, the cell shows the rate for 4 of 10, and a high value is bad for the
      // player.
      const Tally firstDisaster = RunTally(
          level, character, [](const RunRecord& r) { return r.run.run == 1; },
          [](const RunRecord& r) { return r.run.disasters == 0; });
      out << " " << RateCell(firstDisaster.won, firstDisaster.played) << " |\n";
    }
    out << "\n";
    // Same condition as in Write, so the link appears only when that chart is written.
    if (settings.runsPerSave >= 2) {
      out << "![Win rate by run on a save, " << level << "](" << PlotName("win-rate-by-run", level) << ")\n\n";
    }
  }
  // Only saves that had to earn Hard have an opening to report; saves with Hard open from the
  // start are left out.
  const bool hardByPlay = std::any_of(outcomes.begin(), outcomes.end(),
                                      [](const JobOutcome& o) { return o.job.gameLv == "Hard" && !o.job.openHard; });
  if (hardByPlay) WriteHardOpening(out);
}

void BalanceReport::WriteHardOpening(std::ostream& out) const {
  out << "Hard reached by play: ";
  for (const std::string& character : Characters()) {
    int saves = 0, opened = 0;
    std::vector<double> firstHardRun;
    for (const JobOutcome& outcome : outcomes) {
      if (outcome.job.gameLv != "Hard" || outcome.job.openHard || outcome.job.character != character) continue;
      ++saves;
      // Takes the first Hard run in list order and so relies on the runs being listed as they were
      // played. A save that stayed on Normal counts in saves but not in opened.
      const auto hard = std::find_if(outcome.runs.begin(), outcome.runs.end(),
                                     [](const RunLine& run) { return run.gameLv == "Hard"; });
      if (hard == outcome.runs.end()) continue;
      ++opened;
      firstHardRun.push_back(hard->run);
    }
    if (saves == 0) continue;
    out << character << " opened Hard on " << opened << " of " << saves << " saves";
    // The median covers only saves that did open Hard. If 3 of 5 opened it in runs 2, 4 and 9, the
    // text gives run 4; the other two show only in the "3 of 5".
    if (!firstHardRun.empty()) out << " (first Hard run: median run " << Fixed(Describe(firstHardRun).median, 0) << ")";
    out << "; ";
  }
  out << "runs before that played Normal and count nowhere.\n\n";
}

void BalanceReport::WriteEdits(std::ostream& out) const {
  out << "## Edit panels\n\n";
  const std::vector<std::string> keys = EditKeys();
  if (keys.empty()) {
    out << "The bot reported nothing it did in the edit panels (no `autoplay edit` lines).\n\n";
    return;
  }
  out << "What the bot did at home per run, summed over its home visits (mean, 95 % CI), by the run's place on its "
         "save.\n\n";
  for (const std::string& level : GameLevels()) {
    out << "| " << level << " | runs |";
    for (const std::string& key : keys) out << " " << key << " |";
    out << "\n|---|---|";
    for (std::size_t i = 0; i < keys.size(); ++i) out << "---|";
    out << "\n";
    for (const std::string& character : Characters()) {
      // The same spans as in the meta progress table, so the rows of both can be compared.
      for (const RunSpan& span : RunSpans(settings.runsPerSave)) {
        std::vector<const RunRecord*> runs;
        for (const RunRecord* record : Runs(level, character)) {
          if (span.Holds(record->run.run)) runs.push_back(record);
        }
        if (runs.empty()) continue;
        out << "| " << character << ", " << span.Label() << " | " << runs.size() << " |";
        for (const std::string& key : keys) {
          std::vector<double> values;
          for (const RunRecord* record : runs) {
            const auto found = record->edits.find(key);
            // A run without this action counts as 0 and is not skipped, so that the mean is over
            // all runs of the span. Counts of 6, none and 3 give 3.0, not 4.5.
            values.push_back(found == record->edits.end() ? 0 : found->second);
          }
          out << " " << MeanCell(values, 1) << " |";
        }
        out << "\n";
      }
    }
    out << "\n";
  }
}

// Gathers keys from all records, including runs that count for no level. All levels therefore get
// the same columns, and a column can hold nothing but zeros.
std::vector<std::string> BalanceReport::EditKeys() const {
  std::set<std::string> keys;
  for (const RunRecord& record : records) {
    for (const auto& [key, value] : record.edits) keys.insert(key);
  }
  return {keys.begin(), keys.end()};
}

void BalanceReport::WriteDeaths(std::ostream& out) const {
  out << "## Deaths by yokai\n\nStages lost, by the yokai that won (a lost Disaster ends the run).\n\n";
  for (const std::string& level : GameLevels()) {
    std::map<std::string, std::map<std::string, int>> deaths;  // yokai -> character -> count
    std::map<std::string, int> total;
    for (const std::string& character : Characters()) {
      for (const StageLine* stage : Stages(level, character)) {
        if (stage->won) continue;
        std::string yokai = "unknown";
        if (stage->killer) {
          const auto name = reference.yokaiNames.find(*stage->killer);
          // The id leads the label, which keeps two yokai of the same name in separate rows and
          // still identifies one that has no name in the game tables.
          yokai = std::to_string(*stage->killer) +
                  (name == reference.yokaiNames.end() ? std::string() : " " + name->second);
        }
        ++deaths[yokai][character];
        ++total[yokai];
      }
    }
    if (deaths.empty()) {
      out << "No stage lost on " << level << ".\n\n";
      continue;
    }
    std::vector<std::string> order;
    order.reserve(total.size());
    for (const auto& [yokai, count] : total) order.push_back(yokai);
    // The list starts in the text order of the map. The stable sort puts the highest totals first
    // and keeps that text order among equals, so the same data gives the same table.
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return total[a] > total[b]; });
    out << "| " << level << " yokai |";
    for (const std::string& character : Characters()) out << " " << character << " |";
    out << " Total |\n|---|";
    for (std::size_t i = 0; i <= Characters().size(); ++i) out << "---|";
    out << "\n";
    for (const std::string& yokai : order) {
      out << "| " << yokai << " |";
      // Indexing the map creates a missing entry with 0, so a character who never lost to this
      // yokai shows 0.
      for (const std::string& character : Characters()) out << " " << deaths[yokai][character] << " |";
      out << " " << total[yokai] << " |\n";
    }
    out << "\n";
  }
}

void BalanceReport::WriteProblems(std::ostream& out) const {
  std::vector<std::string> lines;
  for (const JobOutcome& outcome : outcomes) {
    for (const std::string& problem : outcome.problems) {
      lines.push_back(outcome.job.gameLv + (outcome.job.openHard ? " (written save) " : " ") + outcome.job.character +
                      " seed " + std::to_string(outcome.job.seed) + ": " + problem);
    }
  }
  // A table that could not be read shows up here; the rest of the report is still written, without
  // the names or levels it would have given.
  if (!reference.problem.empty()) lines.push_back("game tables: " + reference.problem);
  out << "## Problems\n\n";
  if (lines.empty()) {
    out << "None: every game process finished cleanly and reported all its runs.\n";
    return;
  }
  out << "Figures above count only what the games reported.\n\n";
  for (const std::string& line : lines) out << "- " << line << "\n";
}

std::string BalanceReport::Markdown() const {
  std::ostringstream out;
  int processes = static_cast<int>(outcomes.size());
  out << "# Balance report\n\n"
      << "Written by `yorunagi-sim`: " << settings.runsPerCharacter << " autoplay runs per character and game level, "
      << settings.runsPerSave << " in a row on each save (" << processes << " game processes, seeds from "
      << settings.seed << ").\n";
  if (!settings.commandLine.empty()) out << "Command: `" << settings.commandLine << "`\n";
  out << "\nEvery save starts fresh, except those of \"" << kBareHard
      << "\": the simulator writes them through the game's save store before the game starts, as after one "
         "Normal win (Normal world stages 1–9 and Disasters 1–3 cleared, so Hard and skill slots 4–6 are open; "
         "story and tutorial seen; no items, soul, points or skill tree). A Hard save that starts fresh is told to "
         "pick Hard once character select offers it: it plays Normal until its first Normal win (those runs count "
         "nowhere; the Normal saves measure Normal) and Hard after it.";
  if (!settings.hardSave.empty()) {
    out << " Each save of \"" << kGivenHard << "\" starts as a copy of `" << settings.hardSave.filename().string()
        << "`.";
  }
  out << " The bot only taps.\nIntervals are 95 %: Wilson score intervals for rates, Student's t for means.\n\n";
  int wrongLevel = 0;
  for (const RunRecord& record : records) {
    // Counts saves that had Hard open from the start and yet played something else. Runs of saves
    // that must first earn Hard are not included, as Normal is expected there.
    wrongLevel += record.outcome->job.openHard && record.run.gameLv != "Hard" ? 1 : 0;
  }
  if (wrongLevel > 0) {
    out << wrongLevel << " runs on saves written with Hard open played Normal (see Problems); they count nowhere.\n\n";
  }
  WriteClaims(out);
  WriteSummary(out);
  WriteMetaProgress(out);
  WriteDisasters(out);
  WriteStages(out);
  WriteEdits(out);
  WriteDeaths(out);
  WriteProblems(out);
  return out.str();
}

// Lists every record, also those that count for no level. gameLv is the level really played and
// save is what the job asked for, so a row with Normal and Hard is a run from before Hard opened.
std::string BalanceReport::RunsCsv() const {
  std::ostringstream out;
  out << "gameLv,character,seed,run,result,disasters,disasterLevels,stages,waves,gameSeconds,soul,points,killer,save,"
         "edits\n";
  for (const RunRecord& record : records) {
    const RunLine& run = record.run;
    std::string levels;
    // Lists inside a cell are joined by spaces because commas separate the columns and nothing
    // here is quoted. Levels 4, 9 and 15 become "4 9 15".
    for (const int level : run.disasterLevels) levels += (levels.empty() ? "" : " ") + std::to_string(level);
    std::string edits;
    for (const auto& [key, value] : record.edits)
      edits += (edits.empty() ? "" : " ") + key + "=" + std::to_string(value);
    out << run.gameLv << "," << record.outcome->job.character << "," << record.outcome->job.seed << "," << run.run
        << "," << (run.won ? "won" : "lost") << "," << run.disasters << "," << levels << "," << run.stages << ","
        << record.waves << "," << Fixed(run.seconds, 1) << "," << OptionalNumber(run.soul) << ","
        << OptionalNumber(run.points) << "," << OptionalNumber(run.killer) << "," << SaveKind(record.outcome->job)
        << "," << edits << "\n";
  }
  return out.str();
}

std::string BalanceReport::WinRateByStageSvg(const std::string& gameLv) const {
  Chart chart;
  chart.title = "Win rate by stage, " + gameLv + " (95 % Wilson intervals)";
  chart.yLabel = "stages won";
  chart.note = "whiskers: 95 % interval; no bar: not played";
  chart.percent = true;
  // Categories and series are both built from this one list, which makes the n-th value of each
  // series belong to the n-th category.
  const std::vector<StageKey> keys = StageKeys(gameLv);
  for (const StageKey& key : keys) chart.categories.push_back(ShortStageName(key.mode, key.no));
  for (const std::string& character : Characters()) {
    PlotSeries series{character, kColors.at(character), {}, false};
    for (const StageKey& key : keys) {
      const Tally tally = StageTally(gameLv, character, key);
      const Interval rate = WilsonInterval(tally.won, tally.played);
      // The last field is false for a stage this character did not play. The entry is still added,
      // since leaving it out would shift the later values to the wrong stage.
      series.values.push_back({rate.value, rate.low, rate.high, tally.played > 0});
    }
    chart.series.push_back(std::move(series));
  }
  return BarChartSvg(chart);
}

std::string BalanceReport::LevelAtDisastersSvg(const std::string& gameLv) const {
  Chart chart;
  chart.title = "Level at each Disaster, " + gameLv + " (mean, 95 % interval)";
  chart.yLabel = "character level";
  chart.note = "level when the Disaster began";
  chart.categories = {"Disaster 1", "Disaster 2", "Disaster 3"};
  // The starting value keeps the axis usable when no level was reported: 10 becomes 11 below and
  // is rounded up to 20.
  double highest = 10;
  for (const std::string& character : Characters()) {
    PlotSeries series{character, kColors.at(character), {}, false};
    for (std::size_t d = 0; d < chart.categories.size(); ++d) {
      std::vector<double> levels;
      for (const RunRecord* record : Runs(gameLv, character)) {
        if (record->run.disasterLevels.size() > d) levels.push_back(record->run.disasterLevels[d]);
      }
      const SampleStats stats = Describe(levels);
      series.values.push_back({stats.mean.value, stats.mean.low, stats.mean.high, !levels.empty()});
      // The upper end of the interval counts, not the mean, so that the whiskers fit into the
      // chart as well.
      if (!levels.empty()) highest = std::max(highest, stats.mean.high);
    }
    chart.series.push_back(std::move(series));
  }
  const std::vector<int> targets = DisasterLevelsOf(gameLv);
  if (!targets.empty()) {
    PlotSeries target{"Disaster's level", "#7f8c8d", {}, true};
    for (std::size_t d = 0; d < chart.categories.size(); ++d) {
      // A Disaster without a known level gets 0 and a false flag, which keeps the positions
      // aligned with the categories.
      const double level = d < targets.size() ? targets[d] : 0;
      target.values.push_back({level, level, level, d < targets.size()});
      highest = std::max(highest, level);
    }
    chart.series.push_back(std::move(target));
  }
  // Leaves a tenth of space above the highest point and ends on a multiple of ten: 34 gives 37.4
  // and then 40.
  chart.yMax = RoundUp(highest * 1.1, 10);
  return LineChartSvg(chart);
}

std::string BalanceReport::WinRateByRunSvg(const std::string& gameLv) const {
  Chart chart;
  chart.title = "Runs won by their place on a save, " + gameLv + " (95 % Wilson intervals)";
  chart.yLabel = "runs won";
  chart.note = "run 1 = first run on its save";
  chart.percent = true;
  // One point for each place on the save, without the spans of the tables. Run numbers start at 1,
  // so they compare directly with place.
  for (int place = 1; place <= settings.runsPerSave; ++place) chart.categories.push_back(std::to_string(place));
  for (const std::string& character : Characters()) {
    PlotSeries series{character, kColors.at(character), {}, false};
    for (int place = 1; place <= settings.runsPerSave; ++place) {
      const Tally tally = RunTally(
          gameLv, character, [&](const RunRecord& r) { return r.run.run == place; },
          [](const RunRecord& r) { return r.run.won; });
      const Interval rate = WilsonInterval(tally.won, tally.played);
      series.values.push_back({rate.value, rate.low, rate.high, tally.played > 0});
    }
    chart.series.push_back(std::move(series));
  }
  return LineChartSvg(chart);
}

bool BalanceReport::Write(const std::filesystem::path& folder, std::ostream& err) const {
  // The overloads that take an error code report failures through it instead of throwing. A folder
  // that already exists is not an error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    err << "cannot make " << folder.string() << ": " << error.message() << "\n";
    return false;
  }
  // All texts are complete before the first file is opened, so an exception while rendering leaves
  // an older report in place.
  std::vector<std::pair<std::string, std::string>> files = {{"report.md", Markdown()}, {"runs.csv", RunsCsv()}};
  for (const std::string& level : GameLevels()) {
    files.emplace_back(PlotName("win-rate-by-stage", level), WinRateByStageSvg(level));
    files.emplace_back(PlotName("level-at-disasters", level), LevelAtDisastersSvg(level));
    if (settings.runsPerSave >= 2) files.emplace_back(PlotName("win-rate-by-run", level), WinRateByRunSvg(level));
  }
  for (const auto& [name, text] : files) {
    // Written beside and renamed, so an interrupted write never leaves half a report.
    const std::filesystem::path path = folder / name;
    // Lies in the same folder as its target, so the rename stays on one file system. An existing
    // file of the final name is replaced.
    const std::filesystem::path partial = folder / (name + ".partial");
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the check because buffered text may reach the disk only now; a full disk could
    // otherwise go unnoticed.
    file.close();
    if (!file) {
      err << "cannot write " << partial.string() << "\n";
      return false;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
      err << "cannot write " << path.string() << ": " << error.message() << "\n";
      return false;
    }
    // Comes after the rename, since the converter reads the SVG under its final name. A failure
    // ends the loop: files already written stay, and those after this one are not written.
    if (settings.png && path.extension() == ".svg" && !SvgToPng(path, err)) return false;
  }
  return true;
}

}  // namespace yorunagi::tools
