/*
 * Runs tweens, the animator and the typewriter against real widgets on simulated time and checks
 * what ends up in the widgets' own fields. The usual path is to build GameObjects, attach
 * components, start a Sequence through the fixture's Play or call the component directly, then
 * advance time with RunFor and read the result. RunFor calls add up within a test, so each
 * expectation belongs to the total time run so far. The last test reaches the same components
 * through scene text instead of code.
 */
#include <gtest/gtest.h>

#include <string>

#include "MotionFixture.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/motion/TypewriterText.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {
namespace {

using WidgetMotionTest = MotionFixture;

// Append puts a step after the ones before it, and Join starts one together with the step just
// appended. The timeline is therefore 0 to 1 s scramble, 1 to 1.8 s wait, 1.8 to 2.4 s slide and
// fade, and the checks stop at 0.5, 1.8, 2.1 and 2.4 s.
TEST_F(WidgetMotionTest, InfoWindowSlidesAndFadesItsGroupThenHides) {
  // The stage's soul window: scramble over 1 s, wait 0.8 s, slide to x 0 while fading over 0.6 s.
  GameObject* window = GameObject::Create("SoulInfoWindow");
  window->EnsureRectTransform().anchoredPosition = {420.0f, -80.0f};
  auto* group = window->AddComponent<CanvasGroup>();
  GameObject* label = GameObject::Create("Text", window);
  auto* text = label->AddComponent<Text>();
  Sequence s;
  s.Append(Tweens::ScrambleText(*text, "123456", 1.0f))
      .AppendInterval(0.8f)
      .Append(Tweens::MoveAnchoredX(*window, 0.0f, 0.6f))
      .Join(Tweens::Fade(*group, 0.0f, 0.6f))
      .OnComplete([window] { window->SetActive(false); });
  Play(std::move(s));

  RunFor(0.5);
  // The scramble keeps the full length from the start: half of the second has passed, so three of
  // the six characters are final and the other three are filler.
  EXPECT_EQ(text->text.size(), 6u);
  EXPECT_EQ(text->text.substr(0, 3), "123");
  RunFor(1.3);
  EXPECT_EQ(text->text, "123456");
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // At 1.8 s the wait has just ended, so neither joined tween may have moved its value yet.
  EXPECT_FLOAT_EQ(window->rectTransform()->anchoredPosition.x, 420.0f);
  RunFor(0.3);
  // Halfway through the slide only the direction is checked, which keeps the test independent of
  // the easing curve.
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(window->rectTransform()->anchoredPosition.x, 420.0f);
  EXPECT_TRUE(window->activeSelf());
  RunFor(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  // MoveAnchoredX must leave y at -80 while x arrives at exactly 0.
  EXPECT_EQ(window->rectTransform()->anchoredPosition, (Vector2{0.0f, -80.0f}));
  EXPECT_FALSE(window->activeSelf());
}

// Both colours have unequal channels, so a fade that wrote red, green or blue would show up in the
// comparison.
TEST_F(WidgetMotionTest, FadesOfImagesAndTextsTouchOnlyTheAlpha) {
  GameObject* object = GameObject::Create("Illustration");
  auto* image = object->AddComponent<Image>();
  image->color = {0.2f, 0.4f, 0.6f, 0.0f};
  GameObject* caption = GameObject::Create("Caption");
  auto* text = caption->AddComponent<Text>();
  text->color = Color{1.0f, 0.81f, 0.0f, 1.0f};
  Sequence s;
  s.Append(Tweens::Fade(*image, 1.0f, 0.5f)).Join(Tweens::Fade(*text, 0.0f, 0.4f));
  Play(std::move(s));
  // One second outlasts both the 0.5 s and the 0.4 s fade, so the final alphas are read.
  RunFor(1.0);
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(text->color, (Color{1.0f, 0.81f, 0.0f, 0.0f}));
}

// The tween's life follows the widget, not the GameObject that carries it; otherwise it would go
// on writing to a component that is gone.
TEST_F(WidgetMotionTest, AFadeDiesWhenItsWidgetIsRemovedFromAnObjectThatStays) {
  GameObject* object = GameObject::Create("Picture");
  auto* image = object->AddComponent<Image>();
  int completions = 0;
  Sequence s;
  s.Append(Tweens::Fade(*image, 0.0f, 1.0f)).OnComplete([&] { ++completions; });
  Play(std::move(s));
  RunFor(0.3);
  GameObject::Destroy(image);
  // Together with the first 0.3 s this passes the fade's 1 s length, so a fade that had survived
  // would have raised the counter by now.
  RunFor(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(WidgetMotionTest, AnimatorShowsKeyframePicturesAndTintsOnItsSprite) {
  std::string error;
  // The pictures have to be in the shared catalogue before Play, because the first keyframe's
  // sprite is looked up without a frame in between.
  ASSERT_TRUE(SpriteCatalog::Shared().LoadCatalog(
      R"({"sprites": {"Test/ninja_wait": {"emoji": "🥷"}, "Test/ninja_attack": {"emoji": "⚔"}}})", "test catalog",
      error))
      << error;
  const char* set = R"({"states": [
    {"name": "Ninja_Attack", "length": 0.5,
     "keyframes": [{"time": 0, "sprite": "Test/ninja_wait", "tint": [1, 1, 1, 1]},
                   {"time": 0.2, "sprite": "Test/ninja_attack", "tint": [1, 0, 0, 1], "alpha": 0.5},
                   {"time": 0.4, "sprite": "Test/no_such_picture"}]},
    {"name": "Ninja_Still", "length": 1, "keyframes": [{"time": 0, "rotation": 15}]}]})";
  GameObject* body = GameObject::Create("Player");
  auto* renderer = body->AddComponent<SpriteRenderer>();
  auto* animator = body->AddComponent<Animator>();
  animator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(set, "ninja")));
  // Play applies the keyframe at time 0 at once; the sprite is checked below before time moves.
  ASSERT_TRUE(animator->Play("Ninja_Attack"));
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->path(), "Test/ninja_wait");
  RunFor(0.25);
  EXPECT_EQ(renderer->sprite->path(), "Test/ninja_attack");
  // The total is now 0.5 s, past the 0.4 s keyframe. That keyframe names an unknown picture and
  // has no tint or alpha, so sprite and colour both stay as the 0.2 s keyframe set them.
  RunFor(0.25);
  EXPECT_EQ(renderer->sprite->path(), "Test/ninja_attack");  // an unknown picture keeps the last one
  EXPECT_EQ(renderer->color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));

  // A state that animates only the rotation leaves picture and colour as the game set them.
  renderer->color = Color{0.3f, 0.3f, 0.3f, 1.0f};
  ASSERT_TRUE(animator->Play("Ninja_Still"));
  RunFor(0.1);
  EXPECT_EQ(renderer->color, (Color{0.3f, 0.3f, 0.3f, 1.0f}));
  EXPECT_FLOAT_EQ(body->transform().localRotation, 15.0f);
}

