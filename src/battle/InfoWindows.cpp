/*
 * Two banners that show a short text, wait, then fade out and deactivate themselves. Each Show
 * method goes through Restore, which cancels the previous animation and puts content, opacity and
 * position back, and then plays a tween sequence whose completion calls HideInfoWindow.
 * InitPosition has to run before the first show, while the window sits at its resting place,
 * because Restore returns it to the stored point.
 */
#include "battle/InfoWindows.hpp"

#include <algorithm>

#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

namespace {

GameObject& Moving(GameObject* rect, Component& owner) { return rect != nullptr ? *rect : owner.gameObject(); }

Vector2 AnchoredOf(GameObject& object) {
  return object.rectTransform() != nullptr ? object.rectTransform()->anchoredPosition : Vector2{};
}

void SetAnchored(GameObject& object, Vector2 position) {
  if (object.rectTransform() != nullptr) object.rectTransform()->anchoredPosition = position;
}

}  // namespace

// ---- StageSceneInfoWindow ------------------------------------------------------------------------

void StageSceneInfoWindow::InitPosition() { initPosition = AnchoredOf(Moving(rect, *this)); }

void StageSceneInfoWindow::Restore(const std::string& content) {
  // Running tweens are killed before anything is reset; otherwise an earlier hide sequence would
  // go on fading the new content, and its completion would switch the window off too soon.
  Tweens::KillAll(*this);
  if (text != nullptr) text->text = content;
  if (group != nullptr) group->alpha = 1.0f;
  SetAnchored(Moving(rect, *this), initPosition);
  gameObject().SetActive(true);
}

void StageSceneInfoWindow::Slide(float waitSeconds) {
  Sequence hide;
  hide.AppendInterval(waitSeconds);
  // The move ends at anchored x 0 whatever the resting x is, and the fade is joined to it, so both
  // run over the same 0.6 seconds.
  hide.Append(Tweens::MoveAnchoredX(Moving(rect, *this), 0.0f, 0.6f));
  if (group != nullptr) hide.Join(Tweens::Fade(*group, 0.0f, 0.6f));
  hide.OnComplete([this] { HideInfoWindow(); });
  Tweens::Play(std::move(hide), *this);
}

void StageSceneInfoWindow::ShowSoulInfoWindow(int soulValue) {
  const std::string total = std::to_string(soulValue);
  Restore(total);
  Sequence reveal;
  if (text != nullptr) reveal.Append(Tweens::ScrambleText(*text, total, 1.0f));
  Tweens::Play(std::move(reveal), *this);
  // The scramble takes the first second, so the slide waits 1.8 seconds to leave the finished
  // total readable for 0.8. Both sequences run side by side under the same owner, and the next
  // Restore kills them together.
  Slide(1.0f + 0.8f);
}

void StageSceneInfoWindow::ShowEnemyNameWindow(const std::string& name) {
  Restore(name);
  Slide(1.2f);
}

void StageSceneInfoWindow::ShowRecoveryInfoWindow(const std::string& infoText) {
  Restore(infoText);
  Sequence hide;
  hide.AppendInterval(1.2f);
  if (group != nullptr) hide.Append(Tweens::Fade(*group, 0.0f, 0.6f));
  else hide.AppendInterval(0.6f);
  hide.OnComplete([this] { HideInfoWindow(); });
  Tweens::Play(std::move(hide), *this);
}

void StageSceneInfoWindow::HideInfoWindow() { gameObject().SetActive(false); }

// ---- DropItemInfoWindow ------------------------------------------------------------------------

void DropItemInfoWindow::InitPosition() { initPosition = AnchoredOf(Moving(rect, *this)); }

void DropItemInfoWindow::Restore(const std::string& name, bool isMax) {
  Tweens::KillAll(*this);
  if (image != nullptr) image->gameObject().SetActive(!isMax);
  if (text != nullptr) text->text = name;
  FitToText(isMax);
  if (group != nullptr) group->alpha = 1.0f;
  SetAnchored(Moving(rect, *this), initPosition);
  gameObject().SetActive(true);
}

// An item's name sits beside its icon on one line; the full-bag notice has no icon and two
// lines, so it takes the icon's room and the window grows downwards to hold it.
void DropItemInfoWindow::FitToText(bool isMax) {
  RectTransform* window = Moving(rect, *this).rectTransform();
  RectTransform* label = text != nullptr ? text->rectTransform() : nullptr;
  if (window == nullptr || label == nullptr) return;
  // Later calls work from these first sizes instead of the current ones, so a tall notice does not
  // leave the next item name in an enlarged window.
  if (!laidOut_) {
    laidOut_ = true;
    windowSize_ = window->sizeDelta;
    labelSize_ = label->sizeDelta;
    labelX_ = label->anchoredPosition.x;
  }
  constexpr float kMargin = 12.0f;
  label->anchoredPosition.x = isMax ? 0.0f : labelX_;
  // With a window 300 wide the notice's label gets 300 - 24 = 276. The width is set before the
  // text is measured, so a height that depends on wrapping is taken at the new width.
  label->sizeDelta = {isMax ? windowSize_.x - 2.0f * kMargin : labelSize_.x, labelSize_.y};
  const float need = text->PreferredSize().y;
  label->sizeDelta.y = std::max(labelSize_.y, need);
  // A window 50 high stays at 50 for a text needing 30, since 30 + 12 is less, and grows to 72 for
  // one needing 60.
  window->sizeDelta.y = std::max(windowSize_.y, need + kMargin);
}

void DropItemInfoWindow::ShowDropItemWindow(const std::string& name, bool isMax) {
  Restore(name, isMax);
  Sequence hide;
  hide.AppendInterval(1.1f);
  hide.Append(Tweens::MoveAnchoredX(Moving(rect, *this), 0.0f, 0.6f));
  if (group != nullptr) hide.Join(Tweens::Fade(*group, 0.0f, 0.6f));
  hide.OnComplete([this] { HideInfoWindow(); });
  Tweens::Play(std::move(hide), *this);
}

void DropItemInfoWindow::ShowEventDropItemWindow(const std::string& name, bool isMax) {
  Restore(name, isMax);
  Sequence hide;
  hide.AppendInterval(1.0f);
  if (group != nullptr) hide.Append(Tweens::Fade(*group, 0.0f, 0.6f));
  else hide.AppendInterval(0.6f);
  hide.OnComplete([this] { HideInfoWindow(); });
  Tweens::Play(std::move(hide), *this);
}

void DropItemInfoWindow::HideInfoWindow() { gameObject().SetActive(false); }

void RegisterInfoWindows() {
  ComponentRegistry::Register<StageSceneInfoWindow>("StageSceneInfoWindow");
  ComponentRegistry::Register<DropItemInfoWindow>("DropItemInfoWindow");
}

}  // namespace yorunagi
