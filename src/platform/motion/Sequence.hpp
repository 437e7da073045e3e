#pragma once

#include <functional>
#include <vector>

#include "platform/motion/Easing.hpp"

namespace yorunagi::platform {

// One timed change. `begin` runs once when the step is reached (to read start values);
// `apply` gets the eased progress 0..1 on every advance while the step runs, and 1 last.
// `alive` tells whether the tween's target still exists: a sequence dies with its targets.
struct Tween {
  float duration = 0.0f;
  Easing::Type ease = Easing::Type::OutQuad;
  std::function<void()> begin;
  std::function<void(float eased)> apply;
  std::function<bool()> alive;

  Tween& SetEase(Easing::Type type) {
    ease = type;
    return *this;
  }
};

// A timeline of tweens, waits and callbacks on game time.
//   Append: after everything so far.  Join: at the start of the step placed last.
//   Insert: at a fixed time.  AppendInterval: a wait.  OnComplete: after the last step.
// A step at time t happens on the first advance where the elapsed time reaches t, and
// exactly once. Steps are processed in time order, so a long frame runs them in the order
// they would have happened. A killed sequence does nothing more, not even its completion.
// Loops replay the whole timeline (Restart) or play it forward and back in turns (Yoyo);
// a step's callback runs once per round, and the completion after the last round.
class Sequence {
 public:
  enum class LoopType { Restart, Yoyo };
  using Callback = std::function<void()>;
  using Liveness = std::function<bool()>;

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atSeconds, Callback callback);
  Sequence& OnComplete(Callback callback);
  // Number of rounds (-1 = for as long as the sequence lives).
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);

  // The sequence dies (silently) as soon as one of these reports false: its targets and owner.
  Sequence& LinkTo(Liveness alive);

  // Moves time on by `seconds` (0 processes what is due now). Returns false once the
  // sequence has completed or died.
  bool Advance(double seconds);

  void Kill() { killed_ = true; }
  bool IsAlive() const;
  bool IsComplete() const { return completed_; }
  double Elapsed() const { return elapsed_; }
  double Duration() const { return duration_; }

 private:
  struct Step {
    double start = 0.0;
    double duration = 0.0;
    Tween tween;
    Callback callback;
    bool begun = false;
    bool captured = false;
    bool finished = false;
  };

  static Step TweenStep(Tween tween);
  Sequence& Place(double start, Step step);
  void Run(Step& step, double local);
  bool RunForward(double local);
  bool RunBackward(double local);
  void StartRound();
  static double FractionAt(const Step& step, double local);
  static void ApplyAt(Step& step, double fraction);

  std::vector<Step> steps_;
  std::vector<Liveness> links_;
  Callback onComplete_;
  double lastStart_ = 0.0;
  double duration_ = 0.0;
  double elapsed_ = 0.0;
  double roundStart_ = 0.0;
  int loops_ = 1;
  int roundsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool killed_ = false;
  bool completed_ = false;
};

}  // namespace yorunagi::platform
