/*
 * Turns the JSON texts for music loops and sound effects into checked recipe structs. A text
 * passes through ReadList, which parses it, walks one named list and hands each entry to ReadTrack
 * or ReadEffect, and these read their nested voices or layers the same way. Fields are read
 * through FieldReader, which fills in defaults, enforces limits and throws RecipeError with the
 * path to the bad field, so the first mistake ends the load. ClipSynth indexes and divides by
 * these values without checking them again, so loosening a limit here can break rendering there.
 */
#include "platform/audio/ClipRecipes.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/resources/Resources.hpp"

namespace yorunagi::platform {
namespace {

using nlohmann::json;

// Reads fields of one JSON object, naming the place in every error.
class FieldReader {
 public:
  // Keeps a reference to the object, so the parsed document must outlive the reader. The place is
  // stored before the check, which lets Fail use it here.
  FieldReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail("", "must be an object");
  }

  // An empty field name blames the object as a whole. For voice 2 of a track the text reads like
  // "music.json: 'dusk': voice 2: field 'pan': must be a number". Being noreturn, it lets callers
  // use a value right after its check.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw RecipeError(where_ + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem);
  }

  // A key holding JSON null counts as present, so it fails the type checks instead of getting the
  // default.
  bool Has(const std::string& field) const { return object_.contains(field); }

  std::string String(const std::string& field) const {
    const auto* value = Find(field);
    if (!value) Fail(field, "is missing");
    // The type is tested first because get<std::string> on another type would throw the library's
    // own exception, without the place.
    if (!value->is_string() || value->get<std::string>().empty()) Fail(field, "must be a non-empty text");
    return value->get<std::string>();
  }

  // The fallback is returned unchecked and may be empty, while a text written in the file must not
  // be.
  std::string String(const std::string& field, const std::string& fallback) const {
    return Has(field) ? String(field) : fallback;
  }

  double Number(const std::string& field, double fallback, double low, double high) const {
    const auto* value = Find(field);
    if (!value) return fallback;
    if (!value->is_number()) Fail(field, "must be a number");
    const double number = value->get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, would be
    // refused too.
    if (!(number >= low && number <= high)) {
      // A stream prints 0.05 as written, where std::to_string would give 0.050000.
      std::ostringstream range;
      range << "must be between " << low << " and " << high;
      Fail(field, range.str());
    }
    return number;
  }

  // The range is tested on the double before the cast, so 5000000000 is refused rather than
  // narrowed. A value written as 3.0 is refused as well, because the parser stores it as a float.
  int Integer(const std::string& field, int fallback, int low, int high) const {
    const auto* value = Find(field);
    if (value && !value->is_number_integer()) Fail(field, "must be a whole number");
    return static_cast<int>(Number(field, fallback, low, high));
  }

  bool Boolean(const std::string& field, bool fallback) const {
    const auto* value = Find(field);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(field, "must be true or false");
    return value->get<bool>();
  }

  // An empty list is an error, not a way to ask for the default, so a list from the file has at
  // least one entry. The fallback itself is returned unchecked.
  std::vector<int> Integers(const std::string& field, std::vector<int> fallback, int low, int high) const {
    const auto* value = Find(field);
    if (!value) return fallback;
    if (!value->is_array() || value->empty()) Fail(field, "must be a non-empty list of whole numbers");
    std::vector<int> out;
    for (const auto& item : *value) {
      if (!item.is_number_integer() || item.get<int>() < low || item.get<int>() > high) {
        Fail(field, "must hold whole numbers between " + std::to_string(low) + " and " + std::to_string(high));
      }
      out.push_back(item.get<int>());
    }
    return out;
  }

  // A text or a list of texts.
  std::vector<std::string> Strings(const std::string& field) const {
    const auto* value = Find(field);
    if (!value) Fail(field, "is missing");
    std::vector<std::string> out;
    // A lone text becomes a list of one, so callers handle a single form.
    if (value->is_string()) out.push_back(value->get<std::string>());
    if (value->is_array()) {
      for (const auto& item : *value) {
        if (!item.is_string()) Fail(field, "must hold texts");
        out.push_back(item.get<std::string>());
      }
    }
    // Numbers, objects and null also end here, since neither branch above added anything.
    if (out.empty()) Fail(field, "must be a text or a non-empty list of texts");
    // RhythmEvents divides the bar by the length of each text, so an empty one must not get
    // through.
    for (const auto& text : out) {
      if (text.empty()) Fail(field, "must not hold an empty text");
    }
    return out;
  }

