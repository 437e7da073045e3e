/*
 * Feeds broken recipe text to the parser and checks the words of the error it throws, then checks
 * note names and how a clip library behaves on an unusable folder. In the first test each table
 * row goes through a wrapper and ErrorOf, which turns the thrown error into a string that is
 * searched for the row's expected words. The last test writes real files, because there the
 * failure has to surface through LoadError instead of an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/ClipRecipes.hpp"
#include "support/TempFolder.hpp"

using yorunagi::platform::ClipLibrary;
using yorunagi::platform::ClipRecipes;
using yorunagi::platform::RecipeError;

namespace {

// Left open after a comma, so a case appends its own fields and the closing brackets. A case that
// appends "bars" or "tempo" repeats a key already here and relies on the later value winning. The
// first 12 characters open the list, so substr(12) yields just the track object, ready to be
// placed twice in one list.
const std::string kTrackHead = R"({"tracks": [{"name": "home", "scale": "yo", "tempo": 60, "bars": 6, )";

// An empty result means the text was accepted. Only RecipeError is caught; another exception type
// escapes and fails the test.
std::string ErrorOf(void (*parse)(const std::string&), const std::string& text) {
  try {
    parse(text);
  } catch (const RecipeError& error) {
    return error.what();
  }
  return "";
}

// The wrappers drop the parsed result and fix the file name, giving both parsers the one signature
// the table's function pointer needs.
void ParseMusic(const std::string& text) { ClipRecipes::ParseMusic(text, "music.json"); }
void ParseEffects(const std::string& text) { ClipRecipes::ParseEffects(text, "effects.json"); }

struct BrokenRecipe {
  const char* label;
  void (*parse)(const std::string&);
  std::string text;
  std::vector<std::string> mustMention;
};

}  // namespace

// A broken recipe names its file, the clip and the field, so it can be mended without a debugger.
TEST(ClipRecipes, BrokenRecipesNameTheFileTheClipAndTheField) {
  // The loop that is too long has 128 bars of 8 beats at 30 beats a minute: 1024 beats of 2 s, or
  // 2048 s against a limit of 180 s.
  const std::vector<BrokenRecipe> cases{
      {"not JSON", ParseMusic, "{", {"music.json", "not valid JSON"}},
      {"number beyond a double",
       ParseMusic,
       kTrackHead + R"("reverb": 72e999, "voices": [{"type": "pad"}]}]})",
       {"music.json", "not valid JSON"}},
      {"effect number beyond a double",
       ParseEffects,
       R"({"effects": [{"name": "tap1", "length": -1e400}]})",
       {"effects.json", "not valid JSON"}},
      {"no list", ParseMusic, "{}", {"music.json", "'tracks'"}},
      {"unknown scale",
       ParseMusic,
       R"({"tracks": [{"name": "home", "scale": "major", "voices": [{"type": "pad"}]}]})",
       {"'home'", "'scale'", "major"}},
      {"loop too short",
       ParseMusic,
       kTrackHead + R"("bars": 2, "voices": [{"type": "pad"}]}]})",
       {"'home'", "'bars'", "less than 20 s"}},
      {"loop too long",
       ParseMusic,
       R"({"tracks": [{"name": "home", "scale": "yo", "tempo": 30, "beatsPerBar": 8, "bars": 128, "voices": [{"type": "pad"}]}]})",
       {"'home'", "'bars'", "more than 180 s"}},
      {"unknown voice",
       ParseMusic,
       kTrackHead + R"("voices": [{"type": "harp", "rhythm": "x"}]}]})",
       {"'home'", "voice 1", "'type'", "harp"}},
      {"voice without rhythm",
       ParseMusic,
       kTrackHead + R"("voices": [{"type": "pluck"}]}]})",
       {"voice 1", "'rhythm'", "missing"}},
      {"tempo not a number",
       ParseMusic,
       kTrackHead + R"("tempo": "fast", "voices": [{"type": "pad"}]}]})",
       {"'tempo'", "number"}},
      {"same name twice",
       ParseMusic,
       R"({"tracks": [)" + kTrackHead.substr(12) + R"("voices": [{"type": "pad"}]}, )" + kTrackHead.substr(12) +
           R"("voices": [{"type": "pad"}]}]})",
       {"'home'", "used twice"}},
      {"effect too long",
       ParseEffects,
       R"({"effects": [{"name": "tap1", "length": 2.0, "layers": [{"type": "tone"}]}]})",
       {"effects.json", "'tap1'", "'length'"}},
      {"pluck without notes",
       ParseEffects,
       R"({"effects": [{"name": "lvup", "layers": [{"type": "pluck", "scale": "yo"}]}]})",
       {"'lvup'", "layer 1", "'notes'"}},
      {"bad partials",
       ParseEffects,
       R"({"effects": [{"name": "ice1", "layers": [{"type": "tone", "partials": [[0, 1]]}]}]})",
       {"'ice1'", "'partials'"}},
  };
  for (const auto& broken : cases) {
    const std::string message = ErrorOf(broken.parse, broken.text);
    ASSERT_FALSE(message.empty()) << broken.label << " was accepted";
    for (const auto& word : broken.mustMention) {
      EXPECT_NE(message.find(word), std::string::npos) << broken.label << ": '" << message << "' lacks " << word;
    }
  }
}

TEST(ClipRecipes, NoteNamesReadAsMidiNumbers) {
  // A name reads as 12 * (octave + 1) plus its semitones above C: C#3 is 48 + 1 = 49 and Bb2 is 36
  // + 10 = 46. A name with an unknown letter, no octave or a two-digit octave gives -1.
  const std::vector<std::pair<std::string, int>> cases{{"A4", 69}, {"C4", 60}, {"C#3", 49}, {"Bb2", 46}, {"D4", 62},
                                                       {"H4", -1}, {"A", -1},  {"A44", -1}, {"", -1}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(ClipRecipes::NoteByName(name), midi) << name;
}

// Missing or broken recipe files leave the game silent, never crashed.
TEST(ClipRecipes, UnusableRecipeFolderGivesNoClipsAndSaysWhy) {
  const yorunagi::test_support::TempFolder temp("yorunagi-broken-recipes");
  const auto& folder = temp.Path();
  std::ofstream(folder / "music.json") << R"({"tracks": [)";
  // This file is well formed, so the reported error has to come from music.json.
  std::ofstream(folder / "effects.json") << R"({"effects": []})";
  ClipLibrary broken(folder);
  EXPECT_EQ(broken.Find("home"), nullptr);
  EXPECT_TRUE(broken.MusicNames().empty());
  EXPECT_NE(broken.LoadError().find("music.json"), std::string::npos);

  ClipLibrary missing(folder / "nowhere");
  EXPECT_EQ(missing.Find("tap1"), nullptr);
  EXPECT_NE(missing.LoadError().find("cannot be read"), std::string::npos);
}
