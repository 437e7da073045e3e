/*
 * Plays the short visual effects of a fight: damage, recovery and reward texts, falling drops,
 * support flourishes, smoke and event pictures. A caller starts most of them through a show
 * method, which builds a tween sequence or sets a timer whose last step calls the matching hide or
 * end method. Damage, recovery and support effects go back to the ObjectPool and are used again,
 * so their show methods first undo what an earlier run left behind. The reward text, the drops and
 * the smoke destroy themselves instead.
 */
#include "battle/BattleEffects.hpp"

#include "battle/ObjectPool.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCriticalGold{1.0f, 0.81f, 0.0f, 1.0f};
const Color kHpGreen{0.31f, 1.0f, 0.31f, 1.0f};
const Color kSpBlue{0.31f, 0.62f, 1.0f, 1.0f};

// The picture of a world object, faded through its colour's alpha.
Tween FadeWorldPicture(GameObject& object, float to, float duration) {
  // An object without a SpriteRenderer reads as fully opaque and ignores the writes, so a fade on
  // it changes nothing.
  return Tweens::Float(
      object,
      [](GameObject& o) {
        auto* sprite = o.GetComponent<SpriteRenderer>();
        return sprite ? sprite->color.a : 1.0f;
      },
      [](GameObject& o, float a) {
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->color.a = a;
      },
      to, duration);
}

Vector2 AnchoredOf(GameObject* object) {
  return object && object->rectTransform() ? object->rectTransform()->anchoredPosition : Vector2{};
}

}  // namespace

// An int argument is cast straight to a sound and accepted only when that value has a name; a text
// argument is looked up by name.
std::optional<GameUtility::SEType> SoundOfEvent(const AnimationEvent& event) {
  if (event.argument == AnimationEvent::Argument::Int) {
    const auto se = static_cast<GameUtility::SEType>(event.intValue);
    if (GameUtility::GetSEName(se).empty()) return std::nullopt;
    return se;
  }
  // Walks the values from 0 and stops at the first without a name, so named sounds must be
  // contiguous from 0 or the later ones are not found. The empty test comes before the comparison,
  // so an event with an empty text gives nullopt.
  for (int value = 0;; ++value) {
    const auto se = static_cast<GameUtility::SEType>(value);
    const std::string_view name = GameUtility::GetSEName(se);
    if (name.empty()) return std::nullopt;
    if (name == event.stringValue) return se;
  }
}

void HookSoundEvents(Animator& animator) {
  animator.On("SoundEffect", [](const AnimationEvent& e) {
    if (auto se = SoundOfEvent(e)) GameUtility::RequestSE(*se);
  });
}

// ---- DamageText ------------------------------------------------------------------------------------

void DamageText::ShowDamageText(bool isCritical, float offsetX) {
  if (text == nullptr) return;
  GameObject& moving = rect != nullptr ? *rect : gameObject();
  // A pooled text comes back with alpha 0 from its last fade; setting the whole colour makes it
  // opaque again.
  text->color = isCritical ? kCriticalGold : kWhite;
  // Undoes the 1.25 growth that a critical hit left on this object in an earlier use.
  moving.transform().localScale = {1.0f, 1.0f, 1.0f};
  Tweens::KillAll(*this);
  const Vector2 from = AnchoredOf(&moving);
  // The jump takes 0.5 s, a critical grows during its first 0.4 s, and the fade adds 0.4 s, so the
  // number is released after 0.9 s. It starts from the current anchored position, so the caller
  // must place the widget first.
  Sequence show;
  show.Append(Tweens::JumpAnchored(moving, {from.x + offsetX, from.y}, 50.0f, 1, 0.5f));
  if (isCritical) show.Join(Tweens::Scale(moving, {1.25f, 1.25f, 1.0f}, 0.4f));
  show.Append(Tweens::Fade(*text, 0.0f, 0.4f));
  show.OnComplete([this] { HideDamageText(); });
  Tweens::Play(std::move(show), *this);
}

void DamageText::HideDamageText() { ObjectPool::instance().ReleasePooledObject(&gameObject()); }

// ---- RecoveryText ------------------------------------------------------------------------------------

