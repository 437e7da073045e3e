/*
 * Draws the house ads by polling: each frame the view asks the service which banner and video are
 * up and copies that state into two template layers. Present supplies the service and places
 * whichever layer is missing, and a refresh whose layer is gone returns early. Banner and video
 * draw from one creative table and remember the last index drawn, so pictures and texts change
 * only with the creative, while the countdown and the motion are worked out anew each frame from
 * the seconds left.
 */
#include "services/HouseAdView.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"
#include "platform/motion/Easing.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/Transform.hpp"
#include "services/HouseAdService.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "services/ServiceWidgets.hpp"

namespace yorunagi {

using platform::Color;
using platform::GameObject;
namespace w = service_widgets;

namespace {

// The game's own features the house ads promote; texts "Ad_Headline<n>" and "Ad_Subline<n>".
struct Creative {
  const char* picture;
  const char* emoji;
};

// The position in this table picks the texts as well, so a fifth entry needs "Ad_Headline5" and
// "Ad_Subline5" and shortens each scene of the video.
constexpr std::array<Creative, 4> kCreatives{{{"Oni", "👹"}, {"Castle", "🏯"}, {"Tree", "🌳"}, {"Swords", "⚔️"}}};

// Text keys count from 1 and the table from 0: index 0 reads "Ad_Headline1".
std::string CreativeText(const char* kind, int index) {
  return GamePlayManager::LocalizeText(std::string(kind) + std::to_string(index + 1));
}

std::string CountdownText(int seconds) {
  std::string pattern = GamePlayManager::LocalizeText("Ad_Countdown");
  try {
    return fmt::format(fmt::runtime(pattern), seconds);
  } catch (const fmt::format_error&) {
    return pattern;  // a broken table text shows as it stands
  }
}

// Without a sprite the image is made fully clear.
void ShowPicture(platform::Image& image, const Creative& creative) {
  image.sprite = w::EmojiSprite(creative.picture, creative.emoji);
  image.color = image.sprite != nullptr ? Color::White() : Color::Clear();
}

// One of the templates as a layer of its own above the game, kept across scene loads like
// the service it shows; nullptr (and a line on stderr) when its file is broken.
GameObject* PlaceLayer(const std::string& templatePath) {
  std::string error;
  const auto layer = platform::SceneFile::LoadTemplate(templatePath, error);
  if (layer == nullptr) {
    std::fprintf(stderr, "yorunagi: house ads: %s\n", error.c_str());
    return nullptr;
  }
  GameObject* placed = GameObject::Instantiate(*layer);
  GameObject::DontDestroyOnLoad(placed);
  // Stays off until a refresh finds something to show.
  placed->SetActive(false);
  return placed;
}

}  // namespace

void HouseAdView::RegisterComponents() {
  platform::RegisterEngineComponents();
  RegisterLocalizeComponents();
  RegisterServiceComponents();
}

// May be called again: layers still alive are kept and follow the new service. With a null service
// both are switched off.
void HouseAdView::Present(std::shared_ptr<HouseAdService> service) {
  service_ = std::move(service);
  RegisterComponents();
  if (bannerRoot() == nullptr) PlaceBanner();
  if (videoRoot() == nullptr) PlaceVideo();
  RefreshBanner();
  RefreshVideo();
}

void HouseAdView::PlaceBanner() {
  GameObject* layer = PlaceLayer("UI/Ads/HouseAdBanner");
  if (layer == nullptr) return;
  bannerLayer_ = layer->Ref();
  // bannerCreative_ is not touched here; starting at -1, it makes the first visible refresh write
  // the picture and both texts.
  ShowPicture(*banner()->icon, kCreatives[0]);
}

void HouseAdView::PlaceVideo() {
  GameObject* layer = PlaceLayer("UI/Ads/HouseAdVideo");
  if (layer == nullptr) return;
  videoLayer_ = layer->Ref();
  HouseAdVideo& parts = *video();
  parts.title->text = GamePlayManager::LocalizeText("Ad_Title");
  ShowPicture(*parts.sparkle, {"Sparkle", "✨"});
  ShowPicture(*parts.hero, kCreatives[0]);
  // The listener holds only a weak reference, so a click after the view is gone does nothing. It
  // reads service_ at click time and so reaches the service presented last.
  parts.closeButton->onClick.AddListener([view = platform::RefTo(this)] {
    if (auto live = view.lock(); live != nullptr && live->service_ != nullptr) live->service_->CloseVideo();
  });
}

// An object can be marked destroyed while something still holds it, hence both checks. The shared
// hold ends on return, so use the pointer at once and don't store it.
GameObject* HouseAdView::Live(const platform::ObjectRef& layer) {
  auto object = layer.lock();
  return object != nullptr && !object->IsDestroyed() ? object.get() : nullptr;
}

HouseAdBanner* HouseAdView::banner() const {
  GameObject* layer = bannerRoot();
  return layer != nullptr ? layer->GetComponent<HouseAdBanner>() : nullptr;
}

HouseAdVideo* HouseAdView::video() const {
  GameObject* layer = videoRoot();
  return layer != nullptr ? layer->GetComponent<HouseAdVideo>() : nullptr;
}

GameObject* HouseAdView::closeButton() const {
  HouseAdVideo* parts = video();
  return parts != nullptr ? &parts->closeButton->gameObject() : nullptr;
}

platform::Text* HouseAdView::countdownText() const {
  HouseAdVideo* parts = video();
  return parts != nullptr ? parts->countdown : nullptr;
}

// The layers are roots of their own, so they have to be destroyed here explicitly.
void HouseAdView::OnDestroy() {
  GameObject::Destroy(bannerRoot());
  GameObject::Destroy(videoRoot());
  bannerLayer_.reset();
  videoLayer_.reset();
}

void HouseAdView::Update(float) {
  RefreshBanner();
  RefreshVideo();
}

void HouseAdView::RefreshBanner() {
  GameObject* layer = bannerRoot();
  if (layer == nullptr) return;
  const auto shownBanner = service_ != nullptr ? service_->Banner() : nullptr;
  const bool shown = shownBanner != nullptr && shownBanner->IsLoaded() && shownBanner->IsVisible();
  if (layer->activeSelf() != shown) layer->SetActive(shown);
  if (!shown) return;
  const int index = shownBanner->CreativeIndex(static_cast<int>(kCreatives.size()));
  if (index == bannerCreative_) return;
  bannerCreative_ = index;
  HouseAdBanner& parts = *banner();
  ShowPicture(*parts.icon, kCreatives[static_cast<std::size_t>(index)]);
  parts.headline->text = CreativeText("Ad_Headline", index);
  parts.subline->text = CreativeText("Ad_Subline", index);
}

void HouseAdView::RefreshVideo() {
  GameObject* layer = videoRoot();
  if (layer == nullptr) return;
  const auto playing = service_ != nullptr ? service_->PlayingVideo() : nullptr;
  const bool shown = playing != nullptr;
  if (layer->activeSelf() != shown) layer->SetActive(shown);
  if (!shown) {
    // Forgetting the index makes the next video fill in its hero and tagline again, whichever
    // scene the last one ended on.
    videoCreative_ = -1;
    return;
  }
  HouseAdVideo& parts = *video();
  const float length = static_cast<float>(service_->timing().videoLength.count()) / 1000.0f;
  const float left = playing->SecondsLeft();
  const float played = std::max(length - left, 0.0f);
  // Rounded up, so 14.2 seconds left reads 15 and 0 appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(left));
  parts.countdown->text = CountdownText(seconds);
  parts.ringNumber->text = std::to_string(seconds);
  parts.progress->fillAmount = playing->PlayedFraction();

  // One scene per creative, each sliding in from the right and settling.
  const float sceneLength = length / static_cast<float>(kCreatives.size());
  // With a 15 second video each of the four scenes lasts 3.75 seconds: 8 seconds played gives
  // 2.13, so index 2. At the very end the quotient reaches 4 and is clamped to 3. The 0.001 floor
  // avoids dividing by zero for a video of no length.
  const int index =
      std::clamp(static_cast<int>(played / std::max(sceneLength, 0.001f)), 0, static_cast<int>(kCreatives.size()) - 1);
  if (index != videoCreative_) {
    videoCreative_ = index;
    ShowPicture(*parts.hero, kCreatives[static_cast<std::size_t>(index)]);
    parts.tagline->text = CreativeText("Ad_Headline", index);
  }
  const float sceneTime = played - sceneLength * static_cast<float>(index);
  // The entrance takes 0.6 seconds: x runs from 660 to 160 while hero and tagline go from clear to
  // opaque.
  const float eased = platform::Easing::Evaluate(platform::Easing::Type::OutQuad, sceneTime / 0.6f);
  parts.hero->rectTransform()->anchoredPosition = {160.0f + 500.0f * (1.0f - eased),
                                                   10.0f + 12.0f * std::sin(played * 3.0f)};
  // Must follow ShowPicture, which sets full white on a scene change; otherwise a new hero would
  // flash before fading in.
  parts.hero->color = Color::White().WithAlpha(eased);
  parts.tagline->color = Color::White().WithAlpha(eased);
  const float pulse = 1.0f + 0.04f * std::sin(played * 1.7f);
  parts.moon->transform().localScale = {pulse, pulse, 1.0f};
  // The sine is shifted and halved to keep alpha within 0 to 1.
  parts.sparkle->color = Color::White().WithAlpha(0.5f + 0.5f * std::sin(played * 4.0f));
}

}  // namespace yorunagi
