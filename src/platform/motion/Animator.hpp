#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/motion/AnimationSet.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi::platform {

// Receives the animation events of an Animator on the same object, the way components
// with a method of the event's name would.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Plays the states of an animation set on its object: applies the current keyframe to the
// object's picture and transform (a widget's offset moves its anchored position), and delivers
// the state's events on game time.
// Each Play starts the state from its beginning; every event fires once per play (once per
// round of a looping state), on the first frame whose state time reaches it. Speed 0
// freezes the state (hit stop): no time passes and no event fires. A disabled animator
// (enabled = false) or an inactive object does not advance either.
class Animator : public ComponentOf<Animator> {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;

  Animator() = default;
  Animator(const Animator& other);  // handlers belong to the original's owner and are not copied
  Animator& operator=(const Animator&) = delete;

  // Resource path of the animation set, as set up in the scene; loaded in Awake.
  SCENE_VALUE(std::string, animationSetPath);

  // Returns false (and keeps no set) when the file is missing or broken; LastError() says why.
  bool SetAnimationSet(const std::string& resourcePath);
  void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
  const AnimationSet* Set() const { return set_.get(); }
  const std::string& LastError() const { return error_; }

  // Starts the state from its beginning. False (nothing changes) for an unknown state.
  bool Play(const std::string& stateName);
  void SetSpeed(float speed);
  float Speed() const { return speed_; }

  // Handler for events of this function name (replaces an earlier one).
  void On(const std::string& function, Handler handler);

  const std::string& CurrentStateName() const;
  // Length in seconds of the current state (0 when none plays).
  float CurrentStateLength() const;
  bool HasState(const std::string& stateName) const;
  float StateTime() const { return stateTime_; }
  // A non-looping state has reached its end.
  bool IsFinished() const;

  void Awake() override;

  // Advances every live animator to the current game time (the "animation" frame system).
  static void TickAll();

 private:
  void Advance(double now);
  void FireDueEvents();
  void Deliver(const AnimationEvent& event);
  void ApplyPose();
  void ApplyPicture(const AnimationPose& pose);
  void Track();

  std::shared_ptr<const AnimationSet> set_;
  std::string error_;
  const AnimationState* state_ = nullptr;
  std::map<std::string, Handler> handlers_;
  float speed_ = 1.0f;
  double stateTime_ = 0.0;
  double lastClock_ = 0.0;
  std::size_t nextEvent_ = 0;
  std::uint64_t plays_ = 0;
  bool tracked_ = false;
  bool restCaptured_ = false;
  Vector3 restPosition_{};
  Vector3 restScale_{1.0f, 1.0f, 1.0f};
  float restRotation_ = 0.0f;
  Vector2 restAnchored_{};  // a widget's resting place on its canvas
};

}  // namespace yorunagi::platform
