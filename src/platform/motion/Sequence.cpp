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

void Sequence::Run(Step& step) {
  if (!step.begun) {
    step.begun = true;
    if (step.callback) step.callback();
    if (step.tween.begin && IsAlive()) step.tween.begin();
  }
  if (!IsAlive()) return;
  const bool done = TimeReached(elapsed_, step.start + step.duration);
  if (step.tween.apply) {
    const double fraction = done || step.duration <= 0.0 ? 1.0 : (elapsed_ - step.start) / step.duration;
    step.tween.apply(Easing::Evaluate(step.tween.ease, static_cast<float>(fraction)));
  }
  step.finished = done;
}

bool Sequence::Advance(double seconds) {
  if (completed_ || !IsAlive()) return false;
  elapsed_ += std::max(0.0, seconds);
  // Index loop: a callback may not add steps, but it may kill the sequence or its targets.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (step.finished) continue;
    if (!TimeReached(elapsed_, step.start)) break;
    Run(step);
    if (!IsAlive()) return false;
  }
  if (!TimeReached(elapsed_, duration_)) return true;
  completed_ = true;
  if (onComplete_) onComplete_();
  return false;
}

}  // namespace yorunagi::platform
