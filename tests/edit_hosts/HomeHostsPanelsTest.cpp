#include <gtest/gtest.h>

#include "app/Registration.hpp"
#include "edit/CharacterEditController.hpp"
#include "edit/EditParent.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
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
}

}  // namespace
}  // namespace yorunagi
