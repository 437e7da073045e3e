/*
 * Runs the whole game inside the test process through RunApp and judges it by its exit code, its
 * stderr output and the files it writes. Here 0 is a finished run, 2 an argument or assets folder
 * that cannot be used, and 1 a scene or screenshot that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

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
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game reads it.
  std::ofstream(folder / "Scenes/Broken.json") << R"({"objects": [{"name": "A", "components": [
      {"type": "Text", "fontSize": "big"}]}]})";
  // The root is shared by the process: keep the old one and put it back after the run, or later
  // tests would look for their assets in the temporary folder.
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
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--screenshot", "/no/such/folder/x.png"}), 1);
}

}  // namespace
}  // namespace yorunagi
