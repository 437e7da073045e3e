/*
 * Checks scene transitions: an overlay fades in over the old scene, the next scene loads once it
 * is covered, and the overlay fades out again, taking about twice the interval. The fixture steps
 * the game by fixed frames, and Transition records a snapshot after each one, so tests can judge
 * the whole course of alpha, scene name and overlay visibility. A separate test renders real
 * pixels to see the darkening on screen. The fade service has to outlive the scene that created
 * it, since it is still fading after the load.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameTime.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Image.hpp"
#include "services/FadeManager.hpp"
#include "support/Pictures.hpp"
#include "support/ResetGlobals.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::GameTime;
using platform::SceneManager;

constexpr float kStep = GameTime::kFixedStep;

// What one frame of a transition looked like after it ran.
struct FrameView {
  double secondsSinceCall;
  std::string scene;
  bool fading;
  float alpha;
  bool overlayShown;
};

class FadeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetGlobals();
    // Both scenes carry a fade service, as every scene that can come first does.
    for (const char* name : {"FirstScene", "NextScene"}) {
      // Each scene builds its own service, so loading NextScene creates a second one while the
      // first is in mid-fade. The first must survive, or the fade-out would never finish.
      SceneManager::Instance().RegisterBuilder(name, [](std::string&) {
        GameObject::Create("Services")->AddComponent<FadeManager>();
        return true;
      });
    }
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("FirstScene"));
    Frame();
    fade_ = FadeManager::Instance();
    ASSERT_NE(fade_, nullptr);
  }
  void TearDown() override { test_support::ResetGlobals(); }
  // Fixed steps make game time the same on every run, whatever the speed of the machine.
  static void Frame() { SceneManager::Instance().RunFrame(kStep); }

  // Starts a transition and records frames until it ends (or a safety limit).
  std::vector<FrameView> Transition(float interval) {
    std::vector<FrameView> frames;
    const double start = GameTime::Time();
    fade_->LoadScene("NextScene", interval);
    // Taken before any frame has run, so an index into the result equals the number of frames run
    // since the call.
    frames.push_back(View(start));
    // At most 600 frames, so a fade that never ends fails the checks instead of hanging. The
    // instance is looked up afresh each time rather than assumed to be fade_.
    for (int i = 0; i < 600 && FadeManager::Instance()->isFading; ++i) {
      Frame();
      frames.push_back(View(start));
    }
    return frames;
  }
  static FrameView View(double start) {
    FadeManager* fade = FadeManager::Instance();
    return {GameTime::Time() - start, SceneManager::Instance().ActiveSceneName(), fade->isFading, fade->fadeAlpha,
            fade->overlay()->gameObject().activeInHierarchy()};
  }
  static std::size_t FirstFrameIn(const std::vector<FrameView>& frames, const std::string& scene) {
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i].scene == scene) return i;
    // The size means the scene never appeared; callers compare against it before using the result
    // as an index.
    return frames.size();
  }

  FadeManager* fade_ = nullptr;
};

TEST_F(FadeManagerTest, LoadsTheSceneWhenCoveredAndClearsAfterTwiceTheInterval) {
  const std::vector<FrameView> frames = Transition(0.6f);
  const std::size_t loaded = FirstFrameIn(frames, "NextScene");
  ASSERT_LT(loaded, frames.size());
  // With an interval of 0.6 s the load is due at about 0.6 s and the end at about 1.2 s. The
  // tolerance of a few steps is there because changes happen only on whole frames.
  EXPECT_NEAR(frames[loaded].secondsSinceCall, 0.6, 2 * kStep);
  EXPECT_GE(frames[loaded - 1].alpha, 0.97f) << "the old scene is covered when it goes";
  EXPECT_FALSE(frames.back().fading);
  EXPECT_NEAR(frames.back().secondsSinceCall, 1.2, 3 * kStep);

  for (std::size_t i = 1; i < frames.size(); ++i) {
    // The frame of the load itself is the turning point, so neither direction is demanded of it.
    if (i < loaded) {
      EXPECT_GE(frames[i].alpha, frames[i - 1].alpha) << "fades in, frame " << i;
    } else if (i > loaded) {
      EXPECT_LE(frames[i].alpha, frames[i - 1].alpha) << "fades out, frame " << i;
    }
    EXPECT_EQ(frames[i].overlayShown, frames[i].fading) << "drawn only while fading, frame " << i;
  }
  // Slightly under full is accepted, as the fade-out may already have taken its first step in this
  // frame.
  EXPECT_NEAR(frames[loaded].alpha, 1.0f, 0.03f);
  // The service survived the load and the new scene's copy removed itself.
  EXPECT_EQ(FadeManager::Instance(), fade_);
  EXPECT_EQ(GameObject::FindObjectOfType<FadeManager>(), fade_);
  EXPECT_EQ(fade_->OverlayColor(), platform::Color::Clear());
}

TEST_F(FadeManagerTest, OverlayPaintsTheFadeColourWithTheCurrentAlpha) {
  // A colour other than black, so an overlay that ignored fadeColor would be noticed.
  fade_->fadeColor = platform::Color::FromBytes(20, 0, 40);
  fade_->LoadScene("NextScene", 0.5f);
  // Fifteen steps stop partway through the 0.5 s fade-in, hence the alpha window of 0.4 to 0.7
  // below.
  for (int i = 0; i < 15; ++i) Frame();
  const platform::Color painted = fade_->overlay()->color;
  EXPECT_EQ(painted, fade_->fadeColor.WithAlpha(fade_->fadeAlpha));
  EXPECT_GT(painted.a, 0.4f);
  EXPECT_LT(painted.a, 0.7f);
  const platform::Rect covered = fade_->overlay()->rectTransform()->CanvasBounds();
  EXPECT_EQ(covered,
            (platform::Rect{0, 0, platform::RectTransform::kCanvasWidth, platform::RectTransform::kCanvasHeight}));
}

// Zero, and intervals no caller should pass, load at once with at most one overlay frame each side.
TEST_F(FadeManagerTest, ZeroIntervalLoadsOnTheFirstFrame) {
  // NaN compares false with every number, so a plain test for zero or less would let it through.
  for (const float interval : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(interval);
    // Each round must start from FirstScene; if NextScene were still active, FirstFrameIn would
    // return 0.
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("FirstScene"));
    Frame();
    const std::vector<FrameView> frames = Transition(interval);
    const std::size_t loaded = FirstFrameIn(frames, "NextScene");
    EXPECT_EQ(loaded, 1u);
    int overlayFramesBefore = 0;
    int overlayFramesAfter = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i].fading) ++(i < loaded ? overlayFramesBefore : overlayFramesAfter);
    EXPECT_LE(overlayFramesBefore, 1);
    EXPECT_LE(overlayFramesAfter, 1);
    EXPECT_FALSE(frames.back().fading);
    // Dividing by a zero or NaN interval could leave alpha NaN, which would then stay in the
    // overlay's colour.
    EXPECT_TRUE(std::isfinite(frames.back().alpha));
  }
}

TEST_F(FadeManagerTest, UnknownSceneFadesBackOverTheSceneThatStays) {
  const double start = GameTime::Time();
  fade_->LoadScene("NoSuchScene", 0.2f);
  for (int i = 0; i < 60 && fade_->isFading; ++i) Frame();
  EXPECT_FALSE(fade_->isFading);
  // Fading in and back out takes 2 × 0.2 = 0.4 s, so a failed load must not make the transition
  // longer than usual.
  EXPECT_LT(GameTime::Time() - start, 0.5);
  EXPECT_EQ(SceneManager::Instance().ActiveSceneName(), "FirstScene");
  EXPECT_FALSE(SceneManager::Instance().LastError().empty());
}

}  // namespace
}  // namespace yorunagi

namespace yorunagi {
namespace {

// What the player sees: the overlay darkens the whole picture, and is gone afterwards.
TEST(FadeScreenTest, OverlayCoversTheWholePictureWhileFading) {
  test_support::SceneDriver driver;
  platform::SceneManager::Instance().RegisterBuilder("WhiteScene", [](std::string&) {
    GameObject* panel = GameObject::Create("Panel");
    auto& rect = panel->EnsureRectTransform();
    // Anchors at opposite corners with no extra size stretch the panel over its whole parent. An
    // Image with nothing set draws plain white.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    panel->AddComponent<platform::Image>();
    GameObject::Create("Services")->AddComponent<FadeManager>();
    return true;
  });
  ASSERT_TRUE(driver.Load("WhiteScene"));
  driver.Frames(1);
  auto brightness = [&](int x, int y) {
    SDL_Surface* picture = driver.Render();
    SDL_LockSurface(picture);
    // One channel is enough, because a black overlay on white only gives greys.
    const int green = test_support::PixelAt(picture, x, y).g;
    SDL_UnlockSurface(picture);
    return green;
  };
  EXPECT_GT(brightness(667, 375), 250);
  // Loading the same scene again keeps the background white on both sides, so changes in
  // brightness come from the overlay alone.
  FadeManager::Instance()->LoadScene("WhiteScene", 1.0f);
  driver.Seconds(0.5f);
  // Half of the 1 s fade-in gives alpha 0.5, and white under half-black is 255 × 0.5, about 128.
  // The centre and two opposite corners stand for the whole picture.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {667, 375}, {1333, 749}})
    EXPECT_NEAR(brightness(x, y), 128, 12) << x << "," << y;
  // With the earlier half second this makes 2.5 s, past the 2 s that the whole transition needs.
  driver.Seconds(2.0f);
  EXPECT_FALSE(FadeManager::Instance()->isFading);
  EXPECT_GT(brightness(667, 375), 250);
}

}  // namespace
}  // namespace yorunagi
