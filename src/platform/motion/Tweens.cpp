/*
 * Builds tweens for positions, scale, alpha and text, and runs the sequences made from them. Play
 * puts a sequence in a shared registry under a new handle, and the "tweens" frame system advances
 * it by the game time passed since its last tick. The tweens hold weak references and lock them
 * when a step runs, so a target that has gone is skipped. Stopped sequences are marked dead and
 * stay in the registry until the end of the next tick.
 */
#include "platform/motion/Tweens.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/GameTime.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Graphic.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {
namespace {

struct Running {
  Tweens::Handle handle = 0;
  // Compared by address in KillAll and not dereferenced, since the owner may be gone before the
  // entry is.
  const Component* owner = nullptr;
  Sequence sequence;
  double lastTime = 0.0;
  bool dead = false;
};

struct Registry {
  // Held by pointer so that an entry stays where it is when a callback plays a new sequence and
  // the vector grows while TickAll is still using that entry.
  std::vector<std::unique_ptr<Running>> running;
  // Starts at 1, which leaves 0 free as the handle Play returns when nothing was started.
  Tweens::Handle nextHandle = 1;
};

Registry& State() {
  static Registry registry;
  return registry;
}

Running* Find(Tweens::Handle handle) {
  for (auto& entry : State().running)
    if (entry->handle == handle && !entry->dead) return entry.get();
  return nullptr;
}

void TickAll() {
  auto& running = State().running;
  const double now = GameTime::Time();
  // Index loop: callbacks may play new sequences; those start now with zero elapsed.
  for (std::size_t i = 0; i < running.size(); ++i) {
    Running& entry = *running[i];
    if (entry.dead) continue;
    // A game clock that was set back gives a step of 0 rather than a negative one.
    const double step = std::max(0.0, now - entry.lastTime);
    entry.lastTime = now;
    if (!entry.sequence.Advance(step)) entry.dead = true;
  }
  // Removal waits until the loop is over, so that indices stay valid and no sequence is destroyed
  // while its own callback is running.
  std::erase_if(running, [](const std::unique_ptr<Running>& entry) { return entry->dead; });
}

// An object without a rect transform reads as the origin, and SetAnchored ignores writes to it, so
// anchored tweens leave such an object unchanged.
Vector2 AnchoredOf(GameObject& o) { return o.rectTransform() ? o.rectTransform()->anchoredPosition : Vector2{}; }
void SetAnchored(GameObject& o, Vector2 value) {
  if (o.rectTransform()) o.rectTransform()->anchoredPosition = value;
}

// A jump along whichever position `get`/`set` reach, in 3D with z moving straight.
Tween Jump(GameObject& target, std::function<Vector3(GameObject&)> get, std::function<void(GameObject&, Vector3)> set,
           Vector3 to, float height, int jumps, float duration) {
  ObjectRef ref = target.Ref();
  // Shared between the two closures: begin stores the start position when the step is reached, and
  // apply reads it on later advances. A jump appended after a move therefore starts where that
  // move ended.
  auto from = std::make_shared<Vector3>();
  Tween tween;
  tween.duration = duration;
  // Linear keeps the hops equally long in time; the path supplies the curve itself.
  tween.ease = Easing::Type::Linear;
  tween.alive = MotionLinks::Of(target);
  tween.begin = [ref, from, get = std::move(get)] {
    if (auto object = ref.lock()) *from = get(*object);
  };
  tween.apply = [ref, from, set = std::move(set), to, height, jumps](float eased) {
    auto object = ref.lock();
    if (!object) return;
    // The path is built on each step because its start is unknown until begin has run. From (0, 0)
    // to (10, 0) with one jump of height 2, progress 0.5 gives (5, 2).
    const MotionPoint p = JumpPath({from->x, from->y}, {to.x, to.y}, height, jumps).At(eased);
    set(*object, {p.x, p.y, eased >= 1.0f ? to.z : from->z + (to.z - from->z) * eased});
  };
  return tween;
}

}  // namespace

