/*
 * Renders named clips to WAV files from the command line. Run parses the arguments, opens the clip
 * library on the recipe folder and then picks a mode: list the names, render everything into a
 * folder, or render one clip to one file. Both rendering modes go through Render, which reports to
 * the given streams. The exit code is 0 for success, 1 when loading, rendering or writing fails,
 * and 2 when the arguments don't form a valid command.
 */
#include "platform/audio/ClipsCommand.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/Resources.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/WavFile.hpp"

namespace yorunagi::platform {
namespace {

constexpr const char* kUsage =
    "usage: yorunagi-clips [--recipes DIR] NAME OUT.wav\n"
    "       yorunagi-clips [--recipes DIR] --all DIR\n"
    "       yorunagi-clips [--recipes DIR] --list\n";

struct Options {
  std::filesystem::path recipes = std::filesystem::path(Resources::Root()) / "Audio";
  std::vector<std::string> positional;
  bool all = false;
  bool list = false;
  bool help = false;
};

std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--all") {
      options.all = true;
    } else if (arg == "--list") {
      options.list = true;
    } else if (arg == "--recipes") {
      if (i + 1 >= args.size()) {
        err << "--recipes needs a folder\n";
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like, so a folder named --all is accepted here.
      // The increment keeps the loop from reading it again as an option.
      options.recipes = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      // rfind from position 0 can only match at the start, so this is a prefix test: a--b stays a
      // positional name, and so does -x with its single dash.
      err << "unknown option " << arg << "\n";
      return std::nullopt;
    } else {
      options.positional.push_back(arg);
    }
  }
  return options;
}

bool Render(ClipLibrary& library, const std::string& name, const std::filesystem::path& path, std::ostream& out,
            std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  const AudioClipPtr clip = library.Find(name);
  if (!clip) {
    err << "no clip named '" << name << "'\n";
    return false;
  }
  // The clock stops before the file is written, so the figure covers only getting the clip.
  const auto milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (!WavFile::Write(*clip, path)) {
    err << "cannot write " << path.string() << "\n";
    return false;
  }
  out << name << ": " << clip->DurationSeconds() << " s, ready after " << milliseconds << " ms -> " << path.string() << "\n";
  return true;
}

}  // namespace

int ClipsCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto options = Parse(args, err);
  if (!options) {
    err << kUsage;
    return 2;
  }
  // Handled before the library is opened, so help works even without a usable recipe folder.
  if (options->help) {
    out << kUsage;
    return 0;
  }
  ClipLibrary library(options->recipes);
  if (const std::string error = library.LoadError(); !error.empty()) {
    err << error << "\n";
    return 1;
  }
  if (options->list && options->positional.empty() && !options->all) {
    for (const auto& name : library.MusicNames()) out << name << " (music)\n";
    for (const auto& name : library.EffectNames()) out << name << " (effect)\n";
    return 0;
  }
  if (options->all && options->positional.size() == 1) {
    const std::filesystem::path folder = options->positional[0];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      err << "cannot create " << folder.string() << ": " << error.message() << "\n";
      return 1;
    }
    // Music renders ahead on workers while the effects are written.
    library.RenderMusicInBackground();
    const auto started = std::chrono::steady_clock::now();
    bool ok = true;
    auto names = library.EffectNames();
    for (const auto& name : library.MusicNames()) names.push_back(name);
    // Render stands left of && so that one failed clip doesn't stop the rest. With the operands
    // swapped, the first failure would skip every later name.
    for (const auto& name : names) ok = Render(library, name, folder / (name + ".wav"), out, err) && ok;
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << names.size() << " clips in " << seconds << " s\n";
    return ok ? 0 : 1;
  }
  if (!options->all && !options->list && options->positional.size() == 2) {
    return Render(library, options->positional[0], options->positional[1], out, err) ? 0 : 1;
  }
  err << kUsage;
  return 2;
}

}  // namespace yorunagi::platform
