// The claims table at the top of the report: what the game's balance promises, each against what
// the runs measured.
#include <algorithm>
#include <set>

#include "sim/BalanceReport.hpp"
#include "sim/ReportCells.hpp"

namespace yorunagi::tools {
namespace {

// Unclear covers both no data at all and an interval that straddles the bound.
enum class Verdict { Yes, No, Unclear };

const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Yes: return "yes";
    case Verdict::No: return "no";
    case Verdict::Unclear: return "unclear";
  }
  return "unclear";
}

// Sure only when the whole 95 % interval lies on one side of the bound.
Verdict AtLeast(int successes, int trials, double bound) {
  // Without trials there is no rate to judge. Otherwise, against a bound of 0.8, an interval of
  // 0.82 to 0.95 gives yes, 0.72 to 0.9 unclear and 0.5 to 0.7 no.
  if (trials == 0) return Verdict::Unclear;
  const Interval rate = WilsonInterval(successes, trials);
  if (rate.low >= bound) return Verdict::Yes;
  if (rate.high < bound) return Verdict::No;
  return Verdict::Unclear;
}

// The strict form of AtLeast: an interval that starts exactly at the bound is not yet a yes, and
// one that ends exactly there is a no.
Verdict MoreThan(int successes, int trials, double bound) {
  if (trials == 0) return Verdict::Unclear;
  const Interval rate = WilsonInterval(successes, trials);
  if (rate.low > bound) return Verdict::Yes;
  if (rate.high <= bound) return Verdict::No;
  return Verdict::Unclear;
}

// Lower clearly below higher: their intervals do not meet.
Verdict ClearlyBelow(Interval lower, Interval higher) {
  // Overlap alone does not refute the claim. A value of 0.2 in 0.1 to 0.4 against 0.45 in 0.3 to
  // 0.6 is unclear; it becomes no only when the lower side's value reaches or passes the other.
  if (lower.high < higher.low) return Verdict::Yes;
  if (lower.value >= higher.value) return Verdict::No;
  return Verdict::Unclear;
}

// One table row. The holds column is text and not a Verdict because a row may also say that it was
// not measured or why it is unclear.
struct Claim {
  std::string claim;
  std::string measured;
  std::string holds;
};

std::string Played(int worldStages) {
  return std::to_string(worldStages) + (worldStages == 1 ? " world stage played" : " world stages played");
}

// Keeps a claim without data in the table, with the reason in the measured column.
Claim NotMeasured(std::string claim, std::string why) { return {std::move(claim), std::move(why), "not measured"}; }

}  // namespace

BalanceReport::Tally BalanceReport::StagesWonIn(const std::vector<const RunRecord*>& runs) {
  Tally tally;
  for (const RunRecord* record : runs) {
    for (const StageLine& stage : record->outcome->stages) {
      // An outcome's stage list is not limited to the record's own run. Without this test, stages
      // of other runs would be counted too, and again for each further record that shares the
      // outcome.
      if (stage.run != record->run.run) continue;
      ++tally.played;
      tally.won += stage.won ? 1 : 0;
    }
  }
  return tally;
}

