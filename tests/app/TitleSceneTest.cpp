/*
 * Loads the title scene in Japanese and in English and follows its status text through taps and
 * the back key, then runs the whole app through RunApp for exit codes, error output and
 * screenshots. The scene tests step frames by hand with a SceneDriver, while RunApp plays the
 * number of frames it is given. Language and resource root are shared by the process, so the tests
 * that change them set them again at their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.hpp"
#include "app/Registration.hpp"
#include "platform/core/Locale.hpp"
#include "platform/resources/Resources.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

class TitleSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The scene file names its components by type, so the types have to be registered before Load.
  void SetUp() override { RegisterAllComponents(); }
  void TearDown() override { platform::Locale::SetOverride(""); }
  test_support::SceneDriver driver;
};

TEST_P(TitleSceneTest, ShowsTitleInTheLanguageAndAnswersTaps) {
  const std::string lang = GetParam();
  const bool ja = lang == "ja";
  // Chosen before the load, so the scene comes up in this language from its first frame.
  platform::Locale::SetOverride(lang);
  ASSERT_TRUE(driver.Load("TitleScene"));
  driver.Frames(1);
  EXPECT_EQ(driver.TextOf("TitleText"), ja ? "夜凪 ヨルナギ" : "YORUNAGI");
  EXPECT_EQ(driver.TextOf("StatusText"), ja ? "画面をタップしてはじめよう" : "Tap the button to begin");
  EXPECT_TRUE(driver.IsVisible("Emblem"));
  EXPECT_TRUE(driver.IsInteractable("StartButton"));

  // Two taps in a row show that the label counts them: the text below must end in ×2, not just say
  // that a tap came.
  ASSERT_TRUE(driver.Click("StartButton"));
  ASSERT_TRUE(driver.Click("StartButton"));
  EXPECT_EQ(driver.TextOf("StatusText"), ja ? "タップしました ×2" : "Tapped ×2");
  driver.PressBack();
  EXPECT_EQ(driver.TextOf("StatusText"), ja ? "戻るキーが押されました" : "Back key pressed");
  // Nothing else changes it: waiting for another text times out and shows the screen.
  const auto waited = driver.RunUntil([&] { return driver.TextOf("StatusText") == "?"; }, 0.25f);
  // RunUntil gives up after 0.25 s and its message describes the screen, so a wait that times out
  // tells what was showing.
  EXPECT_FALSE(waited);
  EXPECT_NE(std::string(waited.message()).find("button  StartButton"), std::string::npos) << waited.message();
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleSceneTest, ::testing::Values("ja", "en"));

TEST(AppTest, HeadlessRunsAndBadInputEndsWithAnErrorNotACrash) {
  EXPECT_EQ(RunApp({"--headless", "--frames", "600"}), 0);
  EXPECT_EQ(RunApp({"--help"}), 0);
  EXPECT_EQ(RunApp({"--frames", "many"}), 2);
  EXPECT_EQ(RunApp({"--headless", "--scene", "NoSuchScene", "--frames", "1"}), 1);
  EXPECT_EQ(RunApp({"--headless", "--assets", "/no/such/folder", "--frames", "1"}), 2);

  // A scene file with a wrong field: the game names file and field and exits cleanly.
  const test_support::TempFolder temp("yorunagi-app");
  const auto& folder = temp.Path();
  std::filesystem::create_directories(folder / "Scenes");
  std::ofstream(folder / "Scenes/Broken.json") << R"({"objects": [{"name": "A", "components": [
      {"type": "Text", "fontSize": "big"}]}]})";
  // RunApp gets no --assets here, so it takes the root set in this process; the old root goes back
  // straight after the run, before other tests need it.
  const std::string assets = platform::Resources::Root();
  platform::Resources::SetRoot(folder.string());
  ::testing::internal::CaptureStderr();
  const int code = RunApp({"--headless", "--scene", "Broken", "--frames", "1"});
  const std::string messages = ::testing::internal::GetCapturedStderr();
  platform::Resources::SetRoot(assets);
  EXPECT_EQ(code, 1);
  EXPECT_NE(messages.find("Scenes/Broken.json: field \"objects[0].components[0].fontSize\": expected a whole number"),
            std::string::npos)
      << messages;
}

TEST(AppTest, ScreenshotOfTheLastFrameIsWritten) {
  const test_support::TempFolder temp("yorunagi-shot");
  const auto file = temp / "shot.png";
  EXPECT_EQ(RunApp({"--headless", "--frames", "3", "--screenshot", file.string()}), 0);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 10000u);  // a real picture, not an empty one
  // A picture that cannot be written fails the whole run, so a caller can rely on the exit code
  // alone.
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--screenshot", "/no/such/folder/x.png"}), 1);
}

}  // namespace
}  // namespace yorunagi
