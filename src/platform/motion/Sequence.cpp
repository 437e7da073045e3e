#include "platform/motion/Sequence.hpp"

#include <algorithm>

#include "platform/motion/MotionTime.hpp"

namespace yorunagi::platform {

Sequence& Sequence::Place(double start, Step step) {
  step.start = std::max(0.0, start);
  step.duration = std::max(0.0, step.duration);
  lastStart_ = step.start;
  if (step.tween.alive) links_.push_back(step.tween.alive);
  duration_ = std::max(duration_, step.start + step.duration);
  // Keep steps in time order; equal times keep the order they were added in.
  const auto at = std::upper_bound(steps_.begin(), steps_.end(), step.start,
                                   [](double time, const Step& other) { return time < other.start; });
  steps_.insert(at, std::move(step));
  return *this;
}

Sequence::Step Sequence::TweenStep(Tween tween) {
  Step step;
  step.duration = tween.duration;
  step.tween = std::move(tween);
  return step;
}

Sequence& Sequence::Append(Tween tween) { return Place(duration_, TweenStep(std::move(tween))); }
Sequence& Sequence::Join(Tween tween) { return Place(lastStart_, TweenStep(std::move(tween))); }
Sequence& Sequence::Insert(float atSeconds, Tween tween) { return Place(atSeconds, TweenStep(std::move(tween))); }

Sequence& Sequence::AppendInterval(float seconds) {
  Step wait;
  wait.duration = seconds;
  return Place(duration_, std::move(wait));
}

Sequence& Sequence::AppendCallback(Callback callback) {
  Step step;
  step.callback = std::move(callback);
  return Place(duration_, std::move(step));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
  Step step;
  step.callback = std::move(callback);
  const double keepLast = lastStart_;
  Place(atSeconds, std::move(step));
  lastStart_ = keepLast;  // a callback is not something to join with
  return *this;
}

Sequence& Sequence::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Sequence& Sequence::LinkTo(Liveness alive) {
  links_.push_back(std::move(alive));
  return *this;
}

bool Sequence::IsAlive() const {
  if (killed_) return false;
  return std::all_of(links_.begin(), links_.end(), [](const Liveness& alive) { return !alive || alive(); });
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

void Sequence::ApplyAt(Step& step, double fraction) {
  if (!step.tween.apply) return;
  step.tween.apply(Easing::Evaluate(step.tween.ease, static_cast<float>(std::clamp(fraction, 0.0, 1.0))));
}

double Sequence::FractionAt(const Step& step, double local) {
  if (step.duration <= 0.0 || TimeReached(local, step.start + step.duration)) return 1.0;
  return (local - step.start) / step.duration;
}

void Sequence::Run(Step& step, double local) {
  if (!step.begun) {
    step.begun = true;
    if (step.callback) step.callback();
    // Start values are read once: later rounds of a loop replay the same change.
    if (!step.captured && step.tween.begin && IsAlive()) step.tween.begin();
    step.captured = true;
  }
  if (!IsAlive()) return;
  ApplyAt(step, FractionAt(step, local));
  step.finished = TimeReached(local, step.start + step.duration);
}

bool Sequence::RunForward(double local) {
  // Index loop: a callback may not add steps, but it may kill the sequence or its targets.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (step.finished) continue;
    if (!TimeReached(local, step.start)) break;
    Run(step, local);
    if (!IsAlive()) return false;
  }
  return true;
}

bool Sequence::RunBackward(double local) {
  const double mirrored = duration_ - local;
  // Steps the mirrored time has gone back past rest at their start, latest first...
  for (std::size_t i = steps_.size(); i-- > 0;) {
    Step& step = steps_[i];
    if (TimeReached(mirrored, step.start) || step.finished) continue;
    step.finished = true;
    if (step.callback) step.callback();
    ApplyAt(step, 0.0);
    if (!IsAlive()) return false;
  }
  // ...and the ones still under way follow it, in order, so the latest change wins.
  for (Step& step : steps_) {
    if (!TimeReached(mirrored, step.start) || step.callback) continue;
    ApplyAt(step, FractionAt(step, mirrored));
    if (!IsAlive()) return false;
  }
  return true;
}

void Sequence::StartRound() {
  roundStart_ += duration_;
  for (Step& step : steps_) {
    step.begun = false;
    step.finished = false;
  }
}

bool Sequence::Advance(double seconds) {
  if (completed_ || !IsAlive()) return false;
  elapsed_ += std::max(0.0, seconds);
  while (true) {
    const double local = std::clamp(elapsed_ - roundStart_, 0.0, duration_);
    const bool backward = loopType_ == LoopType::Yoyo && roundsDone_ % 2 == 1;
    if (!(backward ? RunBackward(local) : RunForward(local))) return false;
    if (!TimeReached(elapsed_ - roundStart_, duration_)) return true;
    ++roundsDone_;
    if (loops_ >= 0 && roundsDone_ >= loops_) break;
    StartRound();
    if (duration_ <= kTimeTolerance) return true;  // an empty endless loop: one round per frame
  }
  completed_ = true;
  if (onComplete_) onComplete_();
  return false;
}

}  // namespace yorunagi::platform