TEST_F(WidgetMotionTest, TypewriterWritesIntoTheTextOnItsObject) {
  GameObject* object = GameObject::Create("ShowText");
  auto* text = object->AddComponent<Text>();
  auto* typewriter = object->AddComponent<TypewriterText>();
  int completed = 0;
  typewriter->OnPrintCompleted([&] { ++completed; });
  Frame();
  // The interval is per visible letter and tags take no time: two letters at 0.1 s finish at 0.2
  // s.
  typewriter->TypeText("<color=red>鬼</color>火", 0.1f);
  RunFor(0.1);
  EXPECT_EQ(text->PlainText(), "鬼");
  RunFor(0.1);
  EXPECT_EQ(text->text, "<color=red>鬼</color>火");
  // Completion is reported once, in the same run that shows the last letter.
  EXPECT_EQ(completed, 1);
}

// Centred lines must not slide while they fill: the text measures as the whole text from the first letter.
TEST_F(WidgetMotionTest, TypedTextKeepsTheLayoutOfTheWholeText) {
  GameObject* object = GameObject::Create("ShowText");
  object->EnsureRectTransform().sizeDelta = {320.0f, 200.0f};
  auto* text = object->AddComponent<Text>();
  text->alignment = Text::Alignment::MiddleCenter;
  auto* typewriter = object->AddComponent<TypewriterText>();
  Frame();
  const std::string passage = "The moon rose\nover the <color=red>quiet</color> village";
  typewriter->TypeText(passage, 0.1f);
  // The passage has 36 characters outside its tags, counting the line break, so it needs 3.6 s.
  // This run shows the first one and the 4 s run below shows the rest.
  RunFor(0.1);
  EXPECT_EQ(text->PlainText(), "T");
  const Vector2 early = text->PreferredSize();
  RunFor(4.0);
  // An assertion, because comparing sizes means nothing unless the passage is complete.
  ASSERT_EQ(text->text, passage);
  EXPECT_FLOAT_EQ(text->PreferredSize().x, early.x);
  EXPECT_FLOAT_EQ(text->PreferredSize().y, early.y);
}

TEST_F(WidgetMotionTest, SceneFilesSetUpAnimatorsAndTypewriters) {
  // Both registrations come before the load, since the scene text names its components by type
  // string.
  RegisterEngineComponents();
  RegisterMotionComponents();
  std::string error;
  const char* scene = R"({"objects": [
    {"name": "Player", "components": [{"type": "Animator", "animationSetPath": "BattleAnimations/NoSuch", "speed": 0.5}]},
    {"name": "Story", "components": [{"type": "Text"}, {"type": "TypewriterText"}]}]})";
  // The lambda copies the pointer, and the string literal it points to lives as long as the
  // program, so the builder may outlast this test.
  SceneManager::Instance().RegisterBuilder(
      "MotionScene", [scene](std::string& e) { return SceneFile::BuildFromText(scene, "motion scene", e); });
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("MotionScene")) << SceneManager::Instance().LastError();
  auto* animator = GameObject::Find("Player")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->Speed(), 0.5f);
  EXPECT_EQ(animator->Set(), nullptr);  // the missing set is reported, not fatal
  EXPECT_NE(animator->LastError().find("BattleAnimations/NoSuch"), std::string::npos);
  EXPECT_NE(GameObject::Find("Story")->GetComponent<TypewriterText>(), nullptr);

  // A misspelled key fails the whole build and is named in the error, instead of being skipped and
  // leaving the default speed.
  EXPECT_FALSE(SceneFile::BuildFromText(
      R"({"objects": [{"name": "P", "components": [{"type": "Animator", "sped": 1}]}]})", "typo scene", error));
  EXPECT_NE(error.find("sped"), std::string::npos) << error;
}

}  // namespace
}  // namespace yorunagi::platform
