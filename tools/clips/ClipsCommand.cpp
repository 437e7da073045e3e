/*
 * Renders the game's sound clips to WAV files, lists their names or plays one, all from the
 * command line. Parse turns the arguments into Options, and Run loads the clip library from the
 * recipe folder and picks the job by the flags and the number of plain arguments. Render writes
 * one clip and serves both the single and the --all form. The exit code is 0 for success, 1 when
 * the work failed and 2 when the command line fits no form.
 */
#include "clips/ClipsCommand.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FrameSystems.hpp"

namespace yorunagi::tools {

using namespace platform;
namespace {

constexpr const char* kUsage =
    "usage: yorunagi-clips [--recipes DIR] NAME OUT.wav\n"
    "       yorunagi-clips [--recipes DIR] --all DIR\n"
    "       yorunagi-clips [--recipes DIR] --list\n"
    "       yorunagi-clips [--recipes DIR] --play NAME [--seconds S] [--mute]\n";

// mute and seconds are read only when playing; the other forms accept them without effect.
struct Options {
  std::filesystem::path recipes = std::filesystem::path(Resources::Root()) / "Audio";
  std::vector<std::string> positional;
  bool all = false;
  bool list = false;
  bool play = false;
  bool mute = false;
  double seconds = 10;
  bool help = false;
};

// Returns nothing after writing the reason to err, and Run adds the usage text. Whether the flags
// fit together is not checked here but in Run. --help does not end the loop, so a bad option after
// it is still an error.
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
    } else if (arg == "--play") {
      options.play = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--seconds") {
      char* end = nullptr;
      const double value = i + 1 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : -1;
      // The test for a missing value comes first, as the later ones read args[i + 1]. strtod must
      // use up the whole text, so "12s" and an empty text are refused. The range is written as a
      // negated condition so that "nan", which fails every comparison, is refused too.
      if (i + 1 >= args.size() || end == args[i + 1].c_str() || *end != '\0' || !(value > 0 && value <= 600)) {
        err << "--seconds needs a number of seconds up to 600\n";
        return std::nullopt;
      }
      options.seconds = value;
      ++i;
    } else if (arg == "--recipes") {
      if (i + 1 >= args.size()) {
        err << "--recipes needs a folder\n";
        return std::nullopt;
      }
      options.recipes = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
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
  // The clock stops before the file is written, so the time covers only the wait for Find.
  const auto milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (!WavFile::Write(*clip, path)) {
    err << "cannot write " << path.string() << "\n";
    return false;
  }
  out << name << ": " << clip->DurationSeconds() << " s, ready after " << milliseconds << " ms -> " << path.string()
      << "\n";
  return true;
}

// Plays through the same device layer as the game, so what is heard here is what the game plays.
int Play(ClipLibrary& library, const std::string& name, double seconds, bool mute, std::ostream& out,
         std::ostream& err) {
  // Checked before the device is opened, so a wrong name fails without touching the sound
  // hardware.
  if (!library.Has(name)) {
    err << "no clip named '" << name << "'\n";
    return 1;
  }
  auto& device = AudioDevice::Shared();
  if (!device.OpenMixer()) {
    err << "no sound device could be opened\n";
    return 1;
  }
  device.SetMuted(mute);
  const AudioClipPtr clip = library.Find(name);
  AudioSource voice;
  voice.clip = ClipHandle::Of(clip);
  voice.loop = library.IsMusic(name);
  // Music loops and would never end, so it plays for the full time asked. An effect stops 0.2 s
  // after its end: one of 1.5 s plays for 1.7 s, not for the default 10.
  const double length = voice.loop ? seconds : std::min(seconds, clip->DurationSeconds() + 0.2);
  out << "playing " << name << (mute ? " (muted)" : "") << " for " << length << " s\n";
  voice.Play();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(length);
  // The end is set by the clock and not by counting ticks, because a sleep can last longer than 20
  // ms.
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    FrameSystems::TickAll(0.02f);
  }
  voice.Stop();
  // The device is shared and outlives this call, so it is set back to silent once the voice has
  // stopped.
  device.UseSilentDevice();
  return 0;
}

}  // namespace

int ClipsCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto options = Parse(args, err);
  if (!options) {
    err << kUsage;
    return 2;
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }
  ClipLibrary library(options->recipes);
  if (const std::string error = library.LoadError(); !error.empty()) {
    err << error << "\n";
    return 1;
  }
  if (options->play && options->positional.size() == 1 && !options->all && !options->list) {
    return Play(library, options->positional[0], options->seconds, options->mute, out, err);
  }
  if (options->list && options->positional.empty() && !options->all && !options->play) {
    for (const auto& name : library.MusicNames()) out << name << " (music)\n";
    for (const auto& name : library.EffectNames()) out << name << " (effect)\n";
    return 0;
  }
  if (options->all && options->positional.size() == 1 && !options->play) {
    const std::filesystem::path folder = options->positional[0];
    std::error_code error;
    // This overload reports failure through error instead of throwing, and a folder that already
    // exists is no failure.
    std::filesystem::create_directories(folder, error);
    if (error) {
      err << "cannot create " << folder.string() << ": " << error.message() << "\n";
      return 1;
    }
    // Music renders ahead on workers while the effects are written.
    library.RenderMusicInBackground();
    const auto started = std::chrono::steady_clock::now();
    bool ok = true;
    // Effects come first and music last, which gives the workers time to finish the music before
    // it is asked for.
    auto names = library.EffectNames();
    for (const auto& name : library.MusicNames()) names.push_back(name);
    // Render stands left of && so that it runs for every name. With ok first, one failure would
    // skip all the clips after it.
    for (const auto& name : names) ok = Render(library, name, folder / (name + ".wav"), out, err) && ok;
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << names.size() << " clips in " << seconds << " s\n";
    return ok ? 0 : 1;
  }
  if (!options->all && !options->list && !options->play && options->positional.size() == 2) {
    return Render(library, options->positional[0], options->positional[1], out, err) ? 0 : 1;
  }
  // Reached when no form fits, such as --play without a name or a single plain argument without a
  // flag.
  err << kUsage;
  return 2;
}

}  // namespace yorunagi::tools
