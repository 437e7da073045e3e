/*
 * Plays tweens on real game objects, frame by frame through MotionFixture, and reads positions,
 * scales and alphas between runs. The Tweens functions build a tween for an object, a Sequence
 * arranges them, and Play takes the sequence over and returns a handle. Once playing, a sequence
 * ends by completing, by Kill or KillAll, or by the destruction of its target or owner, and only
 * the first of these calls OnComplete. Play with one argument is the fixture's own; Tweens::Play
 * names the owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotionFixture.hpp"

namespace yorunagi::platform {
namespace {

// A stand-in for a widget with an alpha.
class Faded : public ComponentOf<Faded> {
 public:
  float alpha = 1.0f;
};

// Both lambdas look the component up on each call and use the result unchecked, so the object must
// carry a Faded for as long as the tween runs. No ease is set here, so a test that expects an
// exact middle value has to choose one.
Tween FadeOf(GameObject& object, float to, float duration) {
  return Tweens::Float(
      object, [](GameObject& o) { return o.GetComponent<Faded>()->alpha; },
      [](GameObject& o, float a) { o.GetComponent<Faded>()->alpha = a; }, to, duration);
}

using TweensTest = MotionFixture;

TEST_F(TweensTest, CriticalDamageNumberJumpsGrowsThenFadesOnTime) {
  GameObject* number = GameObject::Create("DamageText");
  number->EnsureRectTransform().anchoredPosition = {100.0f, 20.0f};
  auto* fade = number->AddComponent<Faded>();
  std::vector<std::string> events;
  double startedAt = GameTime::Time();
  Sequence s;
  // The jump takes 0 to 0.5 s, the joined scaling 0 to 0.4 s, and the fade 0.5 to 0.9 s. The runs
  // below stop at 0.25, 0.5, 0.7 and 0.9 s.
  s.Append(Tweens::JumpAnchored(*number, {130.0f, 20.0f}, 50.0f, 1, 0.5f))
      .Join(Tweens::Scale(*number, {1.25f, 1.25f, 1.0f}, 0.4f))
      .Append(FadeOf(*number, 0.0f, 0.4f))
      .OnComplete([&] { events.push_back("done@" + std::to_string(GameTime::Time() - startedAt)); });
  Play(std::move(s));

  RunFor(0.25);
  const Vector2 top = number->rectTransform()->anchoredPosition;
  EXPECT_NEAR(top.x, 115.0f, 1.0f);
  // The start height of 20 plus the full hop of 50. One unit of slack allows for a frame that does
  // not fall exactly on the middle.
  EXPECT_NEAR(top.y, 70.0f, 1.0f);  // the jump's peak, halfway
  EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
  RunFor(0.25);
  EXPECT_EQ(number->rectTransform()->anchoredPosition, (Vector2{130.0f, 20.0f}));
  EXPECT_FLOAT_EQ(number->transform().localScale.x, 1.25f);
  EXPECT_FLOAT_EQ(fade->alpha, 1.0f);  // the fade waits for the jump
  RunFor(0.2);
  EXPECT_GT(fade->alpha, 0.0f);
  EXPECT_LT(fade->alpha, 1.0f);
  EXPECT_TRUE(events.empty());
  RunFor(0.2);
  EXPECT_FLOAT_EQ(fade->alpha, 0.0f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  RunFor(1.0);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweensTest, IntervalsCallbacksAndCompletionFallOnTheirFrames) {
  auto* owner = GameObject::Create("Window")->AddComponent<Owner>();
  std::vector<std::pair<std::string, double>> at;
  const double start = GameTime::Time();
  // The returned callback holds at by reference, so the vector must outlive the sequence; the name
  // and the start time are copied.
  auto mark = [&](std::string name) { return [&at, name, start] { at.push_back({name, GameTime::Time() - start}); }; };
  Sequence s;
  s.AppendInterval(1.2f).AppendCallback(mark("slide")).Append(Tweens::MoveAnchoredX(owner->gameObject(), 0.0f, 0.6f));
  s.OnComplete(mark("hide"));
  owner->gameObject().EnsureRectTransform().anchoredPosition = {300.0f, 40.0f};
  Tweens::Play(std::move(s), *owner);
  RunFor(3.0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0].first, "slide");
  // 1.2 s is frame 72 and 1.8 s is frame 108. Half a frame of tolerance rejects the frames on
  // either side.
  EXPECT_NEAR(at[0].second, 1.2, 0.5 / 60.0);
  EXPECT_NEAR(at[1].second, 1.8, 0.5 / 60.0);
  EXPECT_EQ(owner->gameObject().rectTransform()->anchoredPosition, (Vector2{0.0f, 40.0f}));  // y untouched
}

TEST_F(TweensTest, ASequenceDiesWithItsTargetOrOwnerAndNeverCompletes) {
  struct Case {
    const char* what;
    bool destroyOwner;
  };
  for (const Case c : {Case{"target", false}, Case{"owner", true}}) {
    test_support::ResetGlobals();
    GameObject* target = GameObject::Create("Picture");
    target->AddComponent<Faded>();
    auto* owner = GameObject::Create("Controller")->AddComponent<Owner>();
    int completions = 0;
    int callbacks = 0;
    Sequence s;
    s.Append(FadeOf(*target, 0.0f, 1.0f)).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++completions; });
    const Tweens::Handle handle = Tweens::Play(std::move(s), *owner);
    RunFor(0.5);
    EXPECT_TRUE(Tweens::IsPlaying(handle)) << c.what;
    // Exactly one of the two objects goes, and the other lives on, so each case shows that a
    // single loss is enough. The fade is half done, and the 2 s that follow would otherwise reach
    // both the callback and the completion.
    GameObject::Destroy(c.destroyOwner ? &owner->gameObject() : target);
    RunFor(2.0);
    EXPECT_FALSE(Tweens::IsPlaying(handle)) << c.what;
    EXPECT_EQ(callbacks, 0) << c.what;
    EXPECT_EQ(completions, 0) << c.what;
  }
  // An owner on its way out (destroyed earlier in this frame) starts nothing.
  auto* leaving = GameObject::Create("Leaving")->AddComponent<Owner>();
  GameObject::Destroy(&leaving->gameObject());
  int ran = 0;
  Sequence late;
  late.AppendCallback([&] { ++ran; });
  // The handle 0 stands for nothing started. The pointer is still used after Destroy, which relies
  // on the object staying readable until the frame is over.
  EXPECT_EQ(Tweens::Play(std::move(late), *leaving), 0u);
  Frame();
  EXPECT_EQ(ran, 0);
}

TEST_F(TweensTest, KilledSequenceStopsWhereItIs) {
  GameObject* target = GameObject::Create("Picture");
  auto* fade = target->AddComponent<Faded>();
  Sequence s;
  s.Append(FadeOf(*target, 0.0f, 1.0f).SetEase(Easing::Type::Linear));
  const Tweens::Handle handle = Play(std::move(s));
  RunFor(0.5);
  Tweens::Kill(handle);
  // Kill neither jumps to the end nor goes back. The linear ease puts alpha near 0.5 after 0.5 s,
  // and the tolerance of 0.02 is a little more than the 1/60 it moves per frame.
  const float stoppedAt = fade->alpha;
  RunFor(1.0);
  EXPECT_FLOAT_EQ(fade->alpha, stoppedAt);
  EXPECT_NEAR(stoppedAt, 0.5f, 0.02f);
}

TEST_F(TweensTest, AWindowShownAgainRestartsFromRestInsteadOfFightingItsOldSequence) {
  GameObject* window = GameObject::Create("EnemyNameWindow");
  window->EnsureRectTransform().anchoredPosition = {300.0f, 0.0f};
  auto* owner = window->AddComponent<Owner>();
  int hides = 0;
  auto show = [&] {
    // The old sequence has to go before the position is reset, or it would keep pulling x away
    // from 300 during the new wait. Being killed, it also never adds to hides.
    Tweens::KillAll(*owner);
    window->rectTransform()->anchoredPosition = {300.0f, 0.0f};
    Sequence s;
    s.AppendInterval(1.2f).Append(Tweens::MoveAnchoredX(*window, 0.0f, 0.6f)).OnComplete([&] { ++hides; });
    Tweens::Play(std::move(s), *owner);
  };
  show();
  RunFor(1.5);  // half-way out
  show();
  RunFor(1.0);
  // The new sequence is 1.0 s into its wait of 1.2 s. The old one would have passed its end at 1.8
  // s by now, leaving x at 0 and hides at 1.
  EXPECT_FLOAT_EQ(window->rectTransform()->anchoredPosition.x, 300.0f);  // still resting, not dragged out
  EXPECT_EQ(hides, 0);
  RunFor(1.0);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, CameraShakeSwingsAroundTheRestPointAndReturns) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->transform().localPosition = {0.0f, 0.0f, -10.0f};
  ShakePath::Settings settings;
  settings.duration = 0.5f;
  settings.strength = {0.3f, 0.3f};
  settings.vibrato = 20;
  Sequence s;
  s.Append(Tweens::Shake(*camera, settings));
  Play(std::move(s));
  float widest = 0.0f;
  // 29 frames of 1/60 s come to about 0.48 s, just short of the 0.5 s shake, so each reading is
  // taken while it still swings.
  for (int i = 0; i < 29; ++i) {
    Frame();
    const Vector3 p = camera->transform().localPosition;
    widest = std::max(widest, std::hypot(p.x, p.y));
    EXPECT_LE(std::abs(p.x), 0.3f + 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -10.0f);
  }
  EXPECT_GT(widest, 0.05f);
  RunFor(0.2);
  // Compared exactly: the shake must restore the rest position and leave no small offset behind.
  EXPECT_EQ(camera->transform().localPosition, (Vector3{0.0f, 0.0f, -10.0f}));
}

TEST_F(TweensTest, SoulDropsJumpToTheirOwnPointsAndScrambleSettlesOnTheTotal) {
  GameObject* soul = GameObject::Create("Soul");
  soul->transform().localPosition = {1.0f, 2.0f, 0.0f};
  std::string shown;
  GameObject* window = GameObject::Create("SoulWindow");
  Sequence s;
  s.Append(Tweens::JumpLocal(*soul, {-0.2f, 0.5f, 0.0f}, 2.0f, 1, 0.6f))
      .Join(Tweens::Scramble(
          *window, [&](GameObject&, const std::string& text) { shown = text; }, "12345", 1.0f));
  Play(std::move(s));
  RunFor(0.3);
  // Half-way through the 0.6 s jump the straight line is at 1.25, and the hop adds 2, which makes
  // 3.25.
  EXPECT_NEAR(soul->transform().localPosition.y, (2.0f + 0.5f) / 2.0f + 2.0f, 0.05f);
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.substr(0, 1), "1");  // 30 % settled: the first digit
  // The total of 1.1 s passes the end of both the jump and the longer scramble, which decides the
  // length of the sequence.
  RunFor(0.8);
  EXPECT_EQ(soul->transform().localPosition, (Vector3{-0.2f, 0.5f, 0.0f}));
  EXPECT_EQ(shown, "12345");
}

}  // namespace
}  // namespace yorunagi::platform
