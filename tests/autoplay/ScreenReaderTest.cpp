/*
 * Loads a small canvas from text and asks ScreenReader which buttons can be tapped, which are
 * enabled or visible, and what numbers the texts hold. ScreenReader is given only names and looks
 * them up in the scene that SceneDriver has loaded, so the load comes first. A name that is not
 * there gets an ordinary answer, false or an empty text, and not an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/ScreenReader.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi {
namespace {

// The bot may only touch what a player could: these are the cases where a button exists but
// a finger would not reach it, and the texts the bot reads numbers from.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "rect": {"anchoredPosition": [-400, 0], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Covered", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [300, 200]}, "components": [{"type": "Image"}]},
    {"name": "OffScreen", "rect": {"anchoredPosition": [2000, 0], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Disabled", "rect": {"anchoredPosition": [400, 200], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Faded", "rect": {"anchoredPosition": [400, -200], "sizeDelta": [200, 100]},
     "components": [{"type": "CanvasGroup", "alpha": 0}], "children": [
      {"name": "FadedButton", "rect": {"sizeDelta": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Level", "rect": {}, "components": [{"type": "Text", "text": "Lv.12"}]},
    {"name": "Hp", "rect": {}, "components": [{"type": "Text", "text": "340 / 500"}]},
    {"name": "Cost", "rect": {}, "components": [{"type": "Text", "text": "SP 5"}]},
    {"name": "Blank", "rect": {}, "components": [{"type": "Text", "text": "no number"}]}]}]})";

// Covered is 100 by 60 in the middle of the canvas, and Cover, a later sibling of 300 by 200 at
// the same spot, lies over all of it. Open at x -400 ends at -350, well left of Cover's edge at
// -150, so it stays free.
TEST(ScreenReaderTest, TapsOnlyWhatAFingerReachesAndReadsNumbersFromTexts) {
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  driver.Frames(1);
  const struct {
    const char* name;
    bool tappable;
  } buttons[] = {{"Open", true},      {"Covered", false},     {"OffScreen", false},
                 {"Disabled", false}, {"FadedButton", false}, {"Missing", false}};
  // Tap must agree with CanTap in each case: it returns false for a button that a finger could not
  // reach.
  for (const auto& b : buttons) {
    EXPECT_EQ(ScreenReader::CanTap(b.name), b.tappable) << b.name;
    EXPECT_EQ(ScreenReader::Tap(b.name), b.tappable) << b.name;
  }
  EXPECT_TRUE(ScreenReader::IsEnabledButton("Covered")) << "enabled, though covered";
  // The button's own object is active; it is the parent's CanvasGroup with alpha 0 that hides it.
  EXPECT_FALSE(ScreenReader::IsVisible("FadedButton"));

  // Text around the digits is skipped, so Lv.12 gives 12 and SP 5 gives 5; without digits the
  // answer is nullopt, not 0.
  EXPECT_EQ(ScreenReader::NumberIn("Level"), 12);
  EXPECT_EQ(ScreenReader::NumberIn("Cost"), 5);
  EXPECT_EQ(ScreenReader::NumberIn("Blank"), std::nullopt);
  EXPECT_EQ(ScreenReader::FractionIn("Hp"), std::make_pair(340, 500));
  // One number alone is no fraction, so the answer is nullopt and not a pair with a made-up second
  // half.
  EXPECT_EQ(ScreenReader::FractionIn("Level"), std::nullopt);
  EXPECT_EQ(ScreenReader::TextOf("Missing"), "");
}

}  // namespace
}  // namespace yorunagi
