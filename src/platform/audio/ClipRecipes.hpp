#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace yorunagi::platform {

// A recipe file that cannot be used; the message names the file, the clip and the field.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MusicVoiceRecipe {
  enum class Type { Pluck, Drum, Pad, Flute };
  enum class Mode { Melody, Arpeggio, Bass };

  Type type = Type::Pluck;
  Mode mode = Mode::Melody;
  std::vector<std::string> rhythm;  // one bar per entry, cycled; '.' rest, '-' hold, others hit
  int octave = 0;
  int rangeLow = 0;  // melody range in scale degrees
  int rangeHigh = 7;
  int motifBars = 2;
  double variation = 0.25;
  float gain = 0.5f;
  double pan = 0;
  double decay = 1.5;  // ring of plucks and drums, seconds
  double brightness = 0.5;
  double attack = 0.6;  // pads
  double release = 0.8;
  double pitch = 80;  // drums, Hz
  bool followChords = true;
  std::vector<int> voicing{0, 2, 4};
  std::uint64_t seed = 1;
};

struct MusicRecipe {
  std::string name;
  std::string mood;
  std::vector<int> scale;  // semitones of the five degrees
  int rootMidi = 62;
  double tempo = 90;
  int beatsPerBar = 4;
  int bars = 8;
  double reverb = 0.3;
  std::vector<int> chords{0};  // root degree per bar, cycled
  std::vector<MusicVoiceRecipe> voices;

  double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
  double LoopSeconds() const { return bars * BarSeconds(); }
};

struct EffectLayerRecipe {
  enum class Type { Tone, Noise, Pluck, Drum };
  enum class Wave { Sine, Triangle, Square, Saw };
  enum class Filter { LowPass, BandPass, HighPass };

  Type type = Type::Tone;
  double start = 0;
  double attack = 0.005;
  double decay = 0.3;
  float gain = 0.5f;
  double pan = 0;
  double panTo = 0;
  // tone
  Wave wave = Wave::Sine;
  double from = 440;  // Hz; noise: filter cutoff
  double to = 440;
  double sweep = 0;                                 // seconds of the from->to glide; 0 = the whole layer
  std::vector<std::pair<double, double>> partials;  // frequency ratio, amplitude
  double vibratoRate = 0;
  double vibratoDepth = 0;  // semitones
  // noise
  Filter filter = Filter::BandPass;
  double q = 1.0;
  // pluck
  std::vector<int> notes;  // scale degrees
  std::vector<int> scale;
  int rootMidi = 69;
  double step = 0.08;
  double brightness = 0.6;
  // drum
  std::string drumKind = "body";
  double pitch = 80;
};

struct EffectRecipe {
  std::string name;
  double length = 0.5;
  double level = 1.0;
  std::uint64_t seed = 1;
  std::vector<EffectLayerRecipe> layers;
};

struct ClipRecipes {
  static constexpr double kMinMusicSeconds = 20.0;
  static constexpr double kMaxMusicSeconds = 180.0;  // a longer loop would only eat memory
  static constexpr double kMaxEffectSeconds = 1.5;

  std::vector<MusicRecipe> music;
  std::vector<EffectRecipe> effects;

  // Reads "music.json" and "effects.json" from the folder; throws RecipeError.
  static ClipRecipes Load(const std::filesystem::path& folder);
  static std::vector<MusicRecipe> ParseMusic(const std::string& jsonText, const std::string& fileName);
  static std::vector<EffectRecipe> ParseEffects(const std::string& jsonText, const std::string& fileName);

  // Semitones of a named pentatonic scale ("in", "yo", "ryukyu", "hirajoshi", "iwato", "kumoi"); empty when unknown.
  static std::vector<int> ScaleByName(const std::string& name);
  // "D4", "C#3", "Bb2" -> MIDI note; -1 when unreadable.
  static int NoteByName(const std::string& name);
};

}  // namespace yorunagi::platform
