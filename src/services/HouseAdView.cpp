#include "services/HouseAdView.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "BuildSettings.hpp"
#include "foundation/Localize.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/motion/Easing.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "services/HouseAdService.hpp"
#include "services/PixelOutline.hpp"
#include "services/ServiceWidgets.hpp"

namespace yorunagi {

using platform::Color;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
namespace w = service_widgets;

namespace {

// The game's own features the house ads promote, in both languages.
struct Creative {
  const char* picture;
  const char* emoji;
  const char* headline[2];
  const char* subline[2];
};

constexpr std::array<Creative, 4> kCreatives{{
    {"Oni", "👹", {"三度の災厄を乗り越えろ", "Survive three Disasters"}, {"ハードモードで真の妖怪が待つ", "True yokai wait in Hard mode"}},
    {"Castle", "🏯", {"オンラインステージ配信中", "Online stages are live"}, {"固定レベルで腕試し", "Test your skill at a fixed level"}},
    {"Tree", "🌳", {"スキルツリーで強くなれ", "Grow on the skill trees"}, {"侍・忍者・僧、それぞれの道", "Samurai, Ninja and Monk, each their own way"}},
    {"Swords", "⚔️", {"EXオプションを厳選しよう", "Hunt for EX options"}, {"装備に最大4つのEX効果", "Up to four EX effects on every item"}},
}};

const char* InLanguage(const char* const (&texts)[2]) {
  return texts[Localize::CurrentCode() == Localize::kJapaneseCode ? 0 : 1];
}

std::string CountdownText(int seconds) {
  if (Localize::CurrentCode() == Localize::kJapaneseCode) return "報酬獲得まで あと " + std::to_string(seconds) + " 秒";
  return "Reward in " + std::to_string(seconds) + " s";
}

std::string PlayText() { return InLanguage({"▶ 遊ぶ", "▶ Play"}); }

std::string AdBadgeText() { return InLanguage({"広告", "AD"}); }

const Color kNight = Color::FromBytes(22, 20, 48);
const Color kDusk = Color::FromBytes(58, 34, 84);
const Color kGold = Color::FromBytes(240, 196, 92);
const Color kMist = Color::FromBytes(200, 200, 225);

void AdBadge(GameObject* parent, Vector2 anchor, Vector2 position) {
  GameObject* badge = w::Widget(parent, "AdBadge", anchor, anchor, position, {52.0f, 26.0f});
  w::Panel(badge, kGold, 6.0f)->raycastTarget = false;
  w::Label(w::Widget(badge, "Label", {0, 0}, {1, 1}), AdBadgeText(), 16, kNight);
}

}  // namespace

void HouseAdView::Present(std::shared_ptr<HouseAdService> service) {
  service_ = std::move(service);
  if (bannerRoot() == nullptr) BuildBanner();
  if (videoRoot() == nullptr) BuildVideo();
  RefreshBanner();
  RefreshVideo();
}

void HouseAdView::BuildBanner() {
  GameObject* banner = w::Layer("HouseAdBanner", kBannerOrder, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight * 0.5f},
                         {0.0f, kBannerHeight});
  auto* back = w::Panel(banner, kDusk);
  back->gradient = true;
  back->gradientColor = kNight;
  w::Panel(w::Widget(banner, "TopLine", {0, 1}, {1, 1}, {0, -1}, {0, 2}), kGold)->raycastTarget = false;
  AdBadge(banner, {0.0f, 0.5f}, {44.0f, 0.0f});
  bannerIcon_ = w::Emoji(w::Widget(banner, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {112.0f, 0.0f}, {48, 48}),
                         kCreatives[0].picture, kCreatives[0].emoji);
  GameObject* texts = w::Widget(banner, "Texts", {0.0f, 0.0f}, {1.0f, 1.0f}, {-22.0f, 0.0f}, {-356.0f, -8.0f});
  bannerHeadline_ = w::Label(w::Widget(texts, "Headline", {0, 0.5f}, {1, 1}), "", 24, Color::White(),
                             Text::Alignment::MiddleLeft);
  bannerSubline_ = w::Label(w::Widget(texts, "Subline", {0, 0}, {1, 0.5f}), "", 17, kMist, Text::Alignment::MiddleLeft);
  GameObject* play = w::Widget(banner, "Play", {1.0f, 0.5f}, {1.0f, 0.5f}, {-96.0f, 0.0f}, {150.0f, 40.0f});
  w::Panel(play, kGold, 20.0f)->raycastTarget = false;
  w::Label(w::Widget(play, "Label", {0, 0}, {1, 1}), PlayText(), 20, kNight);
  banner->SetActive(false);
  bannerLayer_ = banner->Ref();
}

