#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/motion/MotionLinks.hpp"
#include "platform/motion/Sequence.hpp"
#include "platform/motion/TweenPaths.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

class CanvasGroup;
class Graphic;
class Text;

// Timed sequences on game time, and the tweens the game puts in them. A sequence starts
// on the frame it is played (its time-0 steps happen at the end of that frame) and dies
// silently with its owner or any of its targets, so nothing runs into a scene that is gone.
//   Sequence s;
//   s.Append(Tweens::JumpAnchored(*go, to, 50, 1, 0.5f)).Join(Tweens::Scale(*go, {1.25f, 1.25f, 1}, 0.4f))
//    .Append(Tweens::Fade(*text, 0, 0.4f)).OnComplete([this] { ... });
//   Tweens::Play(std::move(s), *this);
class Tweens {
 public:
  using Handle = std::uint64_t;

  // Returns 0 (and plays nothing) when the owner is already destroyed.
  static Handle Play(Sequence sequence, Component& owner);
  static void Kill(Handle handle);
  // Kills every sequence the owner plays (a window shown again restarts its animation).
  static void KillAll(Component& owner);
  static bool IsPlaying(Handle handle);
  static std::size_t ActiveCount();
  // Drops every sequence (tests, app reset).
  static void Clear();

  // --- tweens of objects ------------------------------------------------------------------
  static Tween MoveWorld(GameObject& target, Vector3 to, float duration);
  static Tween MoveLocal(GameObject& target, Vector3 to, float duration);
  static Tween MoveLocalY(GameObject& target, float toY, float duration);
  static Tween MoveAnchored(GameObject& target, Vector2 to, float duration);
  static Tween MoveAnchoredX(GameObject& target, float toX, float duration);
  static Tween MoveAnchoredY(GameObject& target, float toY, float duration);
  static Tween Scale(GameObject& target, Vector3 to, float duration);
  // Jumps: the end point is reached exactly; `height` in the units of the position moved.
  static Tween JumpWorld(GameObject& target, Vector3 to, float height, int jumps, float duration);
  static Tween JumpLocal(GameObject& target, Vector3 to, float height, int jumps, float duration);
  static Tween JumpAnchored(GameObject& target, Vector2 to, float height, int jumps, float duration);
  // Shakes the local position around where it was when the shake began, and puts it back.
  static Tween Shake(GameObject& target, const ShakePath::Settings& settings);

  // Alpha of an image or text (its colour's alpha), or of a whole transparency group.
  static Tween Fade(Graphic& target, float toAlpha, float duration);
  static Tween Fade(CanvasGroup& target, float toAlpha, float duration);
  // The digit-scramble reveal of a number into a text widget.
  static Tween ScrambleText(Text& target, std::string finalText, float duration);

  // Any float of an object, read when the tween begins: fades of widgets are built on this.
  static Tween Float(GameObject& target, std::function<float(GameObject&)> get,
                     std::function<void(GameObject&, float)> set, float to, float duration);
  // Digit-scramble reveal of `finalText` through `setText`.
  static Tween Scramble(GameObject& target, std::function<void(GameObject&, const std::string&)> setText,
                        std::string finalText, float duration);

  // A tween of any value with linear blending between the start and `to`.
  template <class Value>
  static Tween Property(GameObject& target, std::function<Value(GameObject&)> get,
                        std::function<void(GameObject&, Value)> set, Value to, float duration) {
    ObjectRef ref = target.Ref();
    auto from = std::make_shared<Value>();
    Tween tween;
    tween.duration = duration;
    tween.alive = MotionLinks::Of(target);
    tween.begin = [ref, from, get] {
      if (auto object = ref.lock()) *from = get(*object);
    };
    tween.apply = [ref, from, set, to](float eased) {
      if (auto object = ref.lock()) set(*object, eased >= 1.0f ? to : *from + (to - *from) * eased);
    };
    return tween;
  }
};

}  // namespace yorunagi::platform
