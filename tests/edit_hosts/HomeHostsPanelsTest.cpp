#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "edit/CharacterEditController.hpp"
#include "edit/EditParent.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/RunFixture.hpp"

namespace yorunagi {
namespace {

class HomeHostsPanelsTest : public test_support::RunFixture {
 protected:
  void RegisterScenes() override { RegisterAllComponents(); }
};

// Opening a tree item in the home scene spends the header's points and stores both.
TEST_F(HomeHostsPanelsTest, OpeningATreeItemSpendsTheHeadersPoints) {
  Set(SaveKeys::GamePlayStatus, 2);
  Set(SaveKeys::TutorialFlg, 1);
  Set(SaveKeys::RandomEvent, -1);
  Set(SaveKeys::SelectCharacter, 2);
  Set(SaveKeys::CharacterPoint, 100);
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("EditButton"));
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  ASSERT_TRUE(driver.Click("Item201"));  // the Ninja's first item, 10 points
  ASSERT_TRUE(driver.Click("DetailDoneButton"));
  auto* header = platform::GameObject::FindObjectOfType<EditParent>(true);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->characterPoint, 90);
  EXPECT_EQ(header->characterPointText->PlainText().find("90") != std::string::npos, true)
      << header->characterPointText->PlainText();
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 90);
  EXPECT_EQ(SaveData::Get(SaveKeys::SkillTreeOf(2)).openIdList, std::vector<int>{201});
  EXPECT_TRUE(Manager().isFlgSave);
  // Closing the area writes it: a game closed at home keeps it.
  driver.Seconds(0.5f);
  ASSERT_TRUE(driver.Click("EditCloseButton"));
  EXPECT_FALSE(Manager().isFlgSave);
  Set(SaveKeys::CharacterPoint, 0);
  SaveData::UpdateSaveData();  // back to what the file holds
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 90);
}

// A window open on a page (an item's build-up or the sorting, a tree item) closes with the edit
// area and with its tab: it never comes back over a page that has moved on, nor keeps it locked.
TEST_F(HomeHostsPanelsTest, WindowsOnThePagesCloseWithTheAreaAndTheirTab) {
  Set(SaveKeys::GamePlayStatus, 2);
  Set(SaveKeys::TutorialFlg, 1);
  Set(SaveKeys::RandomEvent, -1);
  Set(SaveKeys::SelectCharacter, 2);
  ItemData gauntlets;
  gauntlets.itemId = 1;
  gauntlets.itemType = DataTables::Shared().itemData.FindItem(1)->ItemType;
  SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{gauntlets});
  ASSERT_TRUE(Open("HomeScene"));
  const auto closeAndReopen = [&] {
    driver.Seconds(0.5f);  // taps of their own
    ASSERT_TRUE(driver.Click("EditCloseButton"));
    driver.Seconds(0.5f);
    ASSERT_TRUE(driver.Click("EditButton"));
  };

  ASSERT_TRUE(driver.Click("EditButton"));
  ASSERT_TRUE(driver.Click("ItemEditButton"));
  ASSERT_TRUE(driver.Click("GridItem0"));
  ASSERT_TRUE(driver.Click("ItemInfoBuildUpButton"));
  ASSERT_TRUE(driver.IsVisible("ItemModalPanel"));
  closeAndReopen();
  EXPECT_FALSE(driver.IsVisible("ItemModalPanel"));
  ASSERT_TRUE(driver.Click("GridItem0"));
  EXPECT_TRUE(driver.IsVisible("ItemInfoWindow"));
  ASSERT_TRUE(driver.Click("ItemInfoCloseButton"));

  ASSERT_TRUE(driver.Click("SortButton"));
  ASSERT_TRUE(driver.IsVisible("ItemSortSelectPanel"));
  ASSERT_TRUE(driver.Click("SkillEditButton"));
  ASSERT_TRUE(driver.Click("ItemEditButton"));
  EXPECT_FALSE(driver.IsVisible("ItemSortSelectPanel"));
  ASSERT_TRUE(driver.Click("SortButton"));
  EXPECT_TRUE(driver.IsVisible("ItemSortSelectPanel"));
  ASSERT_TRUE(driver.Click("SortCloseButton"));

  ASSERT_TRUE(driver.Click("CharacterEditButton"));
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  ASSERT_TRUE(driver.Click("Item201"));
  ASSERT_TRUE(driver.IsVisible("DetailPanel"));
  closeAndReopen();
  EXPECT_FALSE(driver.IsVisible("DetailPanel"));
  ASSERT_TRUE(driver.Click("Item201"));
  ASSERT_TRUE(driver.Click("ItemEditButton"));
  ASSERT_TRUE(driver.Click("CharacterEditButton"));
  EXPECT_FALSE(driver.IsVisible("DetailPanel"));
}

}  // namespace
}  // namespace yorunagi