void RecoveryText::ShowRecoveryText(bool isSpRecovery) {
  if (text == nullptr) return;
  GameObject& moving = rect != nullptr ? *rect : gameObject();
  // Restores the alpha lost in the last fade too; the scale needs no reset because this text only
  // moves and fades.
  text->color = isSpRecovery ? kSpBlue : kHpGreen;
  Tweens::KillAll(*this);
  Sequence show;
  show.Append(Tweens::MoveAnchoredY(moving, AnchoredOf(&moving).y + 40.0f, 0.5f));
  show.Append(Tweens::Fade(*text, 0.0f, 0.2f));
  show.OnComplete([this] { HideRecoveryText(); });
  Tweens::Play(std::move(show), *this);
}

void RecoveryText::HideRecoveryText() { ObjectPool::instance().ReleasePooledObject(&gameObject()); }

// ---- ExpAndSoulText ------------------------------------------------------------------------------------

std::string ExpAndSoulText::Compose(int exp, int soul) {
  // With 120 and 30 this gives two coloured lines, +120 and +30; with a soul of 0 or less the
  // second line and its line break are left out.
  std::string shown = "<color=magenta>+" + std::to_string(exp) + "</color>";
  if (soul > 0) shown += "\n<color=#0089ffff>+" + std::to_string(soul) + "</color>";
  return shown;
}

void ExpAndSoulText::ShowExpAndSoulText(int exp, int soul) {
  if (text == nullptr) return;
  text->text = Compose(exp, soul);
  // Holds for 0.7 s and fades for 1 s. The object is destroyed afterwards, so unlike the pooled
  // texts it has no colour to reset.
  Sequence show;
  show.AppendInterval(0.7f);
  show.Append(Tweens::Fade(*text, 0.0f, 1.0f));
  show.OnComplete([this] { HideExpAndCoinText(); });
  Tweens::Play(std::move(show), *this);
}

void ExpAndSoulText::HideExpAndCoinText() { GameObject::Destroy(&gameObject()); }

// ---- DropItemEffect ------------------------------------------------------------------------------------

void DropItemEffect::ShowDropItemEffect(float moveDistance) {
  if (dropItem == nullptr) return;
  const Vector3 p = transform().position();
  Sequence show;
  show.Append(Tweens::JumpWorld(*dropItem, {p.x, p.y - moveDistance, 0.0f}, 2.0f, 1, 0.6f));
  show.Append(FadeWorldPicture(*dropItem, 0.0f, 0.8f));
  show.OnComplete([this] { EndDropItemEffect(); });
  Tweens::Play(std::move(show), *this);
}

void DropItemEffect::EndDropItemEffect() { GameObject::Destroy(&gameObject()); }

// ---- DropSoulEffect ------------------------------------------------------------------------------------

void DropSoulEffect::ShowDropSoulEffect(float moveDistance) {
  struct Piece {
    GameObject* picture;
    float x, height, time;
  };
  const float d = moveDistance;
  // Each row holds the picture, its sideways landing place, jump height and seconds; the unequal
  // times make the pieces land one after another.
  const Piece pieces[] = {{dropSoul1, -1.2f, 2.0f, 0.6f},
                          {dropSoul2, -0.6f, 1.7f, 0.5f},
                          {dropSoul3, 0.7f, 2.0f, 0.55f},
                          {dropSoul4, 1.2f, 0.85f, 0.4f}};
  Sequence show;
  bool first = true;
  for (const Piece& piece : pieces) {
    if (piece.picture == nullptr) continue;
    Tween jump = Tweens::JumpLocal(*piece.picture, {piece.x, -d, 0.0f}, piece.height, 1, piece.time);
    // The first piece present is appended and the others join it, so they all jump together. A
    // flag is used instead of the index so this still works when dropSoul1 is missing.
    if (first) {
      show.Append(std::move(jump));
    } else {
      show.Join(std::move(jump));
    }
    first = false;
  }
  // Starts a second group: the first fade is appended behind the jumps, where joining it would
  // fade the pieces in mid-air.
  first = true;
  for (const Piece& piece : pieces) {
    if (piece.picture == nullptr) continue;
    Tween fade = FadeWorldPicture(*piece.picture, 0.0f, 0.8f);
    if (first) {
      show.Append(std::move(fade));
    } else {
      show.Join(std::move(fade));
    }
    first = false;
  }
  show.OnComplete([this] { EndDropSoulEffect(); });
  Tweens::Play(std::move(show), *this);
}

void DropSoulEffect::EndDropSoulEffect() { GameObject::Destroy(&gameObject()); }

// ---- SupportEffect ------------------------------------------------------------------------------------

