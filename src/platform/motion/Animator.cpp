/*
 * Plays animation states on game objects by the game clock. Play selects a state and shows its
 * pose at once; after that TickAll, run as a frame system, advances the tracked animators, which
 * deliver the events that came due and then write the pose. `plays_` goes up whenever a state
 * starts or the set changes, which is how event delivery notices that a handler switched the
 * animation. A set must be in place before Play can succeed.
 */
#include "platform/motion/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameTime.hpp"
#include "platform/motion/MotionTime.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/SpriteRenderer.hpp"

namespace yorunagi::platform {
namespace {

std::vector<ComponentRef<Animator>>& Live() {
  static std::vector<ComponentRef<Animator>> animators;
  return animators;
}

// Events played from inside an event handler start the new state at once; this bounds
// states that restart themselves at time 0.
constexpr int kMaxStatesPerFrame = 8;
// Limits how often one loop wraps in a frame: a step of 0.1 s over a 0.001 s loop would otherwise
// take about 100 rounds.
constexpr int kMaxLoopRoundsPerFrame = 64;

}  // namespace

// Handlers, the running state and the captured rest transform are not copied, so a copy needs its
// own Play and On calls.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), animationSetPath(other.animationSetPath), set_(other.set_), speed_(other.speed_) {}

void Animator::Awake() {
  // A set handed over before Awake wins over the path.
  if (!animationSetPath.empty() && !set_) SetAnimationSet(animationSetPath);
  Track();
}

void Animator::Track() {
  // Awake and Play both come here; the flag keeps the animator from being listed twice.
  if (tracked_) return;
  tracked_ = true;
  FrameSystems::Add("animation", [](float) { Animator::TickAll(); });
  Live().push_back(RefTo(this));
}

bool Animator::SetAnimationSet(const std::string& resourcePath) {
  animationSetPath = resourcePath;
  auto set = AnimationSet::TryLoad(resourcePath, error_);
  // Runs after a failed load too: the null set stops the old animation, and error_ holds the
  // reason.
  SetAnimationSet(set);
  return set != nullptr;
}

void Animator::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
  set_ = std::move(set);
  // state_ points into the previous set's list, which may be gone once set_ is replaced.
  state_ = nullptr;
  ++plays_;  // whatever was playing has stopped
}

bool Animator::Play(const std::string& stateName) {
  const AnimationState* state = set_ ? set_->Find(stateName) : nullptr;
  if (!state) return false;
  Track();
  state_ = state;
  stateTime_ = 0.0;
  // Starts timing from now, so time that passed before Play does not count towards the new state.
  lastClock_ = GameTime::Time();
  nextEvent_ = 0;
  ++plays_;
  ApplyPose();
  return true;
}

void Animator::SetSpeed(float speed) { speed_ = std::max(0.0f, speed); }

void Animator::On(const std::string& function, Handler handler) { handlers_[function] = std::move(handler); }

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

float Animator::CurrentStateLength() const { return state_ ? state_->length : 0.0f; }

bool Animator::HasState(const std::string& stateName) const { return set_ && set_->Find(stateName); }

bool Animator::IsFinished() const { return state_ && !state_->loop && TimeReached(stateTime_, state_->length); }

void Animator::TickAll() {
  const double now = GameTime::Time();
  auto& live = Live();
  // Index loop over a snapshot size: animators created by handlers wait for the next frame.
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count && i < live.size(); ++i) {
    auto animator = live[i].lock();
    if (animator && !animator->IsDestroyed()) animator->Advance(now);
  }
  // Removal waits until the loop is done, because erasing inside it would shift the indexes and
  // skip an animator.
  std::erase_if(live, [](const ComponentRef<Animator>& ref) {
    auto animator = ref.lock();
    return !animator || animator->IsDestroyed();
  });
}

void Animator::Advance(double now) {
  // GameTime::Reset can set the clock back: from 5.0 to 0 this gives 0 elapsed instead of -5.
  const double elapsed = std::max(0.0, now - lastClock_);
  // Moves on even when the checks below return, so time spent disabled or at speed 0 is not made
  // up in one jump later.
  lastClock_ = now;
  if (!state_ || !IsActiveAndEnabled() || speed_ <= 0.0f) return;
  const auto keepAlive = set_;  // a handler may swap the set while its events are delivered
  stateTime_ += elapsed * speed_;
  FireDueEvents();
  // state_ is tested again because a handler may have cleared it. The clamp lets a finished state
  // hold its end pose.
  if (state_ && !state_->loop) stateTime_ = std::min<double>(stateTime_, state_->length);
  ApplyPose();
}