  // The result points into the parsed document and is valid only as long as that is.
  const json& Array(const std::string& field) const {
    const auto* value = Find(field);
    if (!value || !value->is_array() || value->empty()) Fail(field, "must be a non-empty list");
    return *value;
  }

  // Maps a text to an enum value. A missing field gives the fallback silently, so callers that
  // require the field must test Has themselves.
  template <typename Enum>
  Enum Choice(const std::string& field, Enum fallback, const std::map<std::string, Enum>& choices) const {
    if (!Has(field)) return fallback;
    const std::string text = String(field);
    const auto found = choices.find(text);
    if (found == choices.end()) {
      std::string known;
      // The map is sorted, so the message lists the names alphabetically, as in "arpeggio, bass,
      // melody".
      for (const auto& [name, _] : choices) known += (known.empty() ? "" : ", ") + name;
      Fail(field, "'" + text + "' is not one of " + known);
    }
    return found->second;
  }

  // Lets callers extend the place when they build a reader for a nested object.
  const std::string& Where() const { return where_; }

 private:
  // Null means the key is absent; a key holding JSON null gives a pointer to that null value.
  const json* Find(const std::string& field) const {
    const auto it = object_.find(field);
    return it == object_.end() ? nullptr : &*it;
  }

  const json& object_;
  std::string where_;
};

// Library exceptions become RecipeError, so a malformed file and a bad field reach the caller as
// the same type.
json ParseDocument(const std::string& text, const std::string& fileName) {
  try {
    return json::parse(text);
  } catch (const json::exception& error) {  // parse errors, and numbers too large for a double
    throw RecipeError(fileName + ": not valid JSON: " + error.what());
  }
}

// There is no default scale: both a missing and an unknown name are errors. A returned scale has
// five entries, which DegreeToMidi depends on.
std::vector<int> ReadScale(const FieldReader& reader) {
  const std::string name = reader.String("scale");
  auto scale = ClipRecipes::ScaleByName(name);
  if (scale.empty()) reader.Fail("scale", "'" + name + "' is not a known pentatonic scale");
  return scale;
}

int ReadRoot(const FieldReader& reader, const std::string& fallback) {
  const std::string text = reader.String("root", fallback);
  const int midi = ClipRecipes::NoteByName(text);
  // An unreadable name comes back as -1 and so falls below the lower bound, which lets one test
  // cover both cases. C1 is 24 and C7 is 96; B0, at 23, is refused.
  if (midi < 24 || midi > 96) reader.Fail("root", "'" + text + "' is not a note between C1 and C7");
  return midi;
}

