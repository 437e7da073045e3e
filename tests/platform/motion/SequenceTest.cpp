#include <gtest/gtest.h>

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
    return [this, name] { marks.push_back({name, frame_}); };
  }
  Tween Change(std::string name, float duration, float* value = nullptr) {
    Tween tween;
    tween.duration = duration;
    tween.ease = Easing::Type::Linear;
    tween.begin = Mark(name + ".begin");
    tween.apply = [this, name, value](float eased) {
      if (value) *value = eased;
      if (eased >= 1.0f) marks.push_back({name + ".end", frame_});
    };
    return tween;
  }
  // Runs the sequence frame by frame the way the frame loop does: the creation frame sees 0.
  void Run(Sequence& sequence, int maxFrames = 1000) {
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
  EXPECT_NEAR(s.Duration(), 1.1, 1e-6);
  t.Run(s);
  const std::vector<Timeline::Mark_> expected = {
      {"jump.begin", 0}, {"grow.begin", 0}, {"grow.end", 20}, {"jump.end", 25}, {"fade.begin", 25},
      {"fade.end", 45},  {"callback", 55},  {"complete", 55},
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
  EXPECT_FALSE(s.Advance(2.0));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completions, 0);

  Sequence killedByItsOwnCallback;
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
  s.Append(instant).InsertCallback(0.0f, [&] { ++completions; });
  EXPECT_FALSE(s.Advance(0.0));
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace yorunagi::platform