// Takes over the sequence and returns its handle, or 0 when the owner is already destroyed. No
// step runs inside this call; the first ones run when the frame system next ticks.
Tweens::Handle Tweens::Play(Sequence sequence, Component& owner) {
  FrameSystems::Add("tweens", [](float) { TickAll(); });
  if (owner.IsDestroyed()) return 0;
  // Added to the links of the tweens' own targets, so the sequence ends when either the owner or a
  // target goes.
  sequence.LinkTo(MotionLinks::Of(owner));
  auto entry = std::make_unique<Running>();
  entry->handle = State().nextHandle++;
  entry->owner = &owner;
  entry->sequence = std::move(sequence);
  // Time counts from here: played at 2.00 and first ticked at 2.02, the sequence advances by 0.02.
  entry->lastTime = GameTime::Time();
  const Handle handle = entry->handle;
  State().running.push_back(std::move(entry));
  return handle;
}

// Stops the sequence without running its completion; an unknown or finished handle does nothing.
// Both marks are needed: Kill stops a sequence that is in the middle of Advance, and dead hides
// the entry from Find until TickAll removes it.
void Tweens::Kill(Handle handle) {
  if (Running* entry = Find(handle)) {
    entry->sequence.Kill();
    entry->dead = true;
  }
}

void Tweens::KillAll(Component& owner) {
  for (auto& entry : State().running) {
    if (entry->owner != &owner || entry->dead) continue;
    entry->sequence.Kill();
    entry->dead = true;
  }
}

bool Tweens::IsPlaying(Handle handle) { return Find(handle) != nullptr; }

std::size_t Tweens::ActiveCount() {
  const auto& running = State().running;
  // Counts by the mark, since killed entries remain in the list until the next tick has passed.
  return static_cast<std::size_t>(
      std::count_if(running.begin(), running.end(), [](const auto& entry) { return !entry->dead; }));
}

// Entries are marked and not erased, so a call from a sequence's callback does not destroy the
// sequence that is running it.
void Tweens::Clear() {
  for (auto& entry : State().running) {
    entry->sequence.Kill();
    entry->dead = true;
  }
}

Tween Tweens::MoveWorld(GameObject& target, Vector3 to, float duration) {
  return Property<Vector3>(
      target, [](GameObject& o) { return o.transform().position(); },
      [](GameObject& o, Vector3 v) { o.transform().SetPosition(v); }, to, duration);
}

Tween Tweens::MoveLocal(GameObject& target, Vector3 to, float duration) {
  return Property<Vector3>(
      target, [](GameObject& o) { return o.transform().localPosition; },
      [](GameObject& o, Vector3 v) { o.transform().localPosition = v; }, to, duration);
}

Tween Tweens::MoveLocalY(GameObject& target, float toY, float duration) {
  return Float(
      target, [](GameObject& o) { return o.transform().localPosition.y; },
      [](GameObject& o, float y) { o.transform().localPosition.y = y; }, toY, duration);
}

Tween Tweens::MoveAnchored(GameObject& target, Vector2 to, float duration) {
  return Property<Vector2>(target, AnchoredOf, SetAnchored, to, duration);
}

Tween Tweens::MoveAnchoredX(GameObject& target, float toX, float duration) {
  return Float(
      target, [](GameObject& o) { return AnchoredOf(o).x; },
      [](GameObject& o, float x) {
        // The other axis is read afresh on each step, so an X and a Y tween can run side by side
        // without overwriting each other.
        SetAnchored(o, {x, AnchoredOf(o).y});
      },
      toX, duration);
}

Tween Tweens::MoveAnchoredY(GameObject& target, float toY, float duration) {
  return Float(
      target, [](GameObject& o) { return AnchoredOf(o).y; },
      [](GameObject& o, float y) {
        SetAnchored(o, {AnchoredOf(o).x, y});
      },
      toY, duration);
}

Tween Tweens::Scale(GameObject& target, Vector3 to, float duration) {
  return Property<Vector3>(
      target, [](GameObject& o) { return o.transform().localScale; },
      [](GameObject& o, Vector3 v) { o.transform().localScale = v; }, to, duration);
}

Tween Tweens::JumpWorld(GameObject& target, Vector3 to, float height, int jumps, float duration) {
  return Jump(
      target, [](GameObject& o) { return o.transform().position(); },
      [](GameObject& o, Vector3 v) { o.transform().SetPosition(v); }, to, height, jumps, duration);
}

Tween Tweens::JumpLocal(GameObject& target, Vector3 to, float height, int jumps, float duration) {
  return Jump(
      target, [](GameObject& o) { return o.transform().localPosition; },
      [](GameObject& o, Vector3 v) { o.transform().localPosition = v; }, to, height, jumps, duration);
}

