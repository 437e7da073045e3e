#include <gtest/gtest.h>

#include <fstream>

#include "frontend/FrontendTestScenes.hpp"
#include "platform/widgets/Button.hpp"
#include "sim/SaveSetup.hpp"

namespace yorunagi {
namespace {

// The simulator writes a Hard save before the game starts; the game must read it as its own.
class SimSaveSetupTest : public FrontendFixture {};

TEST_F(SimSaveSetupTest, TheWrittenSaveLoadsAndCharacterSelectOffersHard) {
  std::string error;
  ASSERT_TRUE(tools::SaveSetup::WriteHardOpened(folder.Path(), error)) << error;
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::LastLoad().outcome, SaveData::LoadReport::Outcome::Loaded);
  EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()), tools::SaveSetup::NormalWonClears());
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()).clearCount, 1);

  ASSERT_TRUE(Open("PlayerSelectScene"));
  EXPECT_TRUE(driver.IsVisible("GameLvSelects"));
  // Hard is chosen (its button is the one that cannot be pressed), as the bot reads it.
  EXPECT_FALSE(driver.Get<platform::Button>("GameLvHardButton")->interactable);
  ASSERT_TRUE(driver.Click("SelectOkButton"));
  ASSERT_TRUE(ArriveAt("HomeScene"));
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::GameLv), 1);
}

TEST_F(SimSaveSetupTest, AFolderThatHoldsASaveIsLeftAlone) {
  const std::filesystem::path file = folder / SaveData::DefaultFileName();
  std::ofstream(file) << "someone's save";
  std::string error;
  EXPECT_FALSE(tools::SaveSetup::WriteHardOpened(folder.Path(), error));
  EXPECT_NE(error.find("already holds a save"), std::string::npos) << error;
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "someone's save");
}

}  // namespace
}  // namespace yorunagi
