/*
 * Tests the simulator command from its parts up to whole reports: the parser for the bot's lines,
 * the statistics, the SVG charts, and then SimCommand::Run in this process with a shell script
 * standing in for the game. The whole runs write into a temporary folder, and their report.md,
 * runs.csv and charts are searched for exact rows. The exit code is 0 when every game finished
 * cleanly, 1 when a report was written but some games had problems, and 2 when the command refused
 * to start. Arguments given after --game-arg steer how the script behaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "foundation/SaveData.hpp"
#include "sim/AutoplayLine.hpp"
#include "sim/BalanceReport.hpp"
#include "sim/SaveSetup.hpp"
#include "sim/SimCommand.hpp"
#include "sim/Statistics.hpp"
#include "sim/SvgWriter.hpp"
#include "support/TempFolder.hpp"

using namespace yorunagi::tools;

namespace {

// A file that cannot be opened gives an empty text, so a report that was never written fails in
// the searches that follow.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses the SVG as XML (python's parser, as any viewer would reject a broken file) and counts
// the shapes of one class; -1 when the file is not well-formed.
int CountSvgClass(const std::filesystem::path& file, const std::string& className) {
  // The file and the class reach the script as sys.argv between single quotes, so neither may
  // contain one. The script also insists that the root element is svg in the SVG namespace.
  const std::string command =
      "python3 -c \"import sys, xml.etree.ElementTree as E; root = E.parse(sys.argv[1]).getroot(); "
      "assert root.tag == '{http://www.w3.org/2000/svg}svg'; "
      "print(sum(1 for e in root.iter() if e.get('class') == sys.argv[2]))\" '" +
      file.string() + "' '" + className + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 64> buffer{};
  std::string output;
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  // A parse error or a failed assert makes python exit with a code other than 0, which becomes -1
  // here and can never equal an expected count.
  if (status != 0 || output.empty()) return -1;
  return std::stoi(output);
}

const std::filesystem::path kFakeGame = std::filesystem::path(YORUNAGI_TEST_DATA) / "sim" / "fake-game.sh";

// Both texts are replaced on each call, not appended to, so one string can serve several runs in a
// loop. A null pointer drops that output.
int RunSim(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream outText, errText;
  const int code = SimCommand::Run(args, outText, errText);
  if (out) *out = outText.str();
  if (err) *err = errText.str();
  return code;
}

}  // namespace

TEST(SimAutoplayLine, ReadsTheBotsStageAndRunLines) {
  // The line ends in \r\n and carries a key the parser does not know; both must be tolerated, so
  // that the bot can add keys without breaking older reports.
  const ParsedLine stage = ParseAutoplayLine(
      "autoplay stage run=2 character=Ninja gameLv=Hard mode=Disaster no=3 waves=7 result=lost level=31 hp=0 "
      "maxHp=400 seconds=412.5 killer=103 someday=added\r\n");
  // Fatal, because the std::get below needs a parsed event and throws if the line became another
  // kind.
  ASSERT_TRUE(stage.event) << stage.error;
  const auto& s = std::get<StageLine>(*stage.event);
  EXPECT_EQ(s.run, 2);
  EXPECT_EQ(s.character, "Ninja");
  EXPECT_EQ(s.gameLv, "Hard");
  EXPECT_EQ(s.mode, "Disaster");
  EXPECT_EQ(s.no, 3);
  EXPECT_EQ(s.waves, 7);
  EXPECT_FALSE(s.won);
  EXPECT_EQ(s.level, 31);
  EXPECT_DOUBLE_EQ(s.seconds, 412.5);
  EXPECT_EQ(s.killer, 103);

  const ParsedLine run = ParseAutoplayLine(
      "autoplay run run=1 character=Samurai gameLv=Normal result=won disasters=3 disasterLevels=8,14,21 soul=5400 "
      "points=120 seconds=2310 stages=11 killer=-");
  ASSERT_TRUE(run.event) << run.error;
  const auto& r = std::get<RunLine>(*run.event);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.disasters, 3);
  EXPECT_EQ(r.disasterLevels, (std::vector<int>{8, 14, 21}));
  EXPECT_EQ(r.soul, 5400);
  EXPECT_EQ(r.points, 120);
  EXPECT_EQ(r.stages, 11);
  // A "-" means no killer, which is kept apart from any id.
  EXPECT_FALSE(r.killer);

  const ParsedLine plain = ParseAutoplayLine(
      "autoplay run run=1 character=Monk gameLv=Normal result=lost disasters=0 disasterLevels=- seconds=9 stages=1");
  ASSERT_TRUE(plain.event) << plain.error;
  EXPECT_TRUE(std::get<RunLine>(*plain.event).disasterLevels.empty());
  EXPECT_FALSE(std::get<RunLine>(*plain.event).soul);  // soul and points are reported when known

  const ParsedLine summary =
      ParseAutoplayLine("autoplay summary runs=10 won=4 seconds=23100 wallSeconds=30.2 speed=765");
  ASSERT_TRUE(summary.event) << summary.error;
  EXPECT_DOUBLE_EQ(std::get<SummaryLine>(*summary.event).speed, 765);

  // Home visits: whole numbers by key, whatever keys the bot adds; other values are left out.
  const ParsedLine edit = ParseAutoplayLine("autoplay edit run=3 equipped=2 treeOpened=1 slots=5 picked=Katana,Bow");
  ASSERT_TRUE(edit.event) << edit.error;
  EXPECT_EQ(std::get<EditLine>(*edit.event).run, 3);
  // run has its own field and picked is not a number, so three of the five keys are left as
  // counts.
  EXPECT_EQ(std::get<EditLine>(*edit.event).counts,
            (std::map<std::string, int>{{"equipped", 2}, {"slots", 5}, {"treeOpened", 1}}));
}

TEST(SimAutoplayLine, IgnoresOtherLinesAndNamesWhatIsWrongInABotLine) {
  struct Case {
    const char* line;
    const char* error;  // "" = ignored, no event
  };
  // An ignored line has neither event nor error. The word after the prefix counts too:
  // "autoplayer" is not the bot, and "note" is a kind the report has no use for. A broken line
  // names its first problem only: with run=x the missing gameLv goes unmentioned. The empty item
  // in 5,,6 is an error and is not skipped.
  const Case cases[] = {
      {"loading tables", ""},
      {"autoplayer stage run=1", ""},
      {"autoplay note hard opened", ""},
      {"autoplay stage run=1 waves=4", "autoplay stage: character is missing"},
      {"autoplay stage run=x character=Monk", "autoplay stage: run is not a whole number"},
      {"autoplay run run=1 character=Monk gameLv=Normal result=draw disasters=0 disasterLevels=- soul=1 points=1 "
       "seconds=1 stages=1",
       "autoplay run: result is not won or lost"},
      {"autoplay run run=1 character=Monk gameLv=Normal result=won disasters=0 disasterLevels=5,,6 soul=1 points=1 "
       "seconds=1 stages=1",
       "autoplay run: disasterLevels is not a whole number"},
      {"autoplay summary runs=1 won=0 seconds=-4 wallSeconds=1 speed=1", "autoplay summary: seconds is not a number"},
      {"autoplay stage run=1 oops", "autoplay stage: \"oops\" is not key=value"},
      {"autoplay edit equipped=1", "autoplay edit: run is missing"},
  };
  for (const Case& c : cases) {
    const ParsedLine parsed = ParseAutoplayLine(c.line);
    EXPECT_FALSE(parsed.event) << c.line;
    EXPECT_EQ(parsed.error, c.error) << c.line;
  }
  // An error the bot itself reports is an event, not a parse error: the line was understood.
  const ParsedLine error = ParseAutoplayLine("autoplay error message=save-did-not-load");
  ASSERT_TRUE(error.event);
  EXPECT_EQ(std::get<ErrorLine>(*error.event).message, "save-did-not-load");
}

TEST(SimStatistics, WilsonIntervalsMatchPublishedValues) {
  struct Case {
    int successes, trials;
    double low, high;
  };
  // For 7 of 10 with z = 1.96, the centre is (0.7 + 0.1921) / 1.3842 = 0.6445 and the half width
  // is 0.2477, which gives 0.3968 to 0.8922. Unlike a plain normal interval, 0 of 10 still has
  // width: its upper end is 3.8416 / 13.8416 = 0.2775.
  const Case cases[] = {
      {7, 10, 0.3968, 0.8922},   {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
      {50, 100, 0.4038, 0.5962}, {1, 1, 0.2065, 1.0},  {160, 200, 0.7392, 0.8494},
  };
  for (const Case& c : cases) {
    const Interval rate = WilsonInterval(c.successes, c.trials);
    // The rate is the plain ratio and is held to 1e-12; the ends are compared only as closely as
    // the four decimals in the table allow.
    EXPECT_NEAR(rate.value, static_cast<double>(c.successes) / c.trials, 1e-12);
    EXPECT_NEAR(rate.low, c.low, 5e-4) << c.successes << "/" << c.trials;
    EXPECT_NEAR(rate.high, c.high, 5e-4) << c.successes << "/" << c.trials;
  }
  // Without trials nothing is known, so the interval is the whole range from 0 to 1 and there is
  // no division by zero.
  const Interval nothing = WilsonInterval(0, 0);
  EXPECT_EQ(nothing.low, 0);
  EXPECT_EQ(nothing.high, 1);
}

TEST(SimStatistics, MeanIntervalUsesStudentsT) {
  // The values are out of order, so the median is right only if they are sorted first. The squared
  // distances from 3 add up to 10, the variance is 10 / 4 = 2.5, and the half width is 2.776 x
  // 0.7071 = 1.9630.
  const SampleStats stats = Describe({5, 1, 4, 2, 3});
  EXPECT_EQ(stats.count, 5);
  EXPECT_DOUBLE_EQ(stats.mean.value, 3);
  // The tolerance is tight enough to require 2.776 itself; a factor with more decimals, such as
  // 2.7764, would fail.
  EXPECT_NEAR(stats.mean.high - 3, 2.776 * std::sqrt(2.5 / 5), 1e-9);  // t(4) x s / sqrt(n)
  EXPECT_NEAR(stats.mean.low, 3 - 1.9630, 1e-3);
  EXPECT_DOUBLE_EQ(stats.median, 3);
  EXPECT_DOUBLE_EQ(stats.min, 1);
  EXPECT_DOUBLE_EQ(stats.max, 5);
  // With an even count the median is the mean of the two middle values, (1 + 4) / 2.
  EXPECT_DOUBLE_EQ(Describe({4, 1}).median, 2.5);
  // One value has no spread to estimate, so the interval shrinks to the value instead of dividing
  // by n - 1 = 0.
  const SampleStats one = Describe({7});
  EXPECT_DOUBLE_EQ(one.mean.low, 7);
  EXPECT_DOUBLE_EQ(one.mean.high, 7);
  // The argument is the degrees of freedom, one less than the sample size. The factor falls
  // towards the normal distribution's 1.960 as it grows.
  EXPECT_NEAR(StudentT95(60), 2.000, 3e-3);
  EXPECT_NEAR(StudentT95(120), 1.980, 3e-3);
  EXPECT_NEAR(StudentT95(100000), 1.960, 1e-3);
}

TEST(SimSvg, BarChartIsWellFormedWithABarPerMeasuredValue) {
  Chart chart;
  // The title holds each character that must be escaped in XML, so a writer that forgets one
  // breaks the parse or the search below.
  chart.title = "Win rate <Normal> & \"friends\"";
  chart.percent = true;
  chart.categories = {"S1", "S2", "D1"};
  // Each value is a rate with the low and high end of its interval. The false in the Ninja's S2
  // marks it as not measured, which differs from his D1: that rate is a measured 0 and still gets
  // a bar. So 2 x 3 - 1 = 5 bars are expected.
  chart.series = {{"Samurai", "#c0392b", {{0.5, 0.3, 0.7}, {1, 0.7, 1}, {0.2, 0.05, 0.4}}, false},
                  {"Ninja", "#2c3e50", {{0.4, 0.2, 0.6}, {0, 0, 0, false}, {0, 0, 0.3}}, false}};
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-svg");
  const std::string svg = BarChartSvg(chart);
  std::ofstream(temp / "bars.svg") << svg;
  EXPECT_EQ(CountSvgClass(temp / "bars.svg", "bar"), 5);  // the unmeasured one is left out
  EXPECT_NE(svg.find("Win rate &lt;Normal&gt; &amp; &quot;friends&quot;"), std::string::npos);
  // A bar's height is its rate: 100 % fills the plot, 0 % leaves an empty bar.
  EXPECT_NE(svg.find("<title>Samurai, S2: 100.0 % (70.0 % - 100.0 %)</title>"), std::string::npos);

  chart.percent = false;
  chart.yMax = 40;
  chart.series.push_back({"Disaster's level", "#777777", {{10, 10, 10}, {20, 20, 20}, {30, 30, 30}}, true});
  std::ofstream(temp / "lines.svg") << LineChartSvg(chart);
  // Three points for the Samurai, two for the Ninja with his gap at S2, and three for the added
  // series.
  EXPECT_EQ(CountSvgClass(temp / "lines.svg", "point"), 8);
}

TEST(SimTool, ReportsTheRunsOfAFakeGameWithFreshDataFoldersAndAtMostJobsAtOnce) {
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-e2e");
  // The script writes a line here when it starts and another when it ends, each with its data
  // folder, so the test can replay which games overlapped.
  const std::filesystem::path log = temp / "processes.log";
  std::string out, err;
  const int code = RunSim(
      {"--game", kFakeGame.string(), "--runs", "3", "--runs-per-save", "2", "--levels", "Normal,Hard", "--open-hard",
       "--jobs", "3", "--seed", "1", "--out", (temp / "report").string(), "--game-arg", "--log=" + log.string()},
      &out, &err);
  ASSERT_EQ(code, 0) << out << err;

  // (Normal, Hard, Hard on a written save) x 3 characters x 2 saves (2 runs + 1 run), each in its own folder,
  // all removed.
  std::istringstream events(ReadText(log));
  std::string kind, folder;
  std::set<std::string> folders;
  int running = 0, mostAtOnce = 0;
  while (events >> kind >> folder) {
    // Each start adds one and each end takes one away, so the running sum is the number of games
    // alive at that point of the log.
    running += kind == "start" ? 1 : -1;
    mostAtOnce = std::max(mostAtOnce, running);
    folders.insert(folder);
  }
  // 3 x 3 x 2 = 18 games. The set merges repeated names, so a folder used twice would lower the
  // count.
  EXPECT_EQ(folders.size(), 18u);
  EXPECT_LE(mostAtOnce, 3);
  // The upper limit alone would also hold if the games ran one after another; this shows that they
  // overlap.
  EXPECT_GE(mostAtOnce, 2);
  for (const std::string& used : folders) EXPECT_FALSE(std::filesystem::exists(used)) << used;

  const std::string report = ReadText(temp / "report" / "report.md");
  // Many entries are only the start of a row, which leaves the later columns free. The Normal row
  // counts 3 runs although Samurai on fresh Hard saves also played Normal: those runs are kept out
  // of it. Intervals are Wilson's, so 3 of 3 begins at 3 / 6.84 = 44 %. The last column of the
  // Stage 2 row pools the characters who got there: 3/3 and 0/3 make 3/6. Three runs split as 2 +
  // 1 over two saves, so the Monk has two first runs and one second run.
  const char* expected[] = {
      "| Normal | Samurai | 3 | 3/3: 100 % (44–100) | 3.00 (3.00–3.00) | 29 (29–29) | 32.3 (32.3–32.3) |",
      // Written Hard saves play Hard from run 1; game minutes of all and of won runs.
      ("| Hard from a bare save | Monk | 3 | 0/3: 0 % (0–56) | 0.00 (0.00–0.00) | 5 (5–5) | 4.3 (4.3–4.3) | - | 900 "
       "(900–900) |"),
      // Fresh Hard saves play Normal until a Normal win: only the Samurai's second run on a save is Hard.
      "| Hard | Samurai | 1 | 1/1: 100 % (21–100) |",
      "Samurai opened Hard on 1 of 2 saves (first Hard run: median run 2); Ninja opened Hard on 0 of 2 saves",
      // Disasters: the Ninja clears the first and always falls in the second; levels at the start.
      "| Ninja | 3/3: 100 % (44–100) | 7.0 (7.0–7.0) | 0/3: 0 % (0–56) | 16.0 (16.0–16.0) | - | - |",
      "| Normal | Disaster 1 won | level at Disaster 1 (Disaster lv 8) |",
      "| Hard from a bare save | Disaster 1 won | level at Disaster 1 (Disaster lv 18) |",
      "| Stage 2 | 3/3: 100 % (44–100) | 0/3: 0 % (0–56) | - | 3/6: 50 % (19–81) |",
      "| Normal | run 1 won | run 2 won | run 1 lost Disaster 1 |",
      "| Monk | 0/2: 0 % (0–66) | 0/1: 0 % (0–79) | 2/2: 100 % (34–100) |",
      "| 101 Nine-tailed Fox | 0 | 0 | 3 | 3 |",
      "| 7 ",
      "None: every game process finished cleanly",
  };
  for (const char* line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

  const std::string runs = ReadText(temp / "report" / "runs.csv");
  // Seeds count up from 1 through the 18 games: 1-6 Normal, 7-12 Hard and 13-18 written saves,
  // with two per character. The Ninja's second written save is therefore seed 16. Disaster levels
  // are joined by spaces because commas separate the columns, and the last column is empty as no
  // home visit was reported.
  EXPECT_NE(runs.find("Hard,Ninja,16,1,lost,1,7 16,4,15,870.0,3000,30,102,bareHard,\n"), std::string::npos) << runs;
  EXPECT_NE(
      runs.find(
          "Normal,Samurai,7,1,won,3,8 18 28,5,29,1940.0,5000,120,,Hard,builtUp=0 equipped=2 slots=1 treeOpened=4\n"),
      std::string::npos)
      << runs;
  // The header line and 3 groups x 3 characters x 3 runs.
  EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 1 + 27);

  // A bar per stage a character played: S1 all three, S2 two, D1 three, D2 two, D3 the Samurai.
  EXPECT_EQ(CountSvgClass(temp / "report" / "win-rate-by-stage-normal.svg", "bar"), 3 + 2 + 3 + 2 + 1);
  // Level at Disasters 1-3: Samurai 3, Ninja 2, Monk 1, and the three Disaster levels.
  EXPECT_EQ(CountSvgClass(temp / "report" / "level-at-disasters-hard-bare-save.svg", "point"), 3 + 2 + 1 + 3);
}

TEST(SimTool, AFailedGameIsReportedAndCountsOnlyWhatItPrinted) {
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-fail");
  std::string out, err;
  const int code =
      RunSim({"--game", kFakeGame.string(), "--characters", "Monk", "--runs", "2", "--jobs", "2", "--seed", "5",
              "--out", (temp / "report").string(), "--game-arg", "--crash-seed=5", "--game-arg", "--garble"},
             &out, &err);
  EXPECT_EQ(code, 1) << out << err;
  EXPECT_NE(err.find("2 of 2 game processes had problems"), std::string::npos) << err;
  const std::string report = ReadText(temp / "report" / "report.md");
  // Seed 5 has three separate problems and adds no run. Seed 6 has only the broken line, so its
  // one run still counts and the Monk's row shows 1 run, not 2.
  const char* expected[] = {
      "- Normal Monk seed 5: autoplay stage: character is missing",
      "- Normal Monk seed 5: crashed: Segmentation fault",
      "- Normal Monk seed 5: reported 0 of 1 runs",
      "- Normal Monk seed 6: autoplay stage: character is missing",
      "| Normal | Monk | 1 | 0/1: 0 % (0–79) |",
  };
  for (const char* line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // Seed 6 delivered the run it was asked for, so it must not be listed as short of runs.
  EXPECT_EQ(report.find("- Normal Monk seed 6: reported"), std::string::npos);
}

TEST(SimTool, MetaProgressSplitsRunsByTheirPlaceOnTheSaveAndTheClaimsReadOffIt) {
  struct Case {
    int runsPerSave;
    std::vector<std::pair<int, int>> spans;
  };
  // The spans are the first run, runs 2 to 5, and the rest. The last one is cut at the number of
  // runs on a save, so 2 gives 1 and 2-2, and the 7 used below ends in 6-7.
  const Case cases[] = {{1, {{1, 1}}}, {2, {{1, 1}, {2, 2}}}, {5, {{1, 1}, {2, 5}}}, {10, {{1, 1}, {2, 5}, {6, 10}}}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> spans;
    for (const RunSpan& span : RunSpans(c.runsPerSave)) spans.emplace_back(span.first, span.last);
    EXPECT_EQ(spans, c.spans) << c.runsPerSave;
  }

  // The fake Monk loses Disaster 1 until his sixth run on a save, then wins; the Samurai always wins.
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-meta");
  std::string out, err;
  ASSERT_EQ(RunSim({"--game", kFakeGame.string(), "--characters", "Samurai,Monk", "--runs", "7", "--runs-per-save", "7",
                    "--out", (temp / "report").string()},
                   &out, &err),
            0)
      << out << err;
  const std::string report = ReadText(temp / "report" / "report.md");
  // Seven runs on one save per character split into 1, 4 and 2. The All row adds up both
  // characters: 1/2, 4/8 and 4/4. The first claim stays unclear although both runs were won,
  // because the interval of 34-100 still contains values below 80. The gap in the second claim is
  // 100 - 29 = 71 points.
  const char* expected[] = {
      "| Normal | run 1 won | runs 2–5 won | runs 6–7 won | run 1 lost Disaster 1 |",
      "| Monk | 0/1: 0 % (0–79) | 0/4: 0 % (0–49) | 2/2: 100 % (34–100) | 1/1: 100 % (21–100) |",
      "| All | 1/2: 50 % (9–91) | 4/8: 50 % (22–78) | 4/4: 100 % (51–100) | 1/2: 50 % (9–91) |",
      "| After meta progress a Samurai wins Normal in ≥ 80 % of runs | runs 6–7 on a save: 2/2: 100 % (34–100) | "
      "unclear |",
      "| Each character's win rate within 10 points of the others (Normal) | Samurai 7/7: 100 % (65–100), "
      "Monk 2/7: 29 % (8–64), 71 points apart | no |",
      "| A Normal run lasts 30–60 game minutes | won runs: median 32.3 (28.3–32.3); all runs: median 30.3 (4.3–32.3) "
      "| yes |",
      "| Hard is clearly harder than Normal | needs Normal and Hard runs (--levels Normal,Hard, or --open-hard) | "
      "not measured |",
      "| Samurai, runs 6–7 | 2 | 0.0 (0.0–0.0) | 2.0 (2.0–2.0) | 1.0 (1.0–1.0) | 4.0 (4.0–4.0) |",
  };
  for (const char* line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // The claims must come before the run tables in the report.
  EXPECT_LT(report.find("## Claims"), report.find("## Runs"));
  // One point per character for each of the seven places on a save.
  EXPECT_EQ(CountSvgClass(temp / "report" / "win-rate-by-run-normal.svg", "point"), 2 * 7);
}

TEST(SimTool, WithNoRunWonHardIsJudgedByHowFarItsRunsGot) {
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-harder");
  std::string out, err;
  // --hard-loses makes the script fail on Hard before it clears any Disaster, while the Ninja on
  // Normal clears one. Neither side wins a run.
  ASSERT_EQ(RunSim({"--game", kFakeGame.string(), "--characters", "Ninja", "--open-hard", "--runs", "2", "--out",
                    (temp / "report").string(), "--game-arg", "--hard-loses"},
                   &out, &err),
            0)
      << out << err;
  const std::string report = ReadText(temp / "report" / "report.md");
  // Both win rates are 0/2 and cannot tell the levels apart, so the verdict rests on Disasters
  // cleared: 1.00 against 0.00.
  EXPECT_NE(
      report.find(
          "| Hard is clearly harder than Normal | Hard from a bare save vs Normal runs at the same "
          "places on their saves: runs won Normal 0/2: 0 % (0–66), Hard 0/2: 0 % (0–66); Disasters cleared per run: "
          "Normal 1.00 (1.00–1.00), Hard 0.00 (0.00–0.00) | yes |"),
      std::string::npos)
      << report;
  // With a single character there is nobody to compare, so the claim is marked as not measured and
  // not as met.
  EXPECT_NE(report.find("| Each character's win rate within 10 points of the others (Hard from a bare save) | fewer "
                        "than two characters played it | not measured |"),
            std::string::npos)
      << report;
}

TEST(SimTool, AWrittenHardSaveThatPlaysNormalIsAProblemAndCountsNowhere) {
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-hard");
  std::string out, err;
  // --hard-closed makes the script play Normal even on a save written with Hard open. The report
  // is still written, but the exit code is 1.
  EXPECT_EQ(RunSim({"--game", kFakeGame.string(), "--characters", "Samurai", "--open-hard", "--runs", "1", "--out",
                    (temp / "report").string(), "--game-arg", "--hard-closed"},
                   &out, &err),
            1)
      << out << err;
  const std::string report = ReadText(temp / "report" / "report.md");
  EXPECT_NE(report.find("1 runs on saves written with Hard open played Normal"), std::string::npos) << report;
  EXPECT_NE(report.find("- Hard (written save) Samurai seed 2: run 1 played Samurai Normal, asked for Samurai Hard"),
            std::string::npos)
      << report;
  // Seed 2 also played Normal, but it was asked for Hard: the row must show 1 run, not 2, and the
  // Hard row must be missing altogether.
  EXPECT_NE(report.find("| Normal | Samurai | 1 | 1/1: 100 % (21–100) |"), std::string::npos) << report;  // seed 1
  EXPECT_EQ(report.find("| Hard from a bare save |"), std::string::npos) << report;
}

TEST(SimTool, HardSavesCanCopyAGivenSaveThatHasOpenedHard) {
  const yorunagi::test_support::TempFolder temp("yorunagi-sim-given");
  std::string error;
  // Makes a save with Hard open to hand over through --hard-save; its text is kept to compare
  // after the run.
  ASSERT_TRUE(SaveSetup::WriteHardOpened(temp.Path(), error)) << error;
  const std::filesystem::path save = temp / yorunagi::SaveData::DefaultFileName();
  const std::string before = ReadText(save);
  std::string out, err;
  ASSERT_EQ(RunSim({"--game", kFakeGame.string(), "--characters", "Monk", "--runs", "1", "--hard-save", save.string(),
                    "--out", (temp / "report").string()},
                   &out, &err),
            0)
      << out << err;
  const std::string report = ReadText(temp / "report" / "report.md");
  EXPECT_NE(report.find("| Hard from a given save | Monk | 1 | 0/1: 0 % (0–79) |"), std::string::npos) << report;
  EXPECT_EQ(ReadText(save), before);  // only copies were played

  // A file the game cannot read, or a save without Hard, stops the run before any game starts.
  const std::filesystem::path junk = temp / "junk.json";
  std::ofstream(junk) << "not a save";
  const std::filesystem::path fresh = temp / "fresh";
  std::filesystem::create_directory(fresh);
  yorunagi::SaveData::SaveDataBase store(fresh.string() + "/", yorunagi::SaveData::DefaultFileName());
  // A readable save without any stage clears, so it fails on the missing Hard and not on its
  // format.
  store.SetInt("CharacterLv", 3);
  ASSERT_TRUE(store.Save());
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {junk, "is not a save the game can read"},
      {fresh / yorunagi::SaveData::DefaultFileName(), "has not opened Hard (Normal Disaster 3 is not cleared)"},
      {temp / "missing.json", "cannot copy"},
  };
  for (const auto& [file, message] : cases) {
    // Exit code 2 means refused before the start, unlike the 1 for a report with problems. The
    // missing output folder checked below shows that nothing was begun.
    EXPECT_EQ(RunSim({"--game", kFakeGame.string(), "--hard-save", file.string(), "--out", (temp / "no").string()},
                     nullptr, &err),
              2);
    EXPECT_NE(err.find(message), std::string::npos) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "no"));
  EXPECT_EQ(ReadText(junk), "not a save");
}

TEST(SimTool, RejectsBadArgumentsWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each row breaks a different check: a number below the range, an unknown and an empty list
  // entry, an option at the end without its value, an unknown option, and a path with no program.
  const Case cases[] = {
      {{"--runs", "0"}, "--runs needs a whole number from 1"},
      {{"--levels", "Normal,Easy"}, "--levels needs a list of Normal, Hard"},
      {{"--characters", ""}, "--characters needs a list of Samurai, Ninja, Monk"},
      {{"--jobs"}, "--jobs needs a value"},
      {{"--frobnicate"}, "unknown argument --frobnicate"},
      {{"--game", "/nonexistent/yorunagi"}, "no game at /nonexistent/yorunagi"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunSim(c.args, nullptr, &err), 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}
