#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "services/HouseAdView.hpp"
#include "services/ServiceHost.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// The house-ad banner covers the bottom strip of every scene; a button reaching into it
// cannot be tapped there. Buttons in hidden windows count too (they are shown later); a
// button switched off itself is placed by code (map points) and checked where it shows.
class BannerBandTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    ServiceHost::Install();
    SaveData::SetFolder(folder_.Path());
  }
  void TearDown() override {
    platform::Locale::SetOverride("");
    SaveData::UseDefaultFolder();
  }

  test_support::TempFolder folder_{"yorunagi-banner"};
  test_support::SceneDriver driver_;
};

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.name;
  for (const platform::GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name + "/" + path;
  return path;
}

// Where a widget sits on the canvas, or nothing for one placed by code or filling the screen.
std::optional<platform::Rect> PlacedBounds(const platform::GameObject& object) {
  if (object.rectTransform() == nullptr || !object.activeSelf()) return std::nullopt;
  const platform::Rect bounds = object.rectTransform()->CanvasBounds();
  if (bounds.width <= 0 || bounds.height <= 0) return std::nullopt;
  if (bounds.height >= platform::RectTransform::kCanvasHeight - 1.0f) return std::nullopt;  // a tap-anywhere layer
  return bounds;
}

// Buttons and framed boxes (windows, panels): the banner would hide a tap target or a frame's edge.
TEST_P(BannerBandTest, NothingReachesIntoTheBanner) {
  for (const char* lang : {"en", "ja"}) {
    platform::Locale::SetOverride(lang);
    ASSERT_TRUE(driver_.Load(GetParam()));
    driver_.Frames(3);
    for (const auto& root : platform::SceneManager::Instance().SceneRoots()) {
      std::vector<const platform::GameObject*> checked;
      for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true))
        checked.push_back(&button->gameObject());
      for (platform::Image* image : root->GetComponentsInChildren<platform::Image>(true))
        if (image->borderWidth > 0) checked.push_back(&image->gameObject());
      for (const platform::GameObject* object : checked) {
        const auto bounds = PlacedBounds(*object);
        if (!bounds) continue;
        EXPECT_GE(bounds->y, HouseAdView::kBannerHeight - 0.5f)
            << GetParam() << " (" << lang << "): " << PathOf(*object) << " bottom at " << bounds->y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, BannerBandTest,
                         ::testing::Values("TitleScene", "StoryScene", "PlayerSelectScene", "HomeScene", "StageScene",
                                           "GameEndScene", "OnlineScene"));

}  // namespace
}  // namespace yorunagi
