/*
 * Checks typed-out text at two levels. TypewriterScript cuts marked-up text into visible
 * characters and gives the text to show after any number of them; TypewriterText prints such a
 * text over the frames and reports through its output, character and completion callbacks. The
 * fixture registers those callbacks, and Type notes the time just before it starts a text, so that
 * completion times count from there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MotionFixture.hpp"
#include "platform/motion/TypewriterText.hpp"

namespace yorunagi::platform {
namespace {

TEST(TypewriterScriptTest, TagsRideWholeOnTheNextCharacter) {
  const TypewriterScript script("夜<color=lime>凪</color>!\n<b>x</b>");
  ASSERT_EQ(script.CharacterCount(), 5u);
  const std::vector<std::string> characters = {"夜", "凪", "!", "\n", "x"};
  for (std::size_t i = 0; i < characters.size(); ++i) EXPECT_EQ(script.Character(i), characters[i]);
  EXPECT_EQ(script.Shown(0), "");
  EXPECT_EQ(script.Shown(1), "夜");
  // The opening tag comes with the character after it, and so does the closing one: the colour
  // stays open here until "!" is shown.
  EXPECT_EQ(script.Shown(2), "夜<color=lime>凪");
  EXPECT_EQ(script.Shown(3), "夜<color=lime>凪</color>!");
  EXPECT_EQ(script.Shown(5), "夜<color=lime>凪</color>!\n<b>x</b>");  // trailing tag with the last one
  EXPECT_EQ(script.Shown(99), script.Shown(5));

  // Things that only look like tags are typed as they stand; broken bytes count once each.
  EXPECT_EQ(TypewriterScript("a<3").CharacterCount(), 3u);
  // An unknown tag is plain text, so all nine of its characters count. Known tags with nothing
  // between them, as in the next check, count none.
  EXPECT_EQ(TypewriterScript("<sparkle>").CharacterCount(), 9u);
  EXPECT_EQ(TypewriterScript("<color=red></color>").CharacterCount(), 0u);
  const TypewriterScript broken("\xE5\xA4z");
  ASSERT_EQ(broken.CharacterCount(), 3u);
  EXPECT_EQ(broken.Character(0), "\xEF\xBF\xBD");
  EXPECT_EQ(broken.Character(2), "z");
}

class TypewriterTest : public MotionFixture {
 protected:
  void SetUp() override {
    MotionFixture::SetUp();
    typewriter = GameObject::Create("StoryText")->AddComponent<TypewriterText>();
    // These callbacks hold a pointer to the fixture. Handlers for printed characters run in the
    // order they were added, so a test's own come after this one.
    typewriter->SetOutput([this](const std::string& shown) { screen = shown; });
    typewriter->OnCharacterPrinted([this](const std::string& c) { printed.push_back(c); });
    // startedAt is set in Type alone. A text started straight through TypeText is measured from
    // the last Type call.
    typewriter->OnPrintCompleted([this] { completedAt.push_back(GameTime::Time() - startedAt); });
    Frame();  // the component starts
  }
  void Type(const std::string& text, float delay) {
    startedAt = GameTime::Time();
    typewriter->TypeText(text, delay);
  }
  TypewriterText* typewriter = nullptr;
  std::string screen;
  std::vector<std::string> printed;
  std::vector<double> completedAt;
  double startedAt = 0.0;
};

TEST_F(TypewriterTest, NCharactersCompleteAfterNTimesTheDelay) {
  const std::string text = "<color=yellow>百鬼</color>夜行\nが始まる";  // 9 characters
  struct Case {
    float step;
  };
  for (const Case c : {Case{1.0f / 60.0f}, Case{0.02f}, Case{0.1f}}) {
    printed.clear();
    completedAt.clear();
    Type(text, 0.1f);
    std::size_t printedBeforeLastFrame = 0;
    while (completedAt.empty() && GameTime::Time() - startedAt < 2.0) {
      // Taken before each frame, so after the loop it holds the count from before the completing
      // frame. A value of 8 shows that the ninth character and the completion came together.
      printedBeforeLastFrame = printed.size();
      Frame(c.step);
    }
    ASSERT_EQ(completedAt.size(), 1u) << c.step;
    EXPECT_GE(completedAt[0], 0.9 - 1e-4) << c.step;           // not early...
    // With a step of 0.02 the range is 0.8999 to 0.9199, so frame 45 passes and frame 46, at 0.92,
    // does not.
    EXPECT_LT(completedAt[0], 0.9 + c.step - 1e-4) << c.step;  // ...and on the frame that reaches 0.9
    EXPECT_EQ(printedBeforeLastFrame, 8u) << c.step;
    EXPECT_EQ(screen, text);
    EXPECT_EQ(printed, (std::vector<std::string>{"百", "鬼", "夜", "行", "\n", "が", "始", "ま", "る"}));
    RunFor(1.0, c.step);
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_FALSE(typewriter->IsTyping());
  }
}

TEST_F(TypewriterTest, ShowsOneMoreCharacterPerDelayWithTagsWhole) {
  Type("a<color=red>bc</color>", 0.1f);
  std::vector<std::string> frames;
  for (int i = 0; i < 4; ++i) {
    Frame(0.1f);
    frames.push_back(screen);
  }
  // The first character waits for a full delay too. The closing tag has no character after it, so
  // it comes with "c", and the fourth frame changes nothing.
  EXPECT_EQ(frames,
            (std::vector<std::string>{"a", "a<color=red>b", "a<color=red>bc</color>", "a<color=red>bc</color>"}));
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TypewriterTest, EmptyTextCompletesAtOnceAndRetypingRestarts) {
  Type("", 0.1f);
  Frame();
  EXPECT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(completedAt[0], 1.0 / 60.0, 1e-6);

  Type("長い文章です", 0.1f);
  RunFor(0.25);
  Type("次", 0.1f);  // a new passage before the first finished
  RunFor(0.5);
  EXPECT_EQ(screen, "次");
  EXPECT_EQ(completedAt.size(), 2u);  // the cut-off passage never completes
  // 0.25 s at 0.1 s per character prints two. The rest of that passage is dropped, so "次" follows
  // directly.
  EXPECT_EQ(printed, (std::vector<std::string>{"長", "い", "次"}));
}

TEST_F(TypewriterTest, AHandlerMayStartTheNextTextWhilePrinting) {
  int second = 0;
  typewriter->OnCharacterPrinted([&](const std::string& c) {
    if (c == "c") typewriter->TypeText("z", 0.1f);  // a shorter text from inside the event
  });
  typewriter->OnCharacterPrinted([&](const std::string&) { ++second; });
  // With no delay all six characters are due in one frame, so the handler restarts the typewriter
  // in the middle of that frame's delivery.
  Type("abcdef", 0.0f);
  Frame();
  EXPECT_EQ(printed, (std::vector<std::string>{"a", "b", "c"}));
  // For "c" the restarting handler runs before the counting one, which is then no longer called:
  // it saw "a" and "b".
  EXPECT_EQ(second, 2);  // the restart ends the old text's delivery at once
  RunFor(0.1);
  EXPECT_EQ(screen, "z");
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TypewriterTest, ZeroOrBrokenDelayTypesEverythingInOneFrame) {
  // NaN compares false with everything, so a check for delay <= 0 alone would not catch it.
  for (float delay : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    printed.clear();
    Type("abc", delay);
    Frame();
    EXPECT_EQ(screen, "abc") << delay;
    EXPECT_EQ(printed.size(), 3u) << delay;
  }
}

}  // namespace
}  // namespace yorunagi::platform