// Each field is read with the struct's own initial value as its fallback, so the defaults live in
// MusicVoiceRecipe.
MusicVoiceRecipe ReadVoice(const FieldReader& reader) {
  MusicVoiceRecipe voice;
  voice.type = reader.Choice<MusicVoiceRecipe::Type>("type", voice.type,
                                                     {{"pluck", MusicVoiceRecipe::Type::Pluck},
                                                      {"drum", MusicVoiceRecipe::Type::Drum},
                                                      {"pad", MusicVoiceRecipe::Type::Pad},
                                                      {"flute", MusicVoiceRecipe::Type::Flute}});
  // Choice would have quietly kept Pluck for a missing type, so this test makes the field
  // mandatory.
  if (!reader.Has("type")) reader.Fail("type", "is missing");
  voice.mode = reader.Choice<MusicVoiceRecipe::Mode>("mode", voice.mode,
                                                     {{"melody", MusicVoiceRecipe::Mode::Melody},
                                                      {"arpeggio", MusicVoiceRecipe::Mode::Arpeggio},
                                                      {"bass", MusicVoiceRecipe::Mode::Bass}});
  // Pads hold whole chords and have no rhythm; the other types must give at least one pattern.
  if (voice.type != MusicVoiceRecipe::Type::Pad) voice.rhythm = reader.Strings("rhythm");
  voice.octave = reader.Integer("octave", voice.octave, -3, 3);
  const auto range = reader.Integers("range", {voice.rangeLow, voice.rangeHigh}, -10, 15);
  // The size is tested before the two entries are compared. Equal ends are allowed and pin the
  // melody to one degree.
  if (range.size() != 2 || range[0] > range[1]) reader.Fail("range", "must be [lowest, highest]");
  voice.rangeLow = range[0];
  voice.rangeHigh = range[1];
  // The lower limit of 1 matters because AssignMelody divides by motifBars.
  voice.motifBars = reader.Integer("motifBars", voice.motifBars, 1, 16);
  voice.variation = reader.Number("variation", voice.variation, 0, 1);
  voice.gain = static_cast<float>(reader.Number("gain", voice.gain, 0, 2));
  voice.pan = reader.Number("pan", voice.pan, -1, 1);
  voice.decay = reader.Number("decay", voice.decay, 0.05, 4);
  voice.brightness = reader.Number("brightness", voice.brightness, 0, 1);
  voice.attack = reader.Number("attack", voice.attack, 0, 4);
  voice.release = reader.Number("release", voice.release, 0.01, 3);
  voice.pitch = reader.Number("pitch", voice.pitch, 30, 400);
  voice.followChords = reader.Boolean("followChords", voice.followChords);
  // Cannot end up empty, which RenderPad and AssignArpeggio need when they divide by or index into
  // it.
  voice.voicing = reader.Integers("voicing", voice.voicing, 0, 10);
  // The upper limit fits an int and the lower one keeps the cast to unsigned from wrapping.
  voice.seed = static_cast<std::uint64_t>(reader.Integer("seed", 1, 0, 1 << 30));
  return voice;
}

MusicRecipe ReadTrack(const FieldReader& reader) {
  MusicRecipe track;
  track.name = reader.String("name");
  track.mood = reader.String("mood", "");
  track.scale = ReadScale(reader);
  track.rootMidi = ReadRoot(reader, "D4");
  // A tempo of at least 30 also keeps BarSeconds from dividing by zero.
  track.tempo = reader.Number("tempo", track.tempo, 30, 300);
  track.beatsPerBar = reader.Integer("beatsPerBar", track.beatsPerBar, 2, 8);
  track.bars = reader.Integer("bars", track.bars, 1, 128);
  track.reverb = reader.Number("reverb", track.reverb, 0, 1);
  track.chords = reader.Integers("chords", track.chords, -5, 10);
  // Needs tempo, beatsPerBar and bars, so it must follow all three. With the defaults a bar is 4 *
  // 60 / 90 = 2.67 s: 8 bars last 21.3 s and pass, 7 bars last 18.7 s and fail. The limits are
  // spelled out in both messages, so change them together with the constants.
  if (track.LoopSeconds() < ClipRecipes::kMinMusicSeconds) {
    reader.Fail("bars", "the loop lasts " + std::to_string(track.LoopSeconds()) + " s, less than 20 s");
  }
  if (track.LoopSeconds() > ClipRecipes::kMaxMusicSeconds) {
    reader.Fail("bars", "the loop lasts " + std::to_string(track.LoopSeconds()) + " s, more than 180 s");
  }
  const auto& voices = reader.Array("voices");
  for (std::size_t i = 0; i < voices.size(); ++i) {
    // Places count from 1, so voices[0] is reported as "voice 1".
    track.voices.push_back(ReadVoice(FieldReader(voices[i], reader.Where() + ": voice " + std::to_string(i + 1))));
  }
  return track;
}

