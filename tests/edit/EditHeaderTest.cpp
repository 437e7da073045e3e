// The header over the edit panels: share (picture in the data folder, text on the clipboard)
// and the rewarded-video area.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "edit/EditComponents.hpp"
#include "edit/EditParent.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/system/DataFolder.hpp"
#include "services/LocalizeComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// Drives the edit header through a small scene that holds only a GamePlayManager and the header
// template. The fixture points the save store and the data folder at one temporary folder, writes
// the soul and character points, loads the scene and then has the header read those values. One
// test follows a share from the button press through engine frames to the picture file, the
// clipboard and the toast. The other sets the video flags on the GamePlayManager and checks which
// objects the header turns on.
constexpr const char* kHost = R"({"objects": [
  {"name": "Services", "components": [{"type": "GamePlayManager"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"template": "UI/Edit/EditHeader", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [310, 70]}}
  ]}
]})";

class EditHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterEngineComponents();
    GamePlayManager::RegisterComponent();
    RegisterLocalizeComponents();
    RegisterEditComponents();
    Localize::SetLanguageOverride("en");
    SaveData::SetFolder(folder_.Path());
    ASSERT_TRUE(platform::DataFolder::SetOverride(folder_.Path()));
    SaveData::Set(SaveKeys::SoulPoint, 999999);
    SaveData::Set(SaveKeys::CharacterPoint, 12);
    // The scene text names its components by type, so the registrations above must come first. The
    // points are saved earlier too, because LoadFromSave below reads them.
    ASSERT_TRUE(driver_.LoadFromText(kHost, "header-host.json"));
    driver_.Frames(1);
    Header().LoadFromSave();
  }
  // These overrides are static and outlive the fixture, so each is put back before the next test
  // runs.
  void TearDown() override {
    platform::DataFolder::ClearOverride();
    Localize::SetLanguageOverride(std::nullopt);
    SaveData::UseDefaultFolder();
  }
  EditParent& Header() { return *driver_.Get<EditParent>("EditHeader"); }

  test_support::TempFolder folder_{"yorunagi-header"};
  test_support::SceneDriver driver_;
};

TEST_F(EditHeaderTest, ShareWritesThePictureThenCopiesTheTextOnce) {
  EXPECT_EQ(driver_.TextOf("HeaderSoulText"), "999999");
  EXPECT_EQ(driver_.TextOf("CharacterPointText"), "12 CP");
  const auto image = folder_ / EditParent::kShareImageName;
  std::filesystem::create_directories(folder_.Path());
  {
    // The old file is 3 bytes long, so a size above 3 later proves it was replaced. The inner
    // scope closes the stream, which flushes it before the share starts.
    std::ofstream stale(image);
    stale << "old";
  }
  platform::Clipboard::SetText("");
  ASSERT_TRUE(driver_.Click("ShareButton"));
  EXPECT_TRUE(Header().isSharing);
  Header().OnShareButton();  // a second press while the first runs is ignored
  // The engine's frame draws the picture and writes it at its end.
  for (int frame = 0; frame < 5 && Header().isSharing; ++frame) {
    platform::Engine::Instance().Frame(platform::GameTime::kFixedStep);
  }
  ASSERT_FALSE(Header().isSharing);
  EXPECT_GT(std::filesystem::file_size(image), 3u) << "a fresh picture, not the old file";
  EXPECT_EQ(platform::Clipboard::GetText(), EditParent::ShareText());
  EXPECT_EQ(driver_.TextOf("ShareToastText"),
            GamePlayManager::LocalizeFormat("Word_ShareDone", platform::DataFolder::FilePath("image.png").string()));
  driver_.Seconds(EditParent::kToastSeconds + 0.1f);
  EXPECT_FALSE(driver_.IsVisible("ShareToast"));
}

TEST_F(EditHeaderTest, VideoAreaFollowsTheRequestAndRewardFlags) {
  GamePlayManager& play = *GamePlayManager::Instance();
  const struct {
    bool load, reward, area, button, check;
  } cases[] = {
      {false, false, false, false, false},  // nothing requested yet: stays hidden
      {true, false, true, true, false},
      {false, true, true, false, true},
      {true, true, true, false, true},  // unchanged from the row before
  };
  // The rows run in order on the same header, so each also tests the change from the row before.
  // With both flags set the reward wins: the check mark shows and the button does not.
  for (const auto& c : cases) {
    play.isMovieAdLoad = c.load;
    play.isMovieAdReward = c.reward;
    Header().CheckMovieAd();
    EXPECT_EQ(Header().movieAdObjects->activeSelf(), c.area) << c.load << c.reward;
    // With the area hidden, the states of the button and check mark are left open.
    if (!c.area) continue;
    EXPECT_EQ(Header().movieAdButton->activeSelf(), c.button) << c.load << c.reward;
    EXPECT_EQ(Header().movieAdCheckMark->activeSelf(), c.check) << c.load << c.reward;
  }
  // Starts from a pending request, so that CancelMovieAd has a flag to clear.
  play.isMovieAdLoad = true;
  play.isMovieAdReward = false;
  Header().CancelMovieAd();
  EXPECT_FALSE(Header().movieAdObjects->activeSelf());
  EXPECT_FALSE(play.isMovieAdLoad);
  Header().HideMovieAd();
  EXPECT_TRUE(play.isMovieAdReward);
  EXPECT_TRUE(Header().movieAdCheckMark->activeSelf());
  EXPECT_FALSE(Header().movieAdButton->activeSelf());
}

}  // namespace
}  // namespace yorunagi