Tween Tweens::JumpAnchored(GameObject& target, Vector2 to, float height, int jumps, float duration) {
  return Jump(
      target,
      [](GameObject& o) {
        const Vector2 a = AnchoredOf(o);
        return Vector3{a.x, a.y, 0.0f};
      },
      [](GameObject& o, Vector3 v) {
        SetAnchored(o, {v.x, v.y});
      },
      {to.x, to.y, 0.0f}, height, jumps, duration);
}

Tween Tweens::Shake(GameObject& target, const ShakePath::Settings& settings) {
  ObjectRef ref = target.Ref();
  auto rest = std::make_shared<Vector3>();
  // The waypoints are drawn when the tween is created, so a looping sequence repeats the same
  // shake in later rounds.
  auto path = std::make_shared<ShakePath>(settings, PresentationRandom());
  const float duration = settings.duration;
  Tween tween;
  tween.duration = duration;
  tween.ease = Easing::Type::Linear;
  tween.alive = MotionLinks::Of(target);
  tween.begin = [ref, rest] {
    if (auto object = ref.lock()) *rest = object->transform().localPosition;
  };
  tween.apply = [ref, rest, path, duration](float progress) {
    auto object = ref.lock();
    if (!object) return;
    // The path works in seconds, so progress is scaled back: 0.5 of a 0.4 s shake asks for the
    // offset at 0.2 s.
    const MotionPoint offset = path->At(progress * duration);
    // Written from the stored rest position, so offsets do not add up and the last step returns
    // the object exactly there. Changes that others make to the local position during the shake
    // are overwritten.
    object->transform().localPosition = {rest->x + offset.x, rest->y + offset.y, rest->z};
  };
  return tween;
}

// Tweens of a component's value: the component is found again on every step, so a tween
// whose component was removed (while its object stays) does nothing and the sequence dies.
template <class Widget, class Get, class Set>
Tween ComponentFloat(Widget& widget, Get get, Set set, float to, float duration) {
  ComponentRef<Widget> ref = RefTo(&widget);
  Tween tween = Tweens::Float(
      widget.gameObject(),
      [ref, get](GameObject&) {
        auto w = ref.lock();
        return w ? get(*w) : 0.0f;
      },
      [ref, set](GameObject&, float value) {
        if (auto w = ref.lock()) set(*w, value);
      },
      to, duration);
  // Assigned after Float has returned, so that the component's own liveness is the one the
  // sequence links to.
  tween.alive = MotionLinks::Of(widget);
  return tween;
}

Tween Tweens::Fade(Graphic& target, float toAlpha, float duration) {
  return ComponentFloat(
      target, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, toAlpha, duration);
}

Tween Tweens::Fade(CanvasGroup& target, float toAlpha, float duration) {
  return ComponentFloat(
      target, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, toAlpha, duration);
}

Tween Tweens::ScrambleText(Text& target, std::string finalText, float duration) {
  ComponentRef<Text> ref = RefTo(&target);
  Tween tween = Scramble(
      target.gameObject(),
      [ref](GameObject&, const std::string& shown) {
        if (auto text = ref.lock()) text->text = shown;
      },
      std::move(finalText), duration);
  // Replaces the object's liveness set by Scramble with that of the text component.
  tween.alive = MotionLinks::Of(target);
  return tween;
}

Tween Tweens::Float(GameObject& target, std::function<float(GameObject&)> get,
                    std::function<void(GameObject&, float)> set, float to, float duration) {
  return Property<float>(target, std::move(get), std::move(set), to, duration);
}

// Has no begin step because the text shown before does not matter: the first step replaces it with
// digits. Unsettled places get new digits on each advance, so they flicker until they settle.
Tween Tweens::Scramble(GameObject& target, std::function<void(GameObject&, const std::string&)> setText,
                       std::string finalText, float duration) {
  ObjectRef ref = target.Ref();
  Tween tween;
  tween.duration = duration;
  tween.ease = Easing::Type::Linear;
  tween.alive = MotionLinks::Of(target);
  tween.apply = [ref, setText = std::move(setText), finalText = std::move(finalText)](float progress) {
    // Left of :: the lookup passes over functions, so this names the class that builds the text
    // and not the member function of the same name.
    if (auto object = ref.lock()) setText(*object, ScrambleText::At(finalText, progress, PresentationRandom()));
  };
  return tween;
}

}  // namespace yorunagi::platform
