#include <gtest/gtest.h>

#include <string>

#include "app/Registration.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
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
  for (const platform::GameObject* up = object.parent(); up != nullptr; up = up->parent())
    path = up->name + "/" + path;
  return path;
}

TEST_P(BannerBandTest, NoButtonReachesIntoTheBanner) {
  for (const char* lang : {"en", "ja"}) {
    platform::Locale::SetOverride(lang);
    ASSERT_TRUE(driver_.Load(GetParam()));
    driver_.Frames(3);
    for (const auto& root : platform::SceneManager::Instance().SceneRoots()) {
      for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true)) {
        const platform::GameObject& object = button->gameObject();
        if (object.rectTransform() == nullptr || !object.activeSelf()) continue;
        const platform::Rect bounds = object.rectTransform()->CanvasBounds();
        if (bounds.width <= 0 || bounds.height <= 0) continue;
        if (bounds.height >= platform::RectTransform::kCanvasHeight - 1.0f) continue;  // a tap-anywhere layer
        EXPECT_GE(bounds.y, HouseAdView::kBannerHeight - 0.5f)
            << GetParam() << " (" << lang << "): " << PathOf(object) << " bottom at " << bounds.y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, BannerBandTest,
                         ::testing::Values("TitleScene", "StoryScene", "PlayerSelectScene", "HomeScene", "StageScene",
                                           "GameEndScene", "OnlineScene"));

}  // namespace
}  // namespace yorunagi