// Most fields are read whatever the layer's type, so a bad drum kind fails even in a tone layer.
// The notes, scale and root are read for plucks alone.
EffectLayerRecipe ReadLayer(const FieldReader& reader) {
  using Layer = EffectLayerRecipe;
  Layer layer;
  if (!reader.Has("type")) reader.Fail("type", "is missing");
  layer.type = reader.Choice<Layer::Type>("type", layer.type,
                                          {{"tone", Layer::Type::Tone},
                                           {"noise", Layer::Type::Noise},
                                           {"pluck", Layer::Type::Pluck},
                                           {"drum", Layer::Type::Drum}});
  layer.start = reader.Number("start", layer.start, 0, ClipRecipes::kMaxEffectSeconds);
  layer.attack = reader.Number("attack", layer.attack, 0, 1.5);
  layer.decay = reader.Number("decay", layer.decay, 0.01, 3);
  layer.gain = static_cast<float>(reader.Number("gain", layer.gain, 0, 2));
  layer.pan = reader.Number("pan", layer.pan, -1, 1);
  // Falls back to the pan just read, not to the struct's value, so it must come after it. A layer
  // with pan -0.5 and no panTo stays put.
  layer.panTo = reader.Number("panTo", layer.pan, -1, 1);
  layer.wave = reader.Choice<Layer::Wave>("wave", layer.wave,
                                          {{"sine", Layer::Wave::Sine},
                                           {"triangle", Layer::Wave::Triangle},
                                           {"square", Layer::Wave::Square},
                                           {"saw", Layer::Wave::Saw}});
  layer.from = reader.Number("from", layer.from, 20, 20000);
  // Without "to" the frequency stays at "from". The lower limit of 20 keeps the ratio to / from in
  // Glide finite and positive.
  layer.to = reader.Number("to", layer.from, 20, 20000);
  layer.sweep = reader.Number("sweep", layer.sweep, 0, 3);
  if (reader.Has("partials")) {
    for (const auto& pair : reader.Array("partials")) {
      // The shape is tested before pair[0] and pair[1] are touched. Amplitudes may be zero or
      // negative; RenderTone allows for both.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
          pair[0].get<double>() <= 0) {
        reader.Fail("partials", "must be a list of [ratio, amplitude] pairs with a positive ratio");
      }
      layer.partials.emplace_back(pair[0].get<double>(), pair[1].get<double>());
    }
  }
  layer.vibratoRate = reader.Number("vibratoRate", layer.vibratoRate, 0, 40);
  layer.vibratoDepth = reader.Number("vibratoDepth", layer.vibratoDepth, 0, 12);
  layer.filter = reader.Choice<Layer::Filter>("filter", layer.filter,
                                              {{"lowpass", Layer::Filter::LowPass},
                                               {"bandpass", Layer::Filter::BandPass},
                                               {"highpass", Layer::Filter::HighPass}});
  layer.q = reader.Number("q", layer.q, 0.1, 30);
  if (layer.type == Layer::Type::Pluck) {
    layer.notes = reader.Integers("notes", {}, -10, 20);
    // The empty fallback can only mean that the field was absent, as Integers refuses an empty
    // list.
    if (layer.notes.empty()) reader.Fail("notes", "is missing");
    layer.scale = ReadScale(reader);
    layer.rootMidi = ReadRoot(reader, "A4");
  }
  layer.step = reader.Number("step", layer.step, 0, 1);
  layer.brightness = reader.Number("brightness", layer.brightness, 0, 1);
  layer.drumKind = reader.String("kind", layer.drumKind);
  if (layer.drumKind != "body" && layer.drumKind != "rim" && layer.drumKind != "small") {
    reader.Fail("kind", "must be body, rim or small");
  }
  layer.pitch = reader.Number("pitch", layer.pitch, 30, 400);
  return layer;
}

EffectRecipe ReadEffect(const FieldReader& reader) {
  EffectRecipe effect;
  effect.name = reader.String("name");
  // The upper limit is 1.49 s, just under kMaxEffectSeconds.
  effect.length = reader.Number("length", effect.length, 0.05, ClipRecipes::kMaxEffectSeconds - 0.01);
  effect.level = reader.Number("level", effect.level, 0.05, 1);
  effect.seed = static_cast<std::uint64_t>(reader.Integer("seed", 1, 0, 1 << 30));
  const auto& layers = reader.Array("layers");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    effect.layers.push_back(ReadLayer(FieldReader(layers[i], reader.Where() + ": layer " + std::to_string(i + 1))));
  }
  return effect;
}

// How errors name a recipe: by its name when it has one, else by its place in the list.
std::string RecipePlace(const std::string& fileName, const std::string& listField, std::size_t index,
                        const json& entry) {
  // The entry has not been checked yet, so each test guards the next: the const operator[] needs
  // an object that has the key.
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
    return fileName + ": '" + entry["name"].get<std::string>() + "'";
  return fileName + ": " + listField + " " + std::to_string(index + 1);
}