void HouseAdView::BuildVideo() {
  GameObject* video = w::Layer("HouseAdVideo", kVideoOrder);
  auto* back = w::Panel(video, kNight);  // catches every tap: the game below waits
  back->gradient = true;
  back->gradientColor = kDusk;

  GameObject* moon = w::Widget(video, "Moon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-330.0f, 120.0f}, {220, 220});
  w::Panel(moon, Color::FromBytes(250, 236, 190), 110.0f)->raycastTarget = false;
  moon_ = &moon->transform();
  sparkle_ = w::Emoji(w::Widget(video, "Sparkle", {0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f, 230.0f}, {64, 64}),
                        "Sparkle", "✨");
  w::Panel(w::Widget(video, "Ground", {0, 0}, {1, 0}, {0, 90}, {0, 180}), Color::FromBytes(12, 10, 28))
      ->raycastTarget = false;

  auto* title = w::Label(w::Widget(video, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {160.0f, -150.0f}, {700, 110}),
                         build_settings::kProductName, 84, kGold);
  auto* outline = title->gameObject().AddComponent<PixelOutline>();
  outline->effectColor = Color::FromBytes(70, 20, 40);
  outline->effectDistance = {3.0f, -3.0f};
  outline->EightDirection = true;

  hero_ = w::Widget(video, "Hero", {0.5f, 0.5f}, {0.5f, 0.5f}, {160.0f, 10.0f}, {170, 170});
  heroImage_ = w::Emoji(hero_, kCreatives[0].picture, kCreatives[0].emoji);
  tagline_ = w::Label(w::Widget(video, "Tagline", {0.5f, 0.5f}, {0.5f, 0.5f}, {160.0f, -130.0f}, {820, 60}), "",
                      36, Color::White());
  tagline_->gameObject().AddComponent<PixelOutline>()->effectDistance = {2.0f, -2.0f};

  GameObject* bar = w::Widget(video, "Progress", {0.1f, 0.0f}, {0.9f, 0.0f}, {0.0f, 70.0f}, {0.0f, 12.0f});
  w::Panel(bar, Color::FromBytes(60, 56, 96), 6.0f)->raycastTarget = false;
  progress_ = w::Panel(w::Widget(bar, "Fill", {0, 0}, {1, 1}), kGold, 6.0f);
  progress_->type = platform::Image::Type::Filled;
  progress_->raycastTarget = false;
  countdownText_ = w::Label(w::Widget(video, "Countdown", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 116.0f}, {700, 44}),
                            "", 26, kMist);

  AdBadge(video, {0.0f, 1.0f}, {50.0f, -34.0f});
  GameObject* ring = w::Widget(video, "Ring", {1.0f, 1.0f}, {1.0f, 1.0f}, {-140.0f, -50.0f}, {60, 60});
  auto* face = w::Panel(ring, kNight, 30.0f);
  face->borderWidth = 4.0f;
  face->borderColor = kGold;
  face->raycastTarget = false;
  ringNumber_ = w::Label(ring, "", 24, Color::White());

  closeButton_ = w::Widget(video, "CloseButton", {1.0f, 1.0f}, {1.0f, 1.0f}, {-56.0f, -50.0f}, {60, 60});
  w::Panel(closeButton_, Color::FromBytes(235, 235, 245), 30.0f);
  w::Label(w::Widget(closeButton_, "Label", {0, 0}, {1, 1}), "×", 40, kNight);
  closeButton_->AddComponent<platform::Button>()->onClick.AddListener(
      [view = platform::RefTo(this)] {
        if (auto live = view.lock(); live != nullptr && live->service_ != nullptr) live->service_->CloseVideo();
      });
  video->SetActive(false);
  videoLayer_ = video->Ref();
}

GameObject* HouseAdView::Live(const platform::ObjectRef& layer) {
  auto object = layer.lock();
  return object != nullptr && !object->IsDestroyed() ? object.get() : nullptr;
}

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
  const auto banner = service_ != nullptr ? service_->Banner() : nullptr;
  const bool shown = banner != nullptr && banner->IsLoaded() && banner->IsVisible();
  if (layer->activeSelf() != shown) layer->SetActive(shown);
  if (!shown) return;
  const int index = banner->CreativeIndex(static_cast<int>(kCreatives.size()));
  if (index == bannerCreative_) return;
  bannerCreative_ = index;
  const Creative& creative = kCreatives[static_cast<std::size_t>(index)];
  bannerIcon_->sprite = w::EmojiSprite(creative.picture, creative.emoji);
  bannerHeadline_->text = InLanguage(creative.headline);
  bannerSubline_->text = InLanguage(creative.subline);
}

void HouseAdView::RefreshVideo() {
  GameObject* layer = videoRoot();
  if (layer == nullptr) return;
  const auto video = service_ != nullptr ? service_->PlayingVideo() : nullptr;
  const bool shown = video != nullptr;
  if (layer->activeSelf() != shown) layer->SetActive(shown);
  if (!shown) {
    videoCreative_ = -1;
    return;
  }
  const float length = static_cast<float>(service_->timing().videoLength.count()) / 1000.0f;
  const float left = video->SecondsLeft();
  const float played = std::max(length - left, 0.0f);
  const int seconds = static_cast<int>(std::ceil(left));
  countdownText_->text = CountdownText(seconds);
  ringNumber_->text = std::to_string(seconds);
  progress_->fillAmount = video->PlayedFraction();

  // One scene per creative, each sliding in from the right and settling.
  const float sceneLength = length / static_cast<float>(kCreatives.size());
  const int index =
      std::clamp(static_cast<int>(played / std::max(sceneLength, 0.001f)), 0, static_cast<int>(kCreatives.size()) - 1);
  if (index != videoCreative_) {
    videoCreative_ = index;
    const Creative& creative = kCreatives[static_cast<std::size_t>(index)];
    heroImage_->sprite = w::EmojiSprite(creative.picture, creative.emoji);
    tagline_->text = InLanguage(creative.headline);
  }
  const float sceneTime = played - sceneLength * static_cast<float>(index);
  const float eased = platform::Easing::Evaluate(platform::Easing::Type::OutQuad, sceneTime / 0.6f);
  hero_->rectTransform()->anchoredPosition = {160.0f + 500.0f * (1.0f - eased), 10.0f + 12.0f * std::sin(played * 3.0f)};
  heroImage_->color = Color::White().WithAlpha(eased);
  tagline_->color = Color::White().WithAlpha(eased);
  const float pulse = 1.0f + 0.04f * std::sin(played * 1.7f);
  moon_->localScale = {pulse, pulse, 1.0f};
  sparkle_->color = Color::White().WithAlpha(0.5f + 0.5f * std::sin(played * 4.0f));
}

}  // namespace yorunagi
