/*
 * Checks basic engine parts one at a time, without running a scene: colour tags, colour parsing,
 * command line options, asset paths, the sprite catalogue and the choice of language. Many checks
 * are tables pairing an input with its expected result, and bad input must be refused or kept as
 * text. The catalogue and language tests change state shared by the whole process, such as the
 * assets root and the LANGUAGE variable, so they put it back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/AppOptions.hpp"
#include "platform/core/Locale.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/text/RichText.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::platform {
namespace {

TEST(RichTextTest, ColourTagsNestAndUnknownTagsStayAsText) {
  const Color white = Color::White();
  const Color lime = *Color::Parse("lime");
  const Color hex = *Color::Parse("#ff880080");
  // Closing a colour returns to the one around it, so after both closing tags the "!" is white
  // again.
  const auto lines = RichText::Parse("HP <color=lime>+10 <color=#ff880080>crit</color></color>!\n<b>a</b><x>", white);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (RichText::Line{{"HP ", white}, {"+10 ", lime}, {"crit", hex}, {"!", white}}));
  // The bold tags vanish while the unknown tag stays, and the neighbouring pieces of the same
  // colour join into the single run "a<x>".
  EXPECT_EQ(lines[1], (RichText::Line{{"a<x>", white}}));
  EXPECT_EQ(RichText::Plain("【<color=orange>炎</color>】\n<color=nope>x"), "【炎】\n<color=nope>x");
  // A closing tag without an opening one is dropped, and an opening one may stay open to the end.
  // The line above shows the other case: a colour tag whose colour is unknown is kept as text.
  EXPECT_EQ(RichText::Plain("</color>unbalanced<color=red>"), "unbalanced");
}

// A tag that never closes on its line is text: it never swallows the line break or what follows.
TEST(RichTextTest, UnclosedTagsStayAsTextAndNeverCrossALineBreak) {
  // In the fourth case the opening tag is broken by the line end and stays, while its closing tag
  // has nothing to close and is dropped. In the fifth, the first "<" is plain text and the
  // complete tag right after it is still recognised.
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {"<size=30", "<size=30"},
      {"big <size=30 text", "big <size=30 text"},
      {"a<size=30\nb>c", "a<size=30\nb>c"},
      {"<color=red\n>x</color>", "<color=red\n>x"},
      {"<<size=30>x", "<x"},
      {"<<<<", "<<<<"},
  };
  for (const auto& k : cases) EXPECT_EQ(RichText::Plain(k.text), k.plain) << k.text;
  EXPECT_EQ(RichText::Parse("a<size=30\nb>c", Color::White()).size(), 2u);
}

TEST(ColorTest, ParsesNamesAndHexForms) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Names ignore case. In the three-digit form each digit counts twice, so "f" becomes ff, or 255.
  // Eight digits add the alpha, where 80 is 128. Five digits, digits that are not hex, an empty
  // text and an unknown name give no colour.
  const Case cases[] = {
      {"lime", Color::FromBytes(0, 255, 0)},
      {"Orange", Color::FromBytes(255, 165, 0)},
      {"magenta", Color::FromBytes(255, 0, 255)},
      {"#ff0000", Color::FromBytes(255, 0, 0)},
      {"#00ff0080", Color::FromBytes(0, 255, 0, 128)},
      {"#fff", Color::FromBytes(255, 255, 255)},
      {"#12345", std::nullopt},
      {"#gg0000", std::nullopt},
      {"", std::nullopt},
      {"chartreuse-ish", std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(Color::Parse(k.text), k.expected) << k.text;
}

TEST(AppOptionsTest, ParsesEveryFlagAndRejectsBadValues) {
  // Reused by every parse below, so each refused command line has to write its own message over
  // the one before.
  std::string error;
  const auto options = AppOptions::Parse(
      {"--headless", "--frames", "600", "--screenshot", "/tmp/a.png", "--lang", "ja", "--seed", "42", "--data-dir",
       "/tmp/d", "--backend", "http://h:1", "--autoplay", "--mute", "--demo", "--stats"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless && options->autoplay && options->mute && options->demo && options->stats);
  EXPECT_EQ(options->frames, 600);
  EXPECT_EQ(options->screenshot, "/tmp/a.png");
  EXPECT_EQ(options->lang, "ja");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->backendUrl, "http://h:1");
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is only a part of the full error. A number must be whole, not negative and
  // without trailing characters, and an option that needs a value does not take the next flag for
  // it.
  const Bad bad[] = {{{"--frames"}, "--frames needs a value"},
                     {{"--frames", "ten"}, "whole number"},
                     {{"--frames", "-3"}, "whole number"},
                     {{"--seed", "12x"}, "whole number"},
                     {{"--lang", "fr"}, "ja or en"},
                     {{"--screenshot", "--headless"}, "needs a value"},
                     {{"--fly"}, "unknown option"}};
  for (const Bad& b : bad) {
    EXPECT_FALSE(AppOptions::Parse(b.args, error)) << b.args[0];
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
  EXPECT_TRUE(AppOptions::Parse({"--help"}, error)->help);
}

TEST(ResourcesTest, PathsCannotLeaveTheAssetsFolder) {
  // The form of the path decides, not where it would end up: "./a" would stay inside the folder
  // and is refused as well. Backslashes, drive letters and the empty path are also turned down.
  for (const char* path : {"../secret", "a/../../b", "/etc/passwd", "a\\b", "C:/x", "./a", ""})
    EXPECT_FALSE(Resources::Resolve(path)) << path;
  EXPECT_EQ(*Resources::Resolve("ItemIcons/item007", ".png"), Resources::Root() + "/ItemIcons/item007.png");
  std::string error;
  EXPECT_FALSE(Resources::LoadJson("Scenes/NoSuchScene.json", error));
  EXPECT_EQ(error, "Scenes/NoSuchScene.json: cannot be read");
}

// Points the shared resources at a temporary folder, so that the pictures found are the ones a
// test puts there or describes in a catalogue.
class SpriteCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "Sprites");
    std::filesystem::create_directories(folder_ / "ItemIcons");
    previousRoot_ = Resources::Root();
    Resources::SetRoot(folder_.string());
    // Cleared after the root has changed, so nothing found under the earlier root is kept.
    // TearDown does the same on the way back.
    SpriteCatalog::Shared().Clear();
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot_);
    SpriteCatalog::Shared().Clear();
  }
  // Must be declared before folder_, which is initialised from it.
  test_support::TempFolder temp_{"yorunagi-sprites"};
  const std::filesystem::path folder_ = temp_.Path();
  std::string previousRoot_;
};

TEST_F(SpriteCatalogTest, PngWinsOverRecipesAndPatternsCoverRanges) {
  auto& catalog = SpriteCatalog::Shared();
  std::string error;
  ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"ItemIcons/item007": {"emoji": "🗡️"}},
      "patterns": [{"prefix": "ItemIcons/item", "from": 1, "to": 20, "emoji": "🛡️", "backing": "rounded"}]})",
                                  "Sprites/test.json", error))
      << error;
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(IMG_SavePNG(png, (folder_ / "ItemIcons/item003.png").c_str()), 0);
  SDL_FreeSurface(png);

  // item007 is named on its own and also falls in the pattern's range of 1 to 20; its own entry
  // wins. item003 is in the range too, but its PNG file outranks the pattern. 21 lies past the end
  // and "X" is no number, so neither gives a sprite.
  EXPECT_EQ(catalog.Get("ItemIcons/item007")->recipe().emoji, "🗡️");
  EXPECT_TRUE(catalog.Get("ItemIcons/item003")->IsPng());
  EXPECT_EQ(catalog.Get("ItemIcons/item012")->recipe().backing, SpriteRecipe::Backing::Rounded);
  EXPECT_EQ(catalog.Get("ItemIcons/item021"), nullptr);
  EXPECT_EQ(catalog.Get("ItemIcons/itemX"), nullptr);
  EXPECT_EQ(catalog.Get("../ItemIcons/item003"), nullptr);
}

TEST_F(SpriteCatalogTest, LaterCatalogueFillsMissesAndKeepsThePicturesItLeavesAlone) {
  auto& catalog = SpriteCatalog::Shared();
  std::string error;
  ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"UI/Ok": {"emoji": "⭕"}, "UI/No": {"emoji": "❌"}}})",
                                  "Sprites/first.json", error));
  const auto ok = catalog.Get("UI/Ok");
  const auto no = catalog.Get("UI/No");
  // Asked for before any pattern covers it, so that the later lookup has a remembered miss to
  // overcome.
  EXPECT_EQ(catalog.Get("UI/Gem3"), nullptr);
  ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"UI/No": {"emoji": "🚫"}},
      "patterns": [{"prefix": "UI/Gem", "from": 1, "to": 5, "emoji": "💎"}]})",
                                  "Sprites/second.json", error))
      << error;
  EXPECT_EQ(catalog.Get("UI/Ok"), ok) << "an untouched picture keeps its texture";
  // The replaced entry gives a new sprite, while the pointer fetched earlier still holds the old
  // one with its old recipe.
  EXPECT_EQ(catalog.Get("UI/No")->recipe().emoji, "🚫");
  ASSERT_NE(catalog.Get("UI/Gem3"), nullptr) << "a remembered miss is looked up again";
  EXPECT_EQ(catalog.Get("UI/Gem3")->recipe().emoji, "💎");
  EXPECT_EQ(no->recipe().emoji, "❌") << "a picture in use stays valid";
}

TEST_F(SpriteCatalogTest, BrokenCatalogueNamesFileAndFieldAndKeepsTheGoodOnes) {
  auto& catalog = SpriteCatalog::Shared();
  std::string error;
  ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"UI/Ok": {"emoji": "⭕"}}})", "Sprites/good.json", error));
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"sprites": {"UI/A": {"emoji": 5}}})", "Sprites/bad.json: field \"sprites.UI/A.emoji\": expected a text"},
      {R"({"sprites": {"UI/A": {"emoji": "x", "backing": "hexagon"}}})", "field \"sprites.UI/A.backing\""},
      {R"({"sprites": {"UI/A": {"emoji": "x", "sise": 3}}})", "field \"sprites.UI/A.sise\": unknown field"},
      {R"({"sprites": {"UI/A": {"size": 64}}})", "needs an icon, an emoji or a backing"},
      // A picture source never becomes a path of its own.
      {R"({"sprites": {"UI/A": {"icon": "game-icons:../../etc/passwd"}}})", "field \"sprites.UI/A.icon\""},
      {R"({"sprites": {"UI/A": {"icon": "/tmp/x.svg"}}})", "field \"sprites.UI/A.icon\""},
      {R"({"sprites": {"UI/A": {"icon": "other-set:fox"}}})", "field \"sprites.UI/A.icon\""},
      {R"({"patterns": [{"prefix": "A", "from": 5, "to": 1, "emoji": "x"}]})", "field \"patterns[0].to\""},
      {R"({"patterns": [{"from": 1, "to": 2, "emoji": "x"}]})", "field \"patterns[0].prefix\": missing"},
      {R"([1, 2])", "Sprites/bad.json: expected an object"},
      {R"({"sprites": )", "Sprites/bad.json: not valid JSON"},
  };
  // The expected text is searched for inside the message, so most cases check only the field path
  // or the reason. In patterns[0], for instance, a range from 5 to 1 is blamed on "to".
  for (const Case& k : cases) {
    EXPECT_FALSE(catalog.LoadCatalog(k.json, "Sprites/bad.json", error)) << k.json;
    EXPECT_NE(error.find(k.expected), std::string::npos) << error;
  }
  // A refused catalogue leaves the earlier one in place and adds nothing itself, so "UI/A" from
  // the bad cases stays unknown.
  EXPECT_NE(catalog.Get("UI/Ok"), nullptr);
  EXPECT_EQ(catalog.Get("UI/A"), nullptr);
}

}  // namespace
}  // namespace yorunagi::platform

namespace yorunagi::platform {
namespace {

// The device language follows the system's first preferred language; --lang overrides it.
TEST(LocaleTest, JapaneseOnlyWhenTheSystemPrefersIt) {
  const char* saved = std::getenv("LANGUAGE");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv. Later the
  // pointer is only tested for null, to tell an unset variable from one that had a value.
  const std::string savedLanguage = saved ? saved : "";
  struct Case {
    const char* language;
    const char* expected;
  };
  for (const Case& k : {Case{"ja_JP.UTF-8", "ja"}, Case{"en_US.UTF-8", "en"}, Case{"fr_FR", "en"}, Case{"ja", "ja"}}) {
    ::setenv("LANGUAGE", k.language, 1);
    EXPECT_EQ(Locale::SystemLanguage(), k.expected) << k.language;
  }
  // The loop left the system language at Japanese, so it is the English override below that proves
  // an override beats the system.
  Locale::SetOverride("ja");
  EXPECT_TRUE(Locale::IsJapanese());
  Locale::SetOverride("en");
  EXPECT_EQ(Locale::Language(), "en");
  Locale::SetOverride("");
  if (saved) ::setenv("LANGUAGE", savedLanguage.c_str(), 1);
  else ::unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace yorunagi::platform
