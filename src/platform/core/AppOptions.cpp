/*
 * Turns the command-line words into one AppOptions value, or into a one-line reason why they
 * cannot be used. Parse walks the words once from left to right, starting from the defaults.
 * Options that need a value pull it from the following word, and numbers go through a strict
 * parser before their range is checked. The first bad word ends the walk, so a caller gets either
 * a complete set of options or none. Parse leaves the shared instance behind Current untouched;
 * storing the result there is a separate step for the caller.
 */
#include "platform/core/AppOptions.hpp"

#include <charconv>

namespace yorunagi::platform {
namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars skips no leading
// spaces and takes no plus sign, and for an unsigned T it refuses a minus sign too. On failure
// `out` may already have changed: "12x" stores 12 and then returns false, because reading stopped
// before the end.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The instance is built with its defaults on the first call and lives until the program ends.
// Callers get a mutable reference, so assigning to it changes what every later reader sees. Only
// the construction is guarded against concurrent threads, not later writes.
AppOptions& AppOptions::Current() {
  static AppOptions options;
  return options;
}

// The adjacent literals join into one string. Nothing ties this text to the branches in Parse, so
// a new or changed option has to be edited in both places.
std::string AppOptions::HelpText() {
  return "Usage: yorunagi [options]\n"
         "  --help              show this help and exit\n"
         "  --headless          run without window or sound device (fixed 1/60 s step)\n"
         "  --frames N          run N frames, then exit\n"
         "  --screenshot FILE   write the last frame as PNG to FILE\n"
         "  --lang ja|en        language (default: the system language)\n"
         "  --seed N            seed the game's random source\n"
         "  --data-dir DIR      folder for the save file\n"
         "  --backend URL       game backend address (default: the built-in backend)\n"
         "  --autoplay          a bot plays the game through its buttons (with --headless: as fast as it can),\n"
         "                      one line per stage and a summary; without --data-dir in a save folder of its own\n"
         "  --autoplay-runs N   ... and stops after N runs\n"
         "  --autoplay-character NAME  ... with Samurai (default), Ninja or Monk\n"
         "  --autoplay-hard     ... on Hard once it is open\n"
         "  --mute              start with sound off\n"
         "  --demo              headless demo: show what the title shows and exit\n"
         "  --scene NAME        start in another scene (development)\n"
         "  --assets DIR        game data folder (default: found next to the program)\n"
         "  --stats             print the average update, draw and present time per frame, the caches,\n"
         "                      the open fonts and the saves written at exit\n"
         "  --memory-watch SECONDS  print resident memory, heap, caches and the slowest frame every\n"
         "                      minute and the slowest frame of every scene change; stop after SECONDS\n"
         "  --battle CHARACTER ENEMY_ID...  fight the yokai in a one-wave stage (Samurai, Ninja or Monk),\n"
         "                      e.g. --battle Ninja 12 12 31; prints the outcome; never touches the save\n"
         "  --level N           the sandbox character's level (default 1)\n"
         "  --hard              the sandbox fights the Hard yokai\n"
         "  --stage MODE N      open stage N (MODE stage, random, disaster or online) at its first wave\n"
         "  --wave W            ... at wave W instead (the last wave is the end point)\n"
         "  --event KIND        ... as that event (HpUpEvent, SpUpEvent, HpSpUpEvent, DropItemEvent,\n"
         "                      DamageEvent1, DamageEvent2); --level N sets the level here too\n";
}

// `args` must start after the program name, since the loop treats element 0 as an option. `error`
// is written only on failure. When an option is repeated the last value wins, except that the
// enemy ids of --battle add up.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the option's value, failing at the end of the list or when that word
    // starts with two dashes. A single dash passes, so "-5" reaches the number check and gets the
    // message of its own option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return false;
      }
      // Moving `i` here makes the loop skip the value. `arg` still refers to the option's own
      // word, so later messages name the right option.
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad word later in the line still yields an error instead
      // of the help.
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--autoplay-runs") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, options.autoplayRuns) || options.autoplayRuns < 1) {
        error = "--autoplay-runs needs a number of runs above 0, not \"" + text + "\"";
        return std::nullopt;
      }
      // Giving a run count switches the bot on by itself, without a separate --autoplay.
      options.autoplay = true;
    } else if (arg == "--autoplay-character") {
      if (!value(options.autoplayCharacter)) return std::nullopt;
      if (options.autoplayCharacter != "Samurai" && options.autoplayCharacter != "Ninja" &&
          options.autoplayCharacter != "Monk") {
        error = "--autoplay-character must be Samurai, Ninja or Monk, not \"" + options.autoplayCharacter + "\"";
        return std::nullopt;
      }
    } else if (arg == "--autoplay-hard") {
      options.autoplayHard = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--memory-watch") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, options.memoryWatchSeconds) || options.memoryWatchSeconds < 1) {
        error = "--memory-watch needs a number of seconds above 0, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--frames") {
      if (!value(text)) return std::nullopt;
      // Zero is accepted. The default of -1, meaning no limit, cannot be given explicitly.
      if (!ParseNumber(text, options.frames) || options.frames < 0) {
        error = "--frames needs a whole number of frames, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      // Parsed into a plain integer first because the option is a std::optional, which keeps
      // "--seed 0" distinct from no seed at all.
      std::uint64_t seed = 0;
      if (!ParseNumber(text, seed)) {
        error = "--seed needs a whole number, not \"" + text + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--lang") {
      if (!value(options.lang)) return std::nullopt;
      if (options.lang != "ja" && options.lang != "en") {
        error = "--lang must be ja or en, not \"" + options.lang + "\"";
        return std::nullopt;
      }
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--backend") {
      if (!value(options.backendUrl)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value(options.scene)) return std::nullopt;
    } else if (arg == "--battle") {
      if (!value(options.battleCharacter)) return std::nullopt;
      // Takes ids up to the next word with two dashes. "--battle Ninja 12 12 31 --hard" gives 12,
      // 12, 31, keeping the duplicate, and leaves --hard for the outer loop.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        int id = 0;
        if (!ParseNumber(args[i + 1], id) || id <= 0) {
          error = "--battle needs enemy ids as whole numbers above 0, not \"" + args[i + 1] + "\"";
          return std::nullopt;
        }
        options.battleEnemyIds.push_back(id);
        ++i;
      }
      if (options.battleEnemyIds.empty()) {
        error = "--battle needs a character and at least one enemy id";
        return std::nullopt;
      }
    } else if (arg == "--level") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, options.battleLevel) || options.battleLevel < 1 || options.battleLevel > 999) {
        error = "--level needs a level from 1 to 999, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--stage") {
      // The order matters: the mode is read first, then the number. The mode's spelling is not
      // checked here, and neither is the kind given to --event.
      if (!value(options.stageMode) || !value(text)) return std::nullopt;
      if (!ParseNumber(text, options.stageNo) || options.stageNo < 1) {
        error = "--stage needs a stage number above 0, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--wave") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, options.stageWave) || options.stageWave < 1 || options.stageWave > 99) {
        error = "--wave needs a wave from 1 to 99, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--event") {
      if (!value(options.stageEvent)) return std::nullopt;
    } else if (arg == "--hard") {
      options.battleHard = true;
    } else if (arg == "--assets") {
      if (!value(options.assetsDir)) return std::nullopt;
    } else {
      // Stray words without dashes end up here as well.
      error = "unknown option \"" + arg + "\" (see --help)";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace yorunagi::platform