void Animator::FireDueEvents() {
  int states = 0;
  int rounds = 0;
  while (state_ && states < kMaxStatesPerFrame) {
    const std::uint64_t play = plays_;
    const AnimationState* state = state_;
    while (nextEvent_ < state->events.size() && TimeReached(stateTime_, state->events[nextEvent_].time)) {
      // The index moves on before delivery: a handler's Play resets it to 0, and a later increment
      // would skip the new state's first event.
      const AnimationEvent event = state->events[nextEvent_++];
      Deliver(event);
      if (plays_ != play || IsDestroyed()) break;
    }
    if (IsDestroyed()) return;
    // Swapping the set counts as a change as well; state_ is then null and the outer loop ends.
    if (plays_ != play) {  // a handler started another state: run its start now
      ++states;
      continue;
    }
    if (!state->loop || !TimeReached(stateTime_, state->length)) return;
    const double loopStart = state->loopStart;
    // Carries the overshoot into the next round: with length 1.0 and loopStart 0.4, time 1.1
    // becomes 0.5.
    stateTime_ = loopStart + std::max(0.0, stateTime_ - state->length);
    nextEvent_ = 0;
    while (nextEvent_ < state->events.size() && state->events[nextEvent_].time < state->loopStart) ++nextEvent_;
    // Events of the dropped rounds are not delivered, nor are those already passed in the round it
    // lands in.
    if (++rounds >= kMaxLoopRoundsPerFrame) {
      // A very short loop in a long frame: drop the rounds beyond the cap, keep the phase.
      stateTime_ = loopStart + std::fmod(stateTime_ - loopStart, static_cast<double>(state->length) - loopStart);
      while (nextEvent_ < state->events.size() && state->events[nextEvent_].time <= stateTime_) ++nextEvent_;
      return;
    }
  }
}

void Animator::Deliver(const AnimationEvent& event) {
  if (auto handler = handlers_.find(event.function); handler != handlers_.end()) {
    const Handler call = handler->second;  // the handler may replace itself
    call(event);
  }
  // The handler above may have destroyed this animator, so its object is not searched for
  // receivers then.
  if (IsDestroyed()) return;
  for (auto* receiver : gameObject().GetComponents<AnimationEventReceiver>()) receiver->OnAnimationEvent(event);
}

void Animator::ApplyPose() {
  if (!state_ || state_->keyframes.empty()) return;
  const AnimationState::Animated& animates = state_->animates;
  const AnimationPose pose = state_->PoseAt(static_cast<float>(stateTime_));
  Transform& t = transform();
  // Taken once, before the first pose is written. Poses build on these values instead of the
  // current transform, so rest x 100 with offset 5 stays at 105 rather than growing by 5 a frame.
  if (!restCaptured_) {
    restCaptured_ = true;
    restPosition_ = t.localPosition;
    restScale_ = t.localScale;
    restRotation_ = t.localRotation;
    if (const RectTransform* rect = gameObject().rectTransform()) restAnchored_ = rect->anchoredPosition;
  }
  if (animates.offset) {
    if (RectTransform* rect = gameObject().rectTransform())
      rect->anchoredPosition = {restAnchored_.x + pose.offset.x, restAnchored_.y + pose.offset.y};
    else t.localPosition = {restPosition_.x + pose.offset.x, restPosition_.y + pose.offset.y, restPosition_.z};
  }
  // Scale multiplies the rest value where offset and rotation add to it: rest 2 with pose 1.5
  // gives 3. The z parts keep their rest values.
  if (animates.scale) t.localScale = {restScale_.x * pose.scale.x, restScale_.y * pose.scale.y, restScale_.z};
  if (animates.rotation) t.localRotation = restRotation_ + pose.rotation;
  ApplyPicture(pose);
}

void Animator::ApplyPicture(const AnimationPose& pose) {
  const AnimationState::Animated& animates = state_->animates;
  if (!animates.sprite && !animates.tint && !animates.alpha) return;
  std::shared_ptr<Sprite>* picture = nullptr;
  Color* color = nullptr;
  // With both components present the SpriteRenderer is the one animated; with neither there is no
  // picture to change.
  if (auto* world = gameObject().GetComponent<SpriteRenderer>()) {
    picture = &world->sprite;
    color = &world->color;
  } else if (auto* image = gameObject().GetComponent<Image>()) {
    picture = &image->sprite;
    color = &image->color;
  } else {
    return;
  }
  // Comparing paths first avoids a catalog lookup while the same picture stays on.
  if (animates.sprite && !pose.sprite.empty() && (!*picture || (*picture)->path() != pose.sprite)) {
    // An unknown picture keeps the one shown rather than leaving a hole.
    if (auto sprite = SpriteCatalog::Shared().Get(pose.sprite)) *picture = std::move(sprite);
  }
  // With both animated the alphas multiply, 0.5 and 0.5 giving 0.25. Alpha alone replaces the
  // colour's alpha and leaves red, green and blue as they were.
  if (animates.tint)
    *color = Color{pose.tint.r, pose.tint.g, pose.tint.b, animates.alpha ? pose.tint.a * pose.alpha : pose.tint.a};
  else if (animates.alpha) color->a = pose.alpha;
}

}  // namespace yorunagi::platform
