/*
 * Each frame the view has the save code deliver its finished results, takes at most one waiting
 * notice and shows it on a strip built once at awake. One number, `shownFor_`, holds the display
 * state: negative means hidden, otherwise it is the age of the notice, and both the fade and the
 * hiding follow from it. The strip is a widget tree of its own behind a weak reference, so it is
 * looked up anew for each use and nothing is drawn once it is gone.
 */
#include "services/SaveNoticeView.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "services/ServiceWidgets.hpp"

namespace yorunagi {

using platform::Color;
using platform::GameObject;

namespace {

const Color kStripColor = Color::FromBytes(24, 18, 32, 235);
const Color kFailedColor = Color::FromBytes(255, 196, 120);
const Color kSavedColor = Color::FromBytes(170, 235, 170);

}  // namespace

void SaveNoticeView::OnSingletonAwake() {
  GameObject* layer = service_widgets::Layer("SaveStatusStrip", kLayerOrder, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -58.0f},
                                             {1040.0f, 84.0f});
  auto* group = layer->AddComponent<platform::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;
  service_widgets::Panel(layer, kStripColor, 16.0f)->raycastTarget = false;
  GameObject* icon = service_widgets::Widget(layer, "SaveStatusIcon", {0, 0.5f}, {0, 0.5f}, {46, 0}, {52, 52});
  service_widgets::Emoji(icon, "SaveStatusIcon", "\xF0\x9F\x92\xBE");  // floppy disk
  // Stretched over the strip, then narrowed: 1040 - 120 leaves 920 wide and 84 - 12 leaves 72
  // high, shifted 40 to the right to clear the icon.
  GameObject* text = service_widgets::Widget(layer, "SaveStatusText", {0, 0}, {1, 1}, {40, 0}, {-120, -12});
  service_widgets::Label(text, "", 26, kFailedColor, platform::Text::Alignment::MiddleLeft);
  layer->SetActive(false);
  layer_ = layer->Ref();
}

void SaveNoticeView::OnDestroy() {
  // The strip outlives scene loads and is no child of this object, so it has to be destroyed along
  // with the view.
  if (GameObject* layer = strip()) GameObject::Destroy(layer);
  layer_.reset();
}

GameObject* SaveNoticeView::strip() const {
  auto layer = layer_.lock();
  return layer != nullptr && !layer->IsDestroyed() ? layer.get() : nullptr;
}

platform::Text* SaveNoticeView::label() const {
  GameObject* layer = strip();
  GameObject* text = layer != nullptr ? layer->FindChild("SaveStatusText") : nullptr;
  return text != nullptr ? text->GetComponent<platform::Text>() : nullptr;
}

std::string SaveNoticeView::TextOf(const SaveNotices::Notice& notice) {
  if (notice.kind == SaveNotices::Notice::Kind::SavedAgain) return GamePlayManager::LocalizeText("Word_SaveWorksAgain");
  const std::string pattern = GamePlayManager::LocalizeText("Word_SaveFailed");
  const std::string reason = GamePlayManager::LocalizeText(notice.reasonKey);
  // The pattern is known only at run time, so a stray brace in the text table throws here instead
  // of failing the build.
  try {
    return fmt::format(fmt::runtime(pattern), reason);
  } catch (const fmt::format_error&) {
    return pattern + " " + reason;  // a broken text table still tells the player
  }
}

void SaveNoticeView::Update(float deltaSeconds) {
  SaveData::DeliverFinishedSaves();  // the writer's results reach the player from here
  // A notice that comes while another shows replaces it and restarts the clock.
  if (std::optional<SaveNotices::Notice> notice = SaveNotices::Take()) Show(*notice);
  if (!IsShowing()) return;
  shownFor_ += deltaSeconds;
  if (shownFor_ >= kShownSeconds) {
    Hide();
    return;
  }
  SyncAlpha();
}

void SaveNoticeView::Show(const SaveNotices::Notice& notice) {
  GameObject* layer = strip();
  platform::Text* text = label();
  if (layer == nullptr || text == nullptr) return;
  text->text = TextOf(notice);
  text->color = notice.kind == SaveNotices::Notice::Kind::Failed ? kFailedColor : kSavedColor;
  shownFor_ = 0.0f;
  layer->SetActive(true);
  SyncAlpha();
}

void SaveNoticeView::Hide() {
  shownFor_ = -1.0f;
  if (GameObject* layer = strip()) layer->SetActive(false);
}

void SaveNoticeView::SyncAlpha() {
  GameObject* layer = strip();
  auto* group = layer != nullptr ? layer->GetComponent<platform::CanvasGroup>() : nullptr;
  if (group == nullptr) return;
  // The smaller ramp wins: 0.2 s in, fade-in gives 0.5; at 5.8 s fade-out gives 0.5; at 3 s both
  // are far above 1 and the clamp makes the strip opaque.
  const float fadeIn = shownFor_ / kFadeSeconds;
  const float fadeOut = (kShownSeconds - shownFor_) / kFadeSeconds;
  group->alpha = std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f);
}

}  // namespace yorunagi
