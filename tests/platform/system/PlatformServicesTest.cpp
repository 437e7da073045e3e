/*
 * Exercises the small system services: the data folder, application names, web links, the
 * clipboard and the quit flag. They are reached through static calls and several keep state for
 * the whole process, so tests clear or reset what they use before or after the checks. The folder
 * tests work under a temporary directory, and the link tests observe either a substitute opener or
 * the list of opened addresses, so no browser is needed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "BuildSettings.hpp"
#include "platform/system/AppInfo.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/system/DataFolder.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/system/RealDisplay.hpp"
#include "platform/system/WebLink.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::platform {
namespace {

namespace fs = std::filesystem;

// The per-user folder is looked up in a temporary XDG_DATA_HOME, so running the tests never
// creates the real one of whoever runs them.
class DataFolderTest : public ::testing::Test {
 protected:
  // The old value is copied into a string first, because the pointer from getenv may become
  // invalid once setenv changes the variable.
  void SetUp() override {
    if (const char* previous = std::getenv("XDG_DATA_HOME")) previousDataHome_ = previous;
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    // The override is process-wide and would otherwise carry over into the next test's default
    // folder.
    DataFolder::ClearOverride();
    if (previousDataHome_) {
      setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }
  // Must stay declared above root_, which is initialised from it; members are built in declaration
  // order.
  test_support::TempFolder temp_{"yorunagi-datafolder"};
  const fs::path root_ = temp_.Path();
  // Empty means the variable was not set at all, so TearDown removes it instead of leaving it set
  // to an empty value.
  std::optional<std::string> previousDataHome_;
};

TEST_F(DataFolderTest, DefaultFolderIsNamedAfterCompanyAndProduct) {
  const fs::path folder = DataFolder::Path();
  // The layout is data home, then company, then product, so two steps up must land in the
  // temporary directory.
  ASSERT_EQ(folder.parent_path().parent_path(), root_ / "xdg") << "looked up outside the test's data home";
  // Nothing in the test creates the folder, so asking for the path must have done it.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(folder.filename(), build_settings::kProductName);
  EXPECT_EQ(folder.parent_path().filename(), build_settings::kCompanyName);
  EXPECT_NE(folder.string().back(), '/');
}

TEST_F(DataFolderTest, OverrideIsCreatedAndUsedForFiles) {
  std::string error;
  // The trailing slash is deliberate: as filesystem paths, "data/" and "data" compare unequal, so
  // the check on Path() below proves that the slash was dropped.
  ASSERT_TRUE(DataFolder::SetOverride(root_ / "nested" / "data/", &error)) << error;
  EXPECT_TRUE(fs::is_directory(root_ / "nested" / "data"));
  EXPECT_EQ(DataFolder::Path(), root_ / "nested" / "data");
  EXPECT_EQ(DataFolder::FilePath("image.png"), root_ / "nested" / "data" / "image.png");
  // The share flow builds its path by text: folder + "/image.png".
  EXPECT_EQ(DataFolder::Path().string() + "/image.png", (root_ / "nested" / "data" / "image.png").string());
}

TEST_F(DataFolderTest, UnusableOverrideIsRefusedAndKeepsTheCurrentFolder) {
  ASSERT_TRUE(DataFolder::SetOverride(root_ / "good"));
  fs::create_directories(root_);
  // The temporary stream closes at the end of this statement, so the file exists before the
  // override is tried. The directory is ensured first because ofstream does not create parents.
  std::ofstream(root_ / "a-file") << "not a folder";

  std::string error;
  EXPECT_FALSE(DataFolder::SetOverride(root_ / "a-file", &error));
  EXPECT_NE(error.find("a-file"), std::string::npos);
  EXPECT_FALSE(DataFolder::SetOverride("", &error));
  // A refused override must not fall back to the default folder or clear the one in use.
  EXPECT_EQ(DataFolder::Path(), root_ / "good");
}

TEST(AppInfoTest, NamesAndVersionComeFromTheSettings) {
  EXPECT_EQ(AppInfo::Version(), build_settings::kVersion);
  EXPECT_EQ(AppInfo::CompanyName(), build_settings::kCompanyName);
  EXPECT_EQ(AppInfo::ProductName(), build_settings::kProductName);
  EXPECT_FALSE(AppInfo::Version().empty());
}

// An accepted address has an http or https scheme in either letter case, a host, and no space,
// quote or line break. Refused ones must reach neither the opener nor the opened list.
TEST(WebLinkTest, OnlyPlainWebAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://yorunagi.example/store", true},
      {"http://yorunagi.example", true},
      {"HTTPS://Yorunagi.example/privacy?x=1#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://yorunagi.example", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"https://yorunagi.example/ a", false},
      {"https://yorunagi.example/\"; rm -rf ~", false},
      {"https://yorunagi.example/\nsecond-line", false},
      {"-https://yorunagi.example", false},
      {"", false},
  };
  std::vector<std::string> handed;
  // The opener refers to the local vector, so it has to be reset before the test returns. The
  // checks in between are EXPECTs, which do not leave the function early.
  WebLink::SetOpener([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  WebLink::ClearOpened();
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(WebLink::Open(c.url), c.accepted) << c.url;
    if (c.accepted) expected.push_back(c.url);
  }
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(WebLink::Opened(), expected);
  // This address is well formed but 3018 characters long, so length alone is enough for refusal.
  EXPECT_FALSE(WebLink::Open(std::string("https://a.example/") + std::string(3000, 'x')));
  WebLink::ResetOpener();
}

TEST(WebLinkTest, HeadlessRunRecordsInsteadOfStartingABrowser) {
  WebLink::ResetOpener();
  WebLink::ClearOpened();
  // With the default opener back in place, Open still reports success and the address can be read
  // from the list.
  EXPECT_TRUE(WebLink::Open(build_settings::kPrivacyUrl));
  EXPECT_EQ(WebLink::Opened(), std::vector<std::string>{build_settings::kPrivacyUrl});
}

TEST(WebLinkTest, TestVideoDriversCountAsHeadless) {
  // Scene smoke tests start SDL video on the dummy driver; links must still not reach a browser.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // SDL chooses its driver here, so the variable has to be set first. The overwrite flag 0 keeps a
  // driver that the environment already names.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_FALSE(HasRealDisplay());
  WebLink::ResetOpener();
  WebLink::ClearOpened();
  EXPECT_TRUE(WebLink::Open(build_settings::kStoreUrl));
  EXPECT_EQ(WebLink::Opened().size(), 1u);
  Clipboard::SetText("copied");
  EXPECT_EQ(Clipboard::GetText(), "copied");
  // Balances the init above; SDL counts the users of each subsystem.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The request is a flag, not a counter: two requests are undone by one Clear. The first Clear
// removes what an earlier test may have left.
TEST(QuitRequestTest, RequestStaysUntilCleared) {
  QuitRequest::Clear();
  EXPECT_FALSE(QuitRequest::IsRequested());
  QuitRequest::Request();
  QuitRequest::Request();
  EXPECT_TRUE(QuitRequest::IsRequested());
  QuitRequest::Clear();
  EXPECT_FALSE(QuitRequest::IsRequested());
}

// The text mixes multi-byte UTF-8 with ASCII, so a round trip that cut or converted bytes would
// fail.
TEST(ClipboardTest, TextRoundTripsWithoutAWindow) {
  Clipboard::SetText("夜凪 Yorunagi");
  EXPECT_EQ(Clipboard::GetText(), "夜凪 Yorunagi");
  Clipboard::SetText("");
  EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace yorunagi::platform
