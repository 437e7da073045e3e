#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace yorunagi::tools {

// The balance simulator: plays seeded autoplay runs of the game headless in parallel and writes
// a report with plots.
//   --runs M            runs per character and game level (default 10)
//   --runs-per-save K   runs in a row on each fresh save (default 1: every run a first run)
//   --characters LIST   Samurai,Ninja,Monk (default all)
//   --levels LIST       Normal,Hard (default Normal); a Hard save starts fresh and plays Hard once a
//                       Normal win has opened it
//   --open-hard         also M runs per character on Hard saves written as after a Normal win
//   --hard-save FILE    the same, each Hard save a copy of FILE (a save that has opened Hard)
//   --jobs N            game processes at once (default 4)
//   --seed S            seed of the first process; the others count up (default 1)
//   --game PATH         the game (default: yorunagi next to this tool)
//   --assets DIR        the game's data, for Disaster levels and yokai names (default: the game's own)
//   --out DIR           report folder (default balance-report)
//   --timeout SECONDS   per game process (default 900)
//   --game-arg ARG      passed on to every game (repeatable)
//   --keep-data         keep the data folders of failed games
//   --png               a PNG beside every SVG plot (needs rsvg-convert)
class SimCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace yorunagi::tools