// Collects the rows claim by claim and writes the table at the end, so the order of the blocks is
// the order of the rows. Each block first rules out missing data, then builds the measured text
// and the verdict from the same tallies.
void BalanceReport::WriteClaims(std::ostream& out) const {
  const auto won = [](const RunRecord& r) { return r.run.won; };
  const auto any = [](const RunRecord&) { return true; };
  const std::vector<std::string> levels = GameLevels();
  std::vector<Claim> claims;

  {
    const std::string claim = "A fresh save loses its first run's first Disaster in most runs (Normal)";
    const auto firstOnFresh = [](const RunRecord& r) { return r.run.run == 1 && !r.outcome->job.openHard; };
    // A run with no Disaster cleared counts as one that lost its first. The won field of these
    // tallies therefore counts such losses, not runs won.
    const auto lostFirstDisaster = [](const RunRecord& r) { return r.run.disasters == 0; };
    const Tally all = RunTally("Normal", "", firstOnFresh, lostFirstDisaster);
    if (all.played == 0) {
      claims.push_back(NotMeasured(claim, "no first run on a fresh Normal save"));
    } else {
      std::string measured;
      for (const std::string& character : Characters()) {
        // The rates per character are there for the reader only; the verdict rests on the combined
        // tally printed after them.
        const Tally one = RunTally("Normal", character, firstOnFresh, lostFirstDisaster);
        if (one.played > 0) measured += character + " " + Percent(static_cast<double>(one.won) / one.played) + ", ";
      }
      measured += "all " + RateCell(all.won, all.played);
      claims.push_back({claim, measured, VerdictText(MoreThan(all.won, all.played, 0.5))});
    }
  }

  {
    const std::string claim = "After meta progress a Samurai wins Normal in ≥ 80 % of runs";
    const std::vector<RunSpan> spans = RunSpans(settings.runsPerSave);
    // The last span stands for play after meta progress. With a single span, first and last are
    // the same and there is no progress to judge, which the size test below turns into a row
    // without a verdict.
    const RunSpan later = spans.back();
    const Tally tally = RunTally(
        "Normal", "Samurai", [&](const RunRecord& r) { return later.Holds(r.run.run); }, won);
    if (spans.size() < 2) {
      claims.push_back(NotMeasured(claim, "one run per save (give --runs-per-save 10)"));
    } else if (tally.played == 0) {
      claims.push_back(NotMeasured(claim, "no Samurai Normal runs"));
    } else {
      claims.push_back({claim, later.Label() + " on a save: " + RateCell(tally.won, tally.played),
                        VerdictText(AtLeast(tally.won, tally.played, 0.8))});
    }
  }

  for (const std::string& level : levels) {
    const std::string claim = "Each character's win rate within 10 points of the others (" + level + ")";
    std::string measured;
    // Set to the opposite ends of the range, so the first character's rate replaces both.
    double lowest = 1, highest = 0;
    int played = 0;
    for (const std::string& character : Characters()) {
      const Tally tally = RunTally(level, character, any, won);
      if (tally.played == 0) continue;
      ++played;
      const double rate = static_cast<double>(tally.won) / tally.played;
      lowest = std::min(lowest, rate);
      highest = std::max(highest, rate);
      measured += character + " " + RateCell(tally.won, tally.played) + ", ";
    }
    // One character alone would be 0 points apart and would pass without any comparison.
    if (played < 2) {
      claims.push_back(NotMeasured(claim, "fewer than two characters played it"));
      continue;
    }
    // Rates of 0.62 and 0.50 are 12 points apart and give no. The verdict uses the full
    // difference, not the shortened text in the cell.
    const double apart = (highest - lowest) * 100;
    measured += Fixed(apart, 0) + " points apart";
    claims.push_back({claim, measured, apart <= 10 ? "yes" : "no"});
  }

  {
    const std::string claim = "Hard is clearly harder than Normal";
    // At equal progress: Hard runs against Normal runs at the same places on their saves. Hard reached
    // by play comes first; without it, Hard from a given save, then from a bare one.
    std::vector<const RunRecord*> hard = Runs("Hard", "");
    std::string what = "Hard after a Normal win";
    if (hard.empty()) {
      // kBareHard is the last resort and may have no runs either; the empty list is then caught
      // below as not measured.
      what = Runs(kGivenHard, "").empty() ? kBareHard : kGivenHard;
      hard = Runs(what, "");
      // Looks at the jobs and not at their runs: a Hard job without openHard shows that reaching
      // Hard by play was tried, and only then does the note make sense.
      const bool hardByPlay = std::any_of(outcomes.begin(), outcomes.end(), [](const JobOutcome& o) {
        return o.job.gameLv == "Hard" && !o.job.openHard;
      });
      if (hardByPlay) what += " (no save reached Hard by play)";
    }
    what += " vs Normal runs at the same places on their saves";
    // A run's number is its place on the save. If Hard was played only as runs 4 to 10, Normal
    // runs 1 to 3 are left out, as they had less progress behind them.
    std::set<int> places;
    for (const RunRecord* record : hard) places.insert(record->run.run);
    std::vector<const RunRecord*> normal;
    for (const RunRecord* record : Runs("Normal", "")) {
      if (places.count(record->run.run) > 0) normal.push_back(record);
    }
    if (normal.empty() || hard.empty()) {
      claims.push_back(NotMeasured(claim, "needs Normal and Hard runs (--levels Normal,Hard, or --open-hard)"));
    } else {
      const auto wins = [](const std::vector<const RunRecord*>& runs) {
        Tally tally;
        for (const RunRecord* record : runs) {
          ++tally.played;
          tally.won += record->run.won ? 1 : 0;
        }
        return tally;
      };
      const Tally normalWins = wins(normal), hardWins = wins(hard);
      std::string measured = what + ": runs won Normal " + RateCell(normalWins.won, normalWins.played) + ", Hard " +
                             RateCell(hardWins.won, hardWins.played);
      // Hard is the side expected to be lower, so it goes first; swapping the two would test the
      // opposite claim.
      Verdict verdict = ClearlyBelow(WilsonInterval(hardWins.won, hardWins.played),
                                     WilsonInterval(normalWins.won, normalWins.played));
      // Two win rates of 0 would come out as no, since equal values count against the claim. Finer
      // measures take over in that case, and each one used overwrites the verdict while its
      // numbers are added to the measured text.
      if (normalWins.won == 0 && hardWins.won == 0) {
        // Nothing won on either level: compare how far runs got, then how many stages they won.
        std::vector<double> normalDisasters, hardDisasters;
        for (const RunRecord* record : normal) normalDisasters.push_back(record->run.disasters);
        for (const RunRecord* record : hard) hardDisasters.push_back(record->run.disasters);
        measured += "; Disasters cleared per run: Normal " + MeanCell(normalDisasters, 2) + ", Hard " +
                    MeanCell(hardDisasters, 2);
        verdict = ClearlyBelow(Describe(hardDisasters).mean, Describe(normalDisasters).mean);
        // With a Normal mean of 0 there is nothing for Hard to fall below, so the share of stages
        // won decides instead.
        if (Describe(normalDisasters).mean.value == 0) {
          const Tally normalStages = StagesWonIn(normal);
          const Tally hardStages = StagesWonIn(hard);
          measured += "; stages won: Normal " + RateCell(normalStages.won, normalStages.played) + ", Hard " +
                      RateCell(hardStages.won, hardStages.played);
          verdict = ClearlyBelow(WilsonInterval(hardStages.won, hardStages.played),
                                 WilsonInterval(normalStages.won, normalStages.played));
        }
      }
      claims.push_back({claim, measured, VerdictText(verdict)});
    }
  }

  {
    const std::string claim = "A Normal run lasts 30–60 game minutes";
    std::vector<double> wonMinutes, allMinutes;
    for (const RunRecord* record : Runs("Normal", "")) {
      allMinutes.push_back(record->run.seconds / 60);
      if (record->run.won) wonMinutes.push_back(record->run.seconds / 60);
    }
    if (allMinutes.empty()) {
      claims.push_back(NotMeasured(claim, "no Normal runs"));
    } else {
      const SampleStats all = Describe(allMinutes);
      std::string measured =
          "all runs: median " + Fixed(all.median, 1) + " (" + Fixed(all.min, 1) + "–" + Fixed(all.max, 1) + ")";
      // Only won runs are judged, since a lost run can stop at any point. The figures for all runs
      // are still shown, and without a win this text stands.
      std::string holds = "unclear (no run won)";
      if (!wonMinutes.empty()) {
        const SampleStats wonStats = Describe(wonMinutes);
        measured = "won runs: median " + Fixed(wonStats.median, 1) + " (" + Fixed(wonStats.min, 1) + "–" +
                   Fixed(wonStats.max, 1) + "); " + measured;
        // Both ends belong to the window: a median of exactly 30 or 60 holds.
        holds = wonStats.median >= 30 && wonStats.median <= 60 ? "yes" : "no";
      }
      claims.push_back({claim, measured, holds});
    }
  }

  for (const std::string& level : levels) {
    const std::string claim = "No world stage unwinnable (" + level + ")";
    std::string neverWon, lowestName;
    int played = 0;
    // Above any possible rate, so the first stage sets lowest and lowestName even when it was won
    // every time.
    double lowest = 2;
    for (const StageKey& key : StageKeys(level)) {
      if (key.mode != "Stage") continue;
      const Tally tally = StageTally(level, "", key);
      // Counts different world stages, not the times they were played; this is the number that
      // Played prints.
      ++played;
      if (tally.won == 0)
        neverWon +=
            (neverWon.empty() ? "" : ", ") + std::to_string(key.no) + " (0/" + std::to_string(tally.played) + ")";
      const double rate = static_cast<double>(tally.won) / tally.played;
      if (rate < lowest) {
        lowest = rate;
        lowestName = "Stage " + std::to_string(key.no) + " " + RateCell(tally.won, tally.played);
      }
    }
    if (played == 0) {
      claims.push_back(NotMeasured(claim, "no world stage played"));
    } else if (!neverWon.empty()) {
      // One stage without a win is enough for no, however few tries it had; the tries are listed
      // so that the reader can weigh them.
      claims.push_back({claim, Played(played) + "; never won: Stage " + neverWon, "no"});
    } else {
      claims.push_back({claim, Played(played) + ", each won; lowest " + lowestName, "yes"});
    }
  }

  out << "## Claims\n\n| Claim | Measured | Holds |\n|---|---|---|\n";
  for (const Claim& claim : claims)
    out << "| " << claim.claim << " | " << claim.measured << " | " << claim.holds << " |\n";
  // This note describes how the blocks above reach their verdicts, so a change to a bound or a way
  // of judging has to be repeated here.
  out << "\nRates: yes or no only when the whole 95 % interval is on one side of the bound, else unclear. "
         "Win rates within 10 points and the game-minutes window are judged on the measured rates and medians. "
         "World stages never reached are not judged.\n\n";
}

}  // namespace yorunagi::tools
