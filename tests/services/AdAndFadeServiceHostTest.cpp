/*
 * Checks that scene loads end up with one set of shared services, and that scene files can
 * configure services and widget effects. The fixture registers the component types and installs
 * the service host, after which each test loads JSON text through the scene driver and inspects
 * the singletons. The first test relies on the host to fill in what a scene lacks; the second
 * turns the host's listener off so that the scene file is the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GamePlayManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/AdManager.hpp"
#include "services/AudioManager.hpp"
#include "services/FadeManager.hpp"
#include "services/PixelOutline.hpp"
#include "services/SafeAreaBounds.hpp"
#include "services/ServiceHost.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::SceneManager;

class ServiceHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterServiceComponents();
    ServiceHost::Install();
  }
  // The SceneManager is shared by the whole process, so a listener left here would also act on
  // scenes loaded by later tests.
  void TearDown() override { SceneManager::Instance().SetSceneLoadedListener(nullptr); }
  // Counts components, not objects, so two on one object give 2. Only the two names below are
  // known; another name gives 0.
  static int Count(const std::string& type) {
    int found = 0;
    platform::ForEachSceneObject(true, [&](GameObject& object) {
      if (type == "FadeManager") found += static_cast<int>(object.GetComponents<FadeManager>().size());
      if (type == "AdManager") found += static_cast<int>(object.GetComponents<AdManager>().size());
      return true;
    });
    return found;
  }
  test_support::SceneDriver driver_;
};

TEST_F(ServiceHostTest, EveryLoadedSceneHasTheFourServicesOnce) {
  ASSERT_TRUE(driver_.LoadFromText(R"({"objects": [{"name": "Canvas"}]})", "bare.json"));
  // The scene holds just a Canvas, so these services can't have come from its file.
  ASSERT_NE(GamePlayManager::Instance(), nullptr);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  ASSERT_NE(FadeManager::Instance(), nullptr);
  ASSERT_NE(AdManager::Instance(), nullptr);
  EXPECT_EQ(&FadeManager::Instance()->gameObject(), &AdManager::Instance()->gameObject());
  // Kept to show that the same instance, not an equal new one, survives the next load.
  FadeManager* fade = FadeManager::Instance();
  driver_.Frames(1);

  // A later scene that carries its own fade service: the copy steps aside.
  ASSERT_TRUE(driver_.LoadFromText(
      R"({"objects": [{"name": "Services", "components": [{"type": "FadeManager", "fadeColor": "#ffffffff"}]}]})",
      "with-fade.json"));
  driver_.Frames(1);
  EXPECT_EQ(FadeManager::Instance(), fade);
  // The second file asks for white; the surviving service keeps its black, so the copy's settings
  // are not merged in.
  EXPECT_EQ(fade->fadeColor, platform::Color::Black());
  EXPECT_EQ(Count("FadeManager"), 1);
  EXPECT_EQ(Count("AdManager"), 1);
  EXPECT_EQ(ServiceHost::EnsureServices(), 0);
}

TEST_F(ServiceHostTest, SceneFilesSetUpTheServicesAndWidgetEffects) {
  // Without the listener, the ad service found below comes from the file, not from the host.
  SceneManager::Instance().SetSceneLoadedListener(nullptr);
  ASSERT_TRUE(driver_.LoadFromText(R"({"objects": [
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [
      {"type": "SafeAreaBounds"},
      {"type": "PixelOutline", "effectColor": "#ff0000ff", "effectDistance": [2, -2], "EightDirection": true}]},
    {"name": "Services", "components": [{"type": "FadeManager", "fadeColor": "#102030ff"}, {"type": "AdManager"}]}
  ]})"));
  // Hex pairs become bytes: 10, 20 and 30 are 16, 32 and 48.
  EXPECT_EQ(FadeManager::Instance()->fadeColor, platform::Color::FromBytes(16, 32, 48));
  ASSERT_NE(AdManager::Instance(), nullptr);
  auto* outline = driver_.Get<PixelOutline>("Panel");
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->EightDirection);
  EXPECT_EQ(outline->effectDistance, (platform::Vector2{2, -2}));
  // The file names no target, so the component has to find one itself.
  EXPECT_NE(driver_.Get<SafeAreaBounds>("Panel")->target, nullptr);

  // Field names are case-sensitive, and an unknown one fails the load instead of being skipped:
  // "eightDirection" is not "EightDirection".
  EXPECT_FALSE(driver_.LoadFromText(
      R"({"objects": [{"name": "S", "components": [{"type": "PixelOutline", "eightDirection": true}]}]})",
      "typo.json"));
}

}  // namespace
}  // namespace yorunagi
