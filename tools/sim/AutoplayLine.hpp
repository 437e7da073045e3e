#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace yorunagi::tools {

// What the game's autoplay bot prints, one line each: "autoplay <kind> key=value ...".
struct StageLine {
  int run = 0;
  std::string character;
  std::string gameLv;
  std::string mode;  // Stage, Random, Disaster or Online
  int no = 0;
  int waves = 0;
  bool won = false;
  int level = 0;
  int hp = 0;
  double seconds = 0;
  std::optional<int> killer;
};

struct RunLine {
  int run = 0;
  std::string character;
  std::string gameLv;
  bool won = false;
  int disasters = 0;
  std::vector<int> disasterLevels;  // level at the start of each Disaster fought
  std::optional<int> soul;          // soul earned in the run, when the bot reports it
  std::optional<int> points;        // character points paid at the game end, likewise
  double seconds = 0;
  int stages = 0;
  std::optional<int> killer;
};

struct SummaryLine {
  int runs = 0;
  int won = 0;
  double seconds = 0;
  double wallSeconds = 0;
  double speed = 0;
};

// What the bot did at one home visit through the edit panels: whole-number values by key
// (equipped, builtUp, treeOpened, ...); other values are left out.
struct EditLine {
  int run = 0;
  std::map<std::string, int> counts;
};

struct ErrorLine {
  std::string message;
};

using AutoplayEvent = std::variant<StageLine, RunLine, SummaryLine, EditLine, ErrorLine>;

// One stdout line of the game. Lines that are not the bot's are neither an event nor an error;
// a bot line that cannot be read is an error, so a format drift shows in the report.
struct ParsedLine {
  std::optional<AutoplayEvent> event;
  std::string error;
};

ParsedLine ParseAutoplayLine(std::string_view line);

}  // namespace yorunagi::tools
