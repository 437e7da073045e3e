/*
 * Drives Sequence by hand, passing chosen steps to Advance, and checks which callbacks ran, in
 * which order, and what the tweens wrote. A sequence is built first through its chained calls,
 * then given Advance(0.0) as the frame it was created in, then moved forward. A false from Advance
 * marks the end, whether by completion or by death. The first two tests stamp named moments
 * through Timeline; the later ones watch plain counters and floats written by linear tweens, so
 * the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/motion/Sequence.hpp"

namespace yorunagi::platform {
namespace {

// Records when (in frames of the given step) each named moment happened.
class Timeline {
 public:
  explicit Timeline(float step) : step_(step) {}
  Sequence::Callback Mark(std::string name) {
    // The lambda holds a pointer to this Timeline and reads frame_ when it runs, not when it is
    // made, so the Timeline must outlive the sequence and stay where it is.
    return [this, name] { marks.push_back({name, frame_}); };
  }
  Tween Change(std::string name, float duration, float* value = nullptr) {
    Tween tween;
    tween.duration = duration;
    tween.ease = Easing::Type::Linear;
    tween.begin = Mark(name + ".begin");
    tween.apply = [this, name, value](float eased) {
      if (value) *value = eased;
      // Counts on the linear ease set above: a curve that overshoots, such as OutBack, would reach
      // 1 early and record the end more than once.
      if (eased >= 1.0f) marks.push_back({name + ".end", frame_});
    };
    return tween;
  }
  // Runs the sequence frame by frame the way the frame loop does: the creation frame sees 0.
  void Run(Sequence& sequence, int maxFrames = 1000) {
    // Frame n stands for n * step seconds, because frame 0 adds nothing. The cap ends the run if
    // Advance never returns false.
    for (frame_ = 0; frame_ < maxFrames; ++frame_) {
      if (!sequence.Advance(frame_ == 0 ? 0.0 : step_)) return;
    }
  }
  struct Mark_ {
    std::string name;
    int frame;
    bool operator==(const Mark_&) const = default;
  };
  std::vector<Mark_> marks;

 private:
  float step_;
  int frame_ = 0;
};

TEST(SequenceTest, AppendJoinIntervalAndCallbacksHappenAtTheirFrames) {
  // 0.02 s steps are a little below 1/50 in float: the moments must still land on their frame.
  Timeline t(0.02f);
  Sequence s;
  s.Append(t.Change("jump", 0.5f))
      .Join(t.Change("grow", 0.4f))
      .Append(t.Change("fade", 0.4f))
      .AppendInterval(0.2f)
      .AppendCallback(t.Mark("callback"))
      .OnComplete(t.Mark("complete"));
  // The joined "grow" runs inside "jump", so it adds nothing: 0.5 + 0.4 + 0.2 = 1.1. Callbacks
  // take no time.
  EXPECT_NEAR(s.Duration(), 1.1, 1e-6);
  t.Run(s);
  // At 0.02 s a frame, 0.4 s is frame 20, 0.5 s is 25, 0.9 s is 45 and 1.1 s is 55. Moments that
  // share a frame keep their order, so "jump.end" precedes "fade.begin" and completion comes last.
  const std::vector<Timeline::Mark_> expected = {
      {"jump.begin", 0},  {"grow.begin", 0}, {"grow.end", 20}, {"jump.end", 25},
      {"fade.begin", 25}, {"fade.end", 45},  {"callback", 55}, {"complete", 55},
  };
  EXPECT_EQ(t.marks, expected);
  EXPECT_TRUE(s.IsComplete());
}

TEST(SequenceTest, ALongFrameRunsEveryStepInOrderAndFinishesTweens) {
  Timeline t(1.0f);
  float fade = 0.0f;
  Sequence s;
  s.AppendInterval(0.3f).AppendCallback(t.Mark("a")).Append(t.Change("fade", 0.2f, &fade)).AppendCallback(t.Mark("b"));
  s.OnComplete(t.Mark("done"));
  s.Advance(0.0);
  // The whole sequence lasts 0.5 s, so the fade begins and ends inside this one call and must
  // still be given its final 1.
  s.Advance(5.0);
  std::vector<std::string> names;
  for (const auto& m : t.marks) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "fade.begin", "fade.end", "b", "done"}));
  EXPECT_FLOAT_EQ(fade, 1.0f);
}

TEST(SequenceTest, TweensSeeEasedProgressAndReadStartValuesWhenReached) {
  float value = 10.0f;
  float startSeen = -1.0f;
  Tween toZero;
  toZero.duration = 1.0f;
  toZero.ease = Easing::Type::Linear;
  toZero.begin = [&] { startSeen = value; };
  toZero.apply = [&](float eased) { value = startSeen + (0.0f - startSeen) * eased; };
  Sequence s;
  s.AppendInterval(0.5f).Append(toZero);
  s.Advance(0.0);
  value = 4.0f;  // changed by someone before the tween starts
  s.Advance(0.5);
  // begin has to run when the tween is reached: a start value read while building would be 10.
  // From 4, a quarter of the way to 0 gives 3.
  EXPECT_FLOAT_EQ(startSeen, 4.0f);
  s.Advance(0.25);
  EXPECT_FLOAT_EQ(value, 3.0f);
  s.Advance(0.75);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(SequenceTest, DiesSilentlyWithItsTargetOrWhenKilled) {
  bool targetAlive = true;
  int steps = 0;
  int completions = 0;
  Sequence s;
  s.AppendCallback([&] { ++steps; }).AppendInterval(1.0f).AppendCallback([&] { ++steps; });
  s.OnComplete([&] { ++completions; });
  s.LinkTo([&] { return targetAlive; });
  EXPECT_TRUE(s.Advance(0.0));
  targetAlive = false;
  // The target is asked before any step runs. Otherwise these 2 s would reach the callback at 1.0
  // s and the completion.
  EXPECT_FALSE(s.Advance(2.0));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completions, 0);

  Sequence killedByItsOwnCallback;
  // Both callbacks are due at time 0, yet the second must not run once the first has killed the
  // sequence. The lambda refers to the sequence itself, so it cannot be moved before it is
  // advanced.
  killedByItsOwnCallback.AppendCallback([&] { killedByItsOwnCallback.Kill(); }).AppendCallback([&] { ++steps; });
  killedByItsOwnCallback.OnComplete([&] { ++completions; });
  EXPECT_FALSE(killedByItsOwnCallback.Advance(0.0));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completions, 0);
}

TEST(SequenceTest, EmptyAndInstantSequencesCompleteOnTheirFirstFrameOnce) {
  int completions = 0;
  Sequence empty;
  empty.OnComplete([&] { ++completions; });
  EXPECT_FALSE(empty.Advance(0.0));
  EXPECT_FALSE(empty.Advance(1.0));
  EXPECT_EQ(completions, 1);

  float value = 0.0f;
  Tween instant;
  instant.apply = [&](float eased) { value = eased; };
  Sequence s;
  // The tween's duration is left at its default, and the first Advance(0.0) must already apply 1.
  // The shared counter stood at 1, so the inserted callback brings it to 2.
  s.Append(instant).InsertCallback(0.0f, [&] { ++completions; });
  EXPECT_FALSE(s.Advance(0.0));
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 2);
}

TEST(SequenceLoopTest, YoyoGoesThereAndBackForAsLongAsItLives) {
  // A light's spot angle: to 120 over 1 s and back, for as long as the scene lives.
  float angle = 30.0f;
  float from = 0.0f;
  Tween widen;
  widen.duration = 1.0f;
  widen.ease = Easing::Type::Linear;
  widen.begin = [&] { from = angle; };
  widen.apply = [&](float eased) { angle = from + (120.0f - from) * eased; };
  int completions = 0;
  Sequence s;
  s.Append(widen).SetLoops(-1, Sequence::LoopType::Yoyo).OnComplete([&] { ++completions; });
  s.Advance(0.0);
  // Each pair is a step and the angle after it. The last one ends at 5.25 s, a quarter into a
  // backward round: progress 0.75, so 30 + 90 * 0.75 = 97.5.
  const std::pair<double, float> expected[] = {{0.5, 75.0f}, {0.5, 120.0f}, {0.5, 75.0f},
                                               {0.5, 30.0f}, {0.25, 52.5f}, {3.0, 97.5f}};
  for (const auto& [step, value] : expected) {
    EXPECT_TRUE(s.Advance(step));
    EXPECT_NEAR(angle, value, 1e-3f) << s.Elapsed();
  }
  EXPECT_EQ(completions, 0);
}

TEST(SequenceLoopTest, RestartReplaysStepsAndCallbacksEachRoundThenCompletes) {
  float x = 0.0f;
  float from = -1.0f;
  int begins = 0;
  Tween slide;
  slide.duration = 0.5f;
  slide.ease = Easing::Type::Linear;
  slide.begin = [&] {
    ++begins;
    from = x;
  };
  slide.apply = [&](float eased) { x = from + (10.0f - from) * eased; };
  std::vector<double> calls;
  std::vector<double> completions;
  Sequence s;
  s.Append(slide).AppendCallback([&] { calls.push_back(s.Elapsed()); }).SetLoops(3);
  s.OnComplete([&] { completions.push_back(s.Elapsed()); });
  s.Advance(0.0);
  // 0.25 s into a round of 0.5 s is half-way, so x = 5. If begin ran again it would read 10 as the
  // start, and x would stay at 10.
  s.Advance(0.75);              // into round two
  EXPECT_NEAR(x, 5.0f, 1e-4f);  // back from the start value, not from where round one ended
  while (s.Advance(0.1)) {
  }
  EXPECT_EQ(begins, 1);
  ASSERT_EQ(calls.size(), 3u);
  ASSERT_EQ(completions.size(), 1u);
  // The steps go 0.75, 0.85 and on to 1.45 and 1.55, so the end at 1.5 s is passed by part of a
  // step. The tolerance is one whole step.
  EXPECT_NEAR(completions[0], 1.5, 0.1 + 1e-6);
  EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST(SequenceLoopTest, YoyoRestsLaterStepsBeforeReplayingEarlierOnesBackwards) {
  float a = 0.0f;
  float b = 0.0f;
  auto to = [](float* value, float target, float duration) {
    // begin and apply are separate callables that outlive this lambda, so they share the start
    // value through a pointer that each keeps a copy of.
    auto from = std::make_shared<float>();
    Tween t;
    t.duration = duration;
    t.ease = Easing::Type::Linear;
    t.begin = [value, from] { *from = *value; };
    t.apply = [value, from, target](float eased) { *value = *from + (target - *from) * eased; };
    return t;
  };
  Sequence s;
  s.Append(to(&a, 1.0f, 1.0f)).Append(to(&b, 1.0f, 1.0f)).SetLoops(2, Sequence::LoopType::Yoyo);
  s.Advance(0.0);
  s.Advance(2.0);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // At 3.5 s of 4 the way back stands at 0.5 s. The second tween covers 1 to 2 s, so this step
  // jumps over its start and must still put b back to exactly 0.
  s.Advance(1.5);  // back past the second step's start, half-way back through the first
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_FALSE(s.Advance(1.0));
  EXPECT_FLOAT_EQ(a, 0.0f);
}

}  // namespace
}  // namespace yorunagi::platform
