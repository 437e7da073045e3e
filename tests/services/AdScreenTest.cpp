/*
 * Draws the ads over a plain green game screen and checks pixels, then checks which buttons a tap
 * can reach while a video plays. The fixture loads the scene text and gives one ad service to both
 * an AdManager, which takes the requests, and a HouseAdView, which shows the result. The service
 * is built in manual clock mode, so a test moves it with AdvanceClock and then runs driver frames
 * before looking at the screen. Pixel tests get their surface from Picture already locked and must
 * unlock it themselves.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/Localize.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "services/AdManager.hpp"
#include "services/HouseAdService.hpp"
#include "services/HouseAdView.hpp"
#include "support/Pictures.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi {
namespace {

using namespace std::chrono_literals;
using platform::Engine;
using test_support::CountPixels;
using test_support::Pixel;
using test_support::PixelAt;

// A green game screen so the ads stand out from it.
constexpr const char* kGameScreen = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#1e5a32ff"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Heading", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [900, 80]},
     "components": [{"type": "Text", "text": "Home", "fontSize": 48, "alignment": "MiddleCenter"}]},
    {"name": "MenuButton", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [300, 80]},
     "components": [{"type": "Image", "color": "#c04030ff", "cornerRadius": 16}, {"type": "Button"}]}
  ]}
]})";

// The backdrop #1e5a32 is (30, 90, 50), so the limits leave 20 of slack: green between 70 and 110,
// red under 50, blue under 70. The red menu button (192, 64, 48) fails on both red and green.
bool IsGameGreen(Pixel p) { return p.g > 70 && p.g < 110 && p.r < 50 && p.b < 70; }

// Draws the rewarded-video overlay and the banner. Set YORUNAGI_SCREENSHOT_DIR (with a display,
// e.g. under Xvfb) to open a real window and keep the pictures as PNG files there.
class AdScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* lang = std::getenv("YORUNAGI_SCREENSHOT_LANG");  // "ja" to see the Japanese texts
    // With the variable unset the language is pinned to English, so the texts do not follow the
    // machine the test runs on.
    Localize::SetLanguageOverride(lang != nullptr ? lang : "en");
    if (const char* dir = std::getenv("YORUNAGI_SCREENSHOT_DIR")) {
      // Set before Start, because TearDown decides by this string whether to call Shutdown; that
      // holds even when Start fails and the test body is skipped.
      shotDir_ = dir;
      std::string error;
      ASSERT_TRUE(Engine::Instance().Start(false, "Yorunagi", error)) << error;
    }
    ASSERT_TRUE(driver_.LoadFromText(kGameScreen));
    auto* manager = platform::GameObject::Create("Services")->AddComponent<AdManager>();
    manager->UseNetwork(service_);
    // The view sits on the manager's object and gets the same service, so an ad requested through
    // the manager is the one drawn.
    manager->gameObject().AddComponent<HouseAdView>()->Present(service_);
    manager_ = manager;
    driver_.Frames(1);
  }
  void TearDown() override {
    // The scene goes first, so its components are destroyed while the engine is still running.
    platform::SceneManager::Instance().Reset();
    if (!shotDir_.empty()) Engine::Instance().Shutdown();
    Localize::SetLanguageOverride(std::nullopt);
  }

  // The frame as drawn; in a real window it is also what the window shows, kept as `name`.
  SDL_Surface* Picture(const std::string& name) {
    if (!shotDir_.empty()) {
      // The request comes before the frame because the capture is taken from the frame that
      // follows; its error can be read only after that.
      Engine::Instance().RequestCapture(shotDir_ + "/" + name);
      Engine::Instance().Frame(platform::GameTime::kFixedStep);
      EXPECT_EQ(Engine::Instance().LastCaptureError(), "");
    }
    SDL_Surface* picture = driver_.Render();
    // SDL wants a surface locked while its pixels are read directly. The caller must unlock it; a
    // null picture is passed on for the test to assert on.
    if (picture != nullptr) SDL_LockSurface(picture);
    return picture;
  }

  test_support::SceneDriver driver_;
  // Built with the default timing. Tests read their delays from a fresh HouseAdTiming{}, so they
  // keep matching if the defaults change.
  std::shared_ptr<HouseAdService> service_ =
      std::make_shared<HouseAdService>(HouseAdTiming{}, HouseAdService::ClockMode::Manual);
  AdManager* manager_ = nullptr;
  std::string shotDir_;
};

TEST_F(AdScreenTest, BannerCoversTheBottomStripOnceLoaded) {
  SDL_Surface* before = Picture("banner-before-load.png");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(CountPixels(before, {0, 0, 1334, 60}, IsGameGreen), 1334 * 60) << "nothing before the banner loads";
  SDL_UnlockSurface(before);

  service_->AdvanceClock(HouseAdTiming{}.bannerLoadDelay);
  driver_.Frames(1);
  SDL_Surface* picture = Picture("banner.png");
  ASSERT_NE(picture, nullptr);
  // Rows 2 to 59 must be free of green, and rows 70 to 109 below must be all green. The rows
  // between are left unchecked, so the banner's exact edge is not pinned down.
  EXPECT_EQ(CountPixels(picture, {0, 2, 1334, 58}, IsGameGreen), 0) << "the strip is the banner's";
  EXPECT_EQ(CountPixels(picture, {0, 70, 1334, 40}, IsGameGreen), 1334 * 40) << "and only the strip";
  const auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  EXPECT_GT(CountPixels(picture, {150, 0, 700, 64}, white), 150) << "the headline is written";
  SDL_UnlockSurface(picture);
}

TEST_F(AdScreenTest, RewardedVideoFillsTheScreenWithPromoCountdownAndCloseButton) {
  service_->AdvanceClock(HouseAdTiming{}.bannerLoadDelay);
  manager_->CreateAndLoadRewardedAd();
  // The load delay has to pass between the request and ShowRewardedAd, or there would be no loaded
  // video to show.
  service_->AdvanceClock(HouseAdTiming{}.rewardedLoadDelay);
  manager_->ShowRewardedAd([] {}, [] {});
  // Two clocks are at work: this moves the service six seconds into the video, and Seconds then
  // runs frames so the view can draw that state.
  service_->AdvanceClock(6s);
  driver_.Seconds(0.5f);
  SDL_Surface* picture = Picture("rewarded-video.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(CountPixels(picture, {0, 0, 1334, 750}, IsGameGreen), 0) << "the game is hidden";
  // The point is (1258, 700). A channel sum above 600 out of 765 means an average above 200, which
  // only a light colour reaches.
  const Pixel close = PixelAt(picture, 1334 - 56 - 20, 750 - 50);
  EXPECT_GT(close.r + close.g + close.b, 600) << "the close button is light";
  // The limit on blue keeps white text from counting as gold.
  const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 140; };
  EXPECT_GT(CountPixels(picture, {400, 550, 934, 120}, gold), 500) << "the title is written";
  EXPECT_GT(CountPixels(picture, {100, 64, 1134, 12}, gold), 300) << "the progress bar has run";
  SDL_UnlockSurface(picture);
}

// While the video plays the game below takes no taps; its close button does.
TEST_F(AdScreenTest, VideoKeepsTapsFromTheGameUntilClosed) {
  int menuTaps = 0;
  driver_.Get<platform::Button>("MenuButton")->onClick.AddListener([&] { ++menuTaps; });
  manager_->CreateAndLoadRewardedAd();
  service_->AdvanceClock(HouseAdTiming{}.rewardedLoadDelay);
  bool cancelled = false;
  manager_->ShowRewardedAd([] {}, [&] { cancelled = true; });
  driver_.Frames(1);
  // The first tap must be refused, and the final count of one confirms that it never reached the
  // listener.
  EXPECT_FALSE(driver_.Click("MenuButton"));
  EXPECT_TRUE(driver_.Click("CloseButton"));
  // Zero milliseconds gives the service a turn without moving its time. The cancel callback is
  // checked only after this and one more frame.
  service_->AdvanceClock(0ms);
  driver_.Frames(1);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(driver_.Click("MenuButton"));
  EXPECT_EQ(menuTaps, 1);
}

}  // namespace
}  // namespace yorunagi