void SupportEffect::Awake() {
  if (supportEffectAnimator == nullptr) supportEffectAnimator = gameObject().GetComponentInChildren<Animator>(true);
  if (supportEffectAnimator != nullptr) HookSoundEvents(*supportEffectAnimator);
}

void SupportEffect::SetTarget(GameObject* target, float offsetX, float offsetY) {
  // Only the pointer is kept, so the target has to outlive the showing; LateUpdate reads its
  // position until the effect is hidden.
  targetTrans = target;
  targetOffsetX = offsetX;
  targetOffsetY = offsetY;
}

void SupportEffect::ShowSupportEffect(const std::string& animeName) {
  gameObject().SetActive(true);
  isShow = true;
  if (supportEffectAnimator != nullptr && !animeName.empty()) supportEffectAnimator->Play(animeName);
  // A timer still pending from an earlier showing would hide this one too soon; cancelling it
  // gives the new showing its full 0.4 s.
  Timers::CancelInvoke(*this, "HideRecoveryEffect");
  Timers::Invoke(*this, "HideRecoveryEffect", 0.4f, [this] { HideRecoveryEffect(); });
}

void SupportEffect::LateUpdate(float) {
  if (!isShow || targetTrans == nullptr) return;
  const Vector3 target = targetTrans->transform().position();
  // Only x and y follow the target; the effect keeps its own depth.
  const float z = transform().position().z;
  transform().SetPosition({target.x + targetOffsetX, target.y + targetOffsetY, z});
}

void SupportEffect::HideRecoveryEffect() {
  // Keeps LateUpdate from moving the object while it lies in the pool.
  isShow = false;
  ObjectPool::instance().ReleasePooledObject(&gameObject());
}

// ---- SmokeEffect ------------------------------------------------------------------------------------

void SmokeEffect::Awake() {
  if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) {
    animator->On("HideSmoke", [this](const AnimationEvent&) { HideSmoke(); });
    HookSoundEvents(*animator);
  }
  // A smoke animation without its end event still clears away.
  GameObject::Destroy(&gameObject(), 3.0f);
}

void SmokeEffect::HideSmoke() { GameObject::Destroy(&gameObject()); }

// ---- EventEffect ------------------------------------------------------------------------------------

void EventEffect::ShowEventEffect() {
  if (eventEffect == nullptr) return;
  Sequence show;
  show.AppendInterval(0.5f);
  show.Append(Tweens::MoveLocalY(*eventEffect, 0.3f, 0.6f));
  show.Append(FadeWorldPicture(*eventEffect, 0.0f, 0.6f));
  show.OnComplete([this] { EndEffect(); });
  Tweens::Play(std::move(show), *this);
}

// Removes only the picture, not the object that carries this component. Clearing the pointer makes
// a later ShowEventEffect return at once.
void EventEffect::EndEffect() {
  if (eventEffect != nullptr) GameObject::Destroy(eventEffect);
  eventEffect = nullptr;
}

// ---- DamageEventEffect ------------------------------------------------------------------------------------

void DamageEventEffect::Awake() {
  if (damageEventAnimator == nullptr) damageEventAnimator = gameObject().GetComponentInChildren<Animator>(true);
  if (damageEventAnimator != nullptr) HookSoundEvents(*damageEventAnimator);
}

void DamageEventEffect::ShowDamageEventEffect() {
  Timers::Invoke(*this, "PlayDamageEvent", 0.7f, [this] {
    if (damageEventAnimator != nullptr) damageEventAnimator->Play("DamageEventEffect");
  });
}

// ---- registration ------------------------------------------------------------------------------------

void RegisterBattleEffects() {
  ComponentRegistry::Register<DamageText>("DamageText");
  ComponentRegistry::Register<RecoveryText>("RecoveryText");
  ComponentRegistry::Register<ExpAndSoulText>("ExpAndSoulText");
  ComponentRegistry::Register<DropItemEffect>("DropItemEffect");
  ComponentRegistry::Register<DropSoulEffect>("DropSoulEffect");
  ComponentRegistry::Register<SupportEffect>("SupportEffect");
  ComponentRegistry::Register<SmokeEffect>("SmokeEffect");
  ComponentRegistry::Register<EventEffect>("EventEffect");
  ComponentRegistry::Register<DamageEventEffect>("DamageEventEffect");
  RegisterBuildUpEffect();  // shared with the item panel
}

}  // namespace yorunagi
