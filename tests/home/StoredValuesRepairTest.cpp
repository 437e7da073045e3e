#include <gtest/gtest.h>

#include "HomeTestScenes.hpp"
#include "foundation/SaveData.hpp"

namespace yorunagi {
namespace {

class StoredValuesRepairTest : public HomeRunFixture {
 protected:
  // Writes the values to the save file as a tampered or broken build might have, and starts
  // the store on it as the game does.
  void StartOnFile(const std::vector<std::pair<std::string, std::string>>& values) {
    SaveDictionary dictionary;
    for (const auto& [key, text] : values) dictionary.Set(key, text);
    ASSERT_TRUE(SaveFile(folder / SaveData::DefaultFileName()).Write(dictionary, false));
    testing::internal::CaptureStderr();
    SaveData::SetFolder(folder.Path());
    SaveData::Keys();
    testing::internal::GetCapturedStderr();
  }
};

TEST_F(StoredValuesRepairTest, ARunPastItsThirdDisasterMeetsTheThirdNotAFourth) {
  StartOnFile({{"GamePlayStatus", "2"},
               {"DisasterCount", "3"},
               {"DaysLeft", "0"},
               {"TutorialFlg", "1"},
               {"RandomEvent", "-1"}});
  ASSERT_TRUE(Open("HomeScene"));
  EXPECT_EQ(driver.TextOf("DaysLeftTitle"), "The Great Night Parade");
  EXPECT_EQ(Manager().selectStageNo, 3);
  EXPECT_EQ(driver.TextOf("EventType1Title"), "The Final Night Parade Comes");
}

}  // namespace
}  // namespace yorunagi