// Shared by both files: readOne turns one entry into a Recipe, which must have a name. The
// document dies with this function, so recipes must copy what they keep.
template <typename Recipe, typename ReadOne>
std::vector<Recipe> ReadList(const std::string& text, const std::string& fileName, const std::string& listField,
                             ReadOne readOne) {
  const json document = ParseDocument(text, fileName);
  const FieldReader root(document, fileName);
  std::vector<Recipe> out;
  std::set<std::string> names;
  const auto& list = root.Array(listField);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = RecipePlace(fileName, listField, i, list[i]);
    Recipe recipe = readOne(FieldReader(list[i], where));
    // Checked after the entry is read, because only then is its name known to be a proper text.
    if (!names.insert(recipe.name).second) throw RecipeError(where + ": the name is used twice");
    out.push_back(std::move(recipe));
  }
  return out;
}

// Turns a failed read into a RecipeError that gives the full path, while parse errors carry just
// the file name.
std::string ReadFile(const std::filesystem::path& path) {
  auto text = Resources::ReadFile(path.string());
  if (!text) throw RecipeError(path.string() + ": cannot be read");
  return std::move(*text);
}

}  // namespace

// The file name serves only for error messages; nothing is opened here.
std::vector<MusicRecipe> ClipRecipes::ParseMusic(const std::string& jsonText, const std::string& fileName) {
  return ReadList<MusicRecipe>(jsonText, fileName, "tracks", ReadTrack);
}

std::vector<EffectRecipe> ClipRecipes::ParseEffects(const std::string& jsonText, const std::string& fileName) {
  return ReadList<EffectRecipe>(jsonText, fileName, "effects", ReadEffect);
}

ClipRecipes ClipRecipes::Load(const std::filesystem::path& folder) {
  ClipRecipes recipes;
  recipes.music = ParseMusic(ReadFile(folder / "music.json"), "music.json");
  recipes.effects = ParseEffects(ReadFile(folder / "effects.json"), "effects.json");
  // ReadList finds repeats within one file, so names shared between the two files are caught here.
  for (const auto& track : recipes.music) {
    for (const auto& effect : recipes.effects) {
      if (effect.name == track.name) throw RecipeError("effects.json: '" + effect.name + "': also a music name");
    }
  }
  return recipes;
}

std::vector<int> ClipRecipes::ScaleByName(const std::string& name) {
  // Every row has five rising semitones that start at 0 and stay below 12. ClipSynth counts five
  // degrees to the octave, so a row of another length would break its indexing.
  static const std::map<std::string, std::vector<int>> kScales{
      {"in", {0, 1, 5, 7, 8}},      {"miyakobushi", {0, 1, 5, 7, 8}}, {"yo", {0, 2, 5, 7, 9}},
      {"ryukyu", {0, 4, 5, 7, 11}}, {"hirajoshi", {0, 2, 3, 7, 8}},   {"iwato", {0, 1, 5, 6, 10}},
      {"kumoi", {0, 2, 3, 7, 9}},
  };
  const auto found = kScales.find(name);
  return found == kScales.end() ? std::vector<int>{} : found->second;
}

// Letters are upper case and a flat is a lower-case 'b', so "Bb2" is not ambiguous. It gives 11 -
// 1 = 10, then (2 + 1) * 12 + 10 = 46.
int ClipRecipes::NoteByName(const std::string& name) {
  static const std::map<char, int> kLetters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.size() < 2) return -1;
  const auto letter = kLetters.find(name[0]);
  if (letter == kLetters.end()) return -1;
  std::size_t index = 1;
  int semitone = letter->second;
  if (name[index] == '#') semitone += 1, ++index;
  else if (name[index] == 'b') semitone -= 1, ++index;
  // Exactly one character must be left, the octave digit. The length test comes first, so "C#"
  // returns before a digit is looked for.
  if (index + 1 != name.size() || name[index] < '0' || name[index] > '8') return -1;
  return (name[index] - '0' + 1) * 12 + semitone;
}

}  // namespace yorunagi::platform
