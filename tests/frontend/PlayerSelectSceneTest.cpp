/*
 * Drives the character select scene through its buttons and checks what confirming, going back and
 * choosing a level leave in the save. Each test first stores the values of an earlier run, then
 * opens the scene, which reads them to pick the character shown first. Characters are numbered 1
 * Samurai, 2 Ninja and 3 Monk, and the arrows go round in a circle. Stored values must therefore
 * be set before the scene is opened.
 */
#include <gtest/gtest.h>

#include "FrontendTestScenes.hpp"
#include "frontend/PlayerSelectScene.hpp"

namespace yorunagi {
namespace {

class PlayerSelectSceneTest : public FrontendFixture {
 protected:
  static ItemData Equipped(int slot, int itemId) {
    ItemData item;
    item.itemId = itemId;
    item.equipNo = slot;
    return item;
  }
  std::string Display() const { return driver.Get<platform::Animator>("CharacterImage")->CurrentStateName(); }
  // Keeps the inventory's order, so a result can be compared position by position with the items
  // stored.
  std::vector<int> EquipNos() {
    std::vector<int> nos;
    for (const ItemData& item : SaveData::Get(SaveKeys::Inventory())) nos.push_back(item.equipNo);
    return nos;
  }
};

TEST_F(PlayerSelectSceneTest, ConfirmingResetsTheRunAndSavesIt) {
  // These are leftovers of a run, chosen to differ from the values a new run starts with, so a
  // reset that is missed shows up.
  Set(SaveKeys::CharacterLv, 12);
  Set(SaveKeys::DisasterCount, 2);
  Set(SaveKeys::DaysLeft, 0);
  Set(SaveKeys::RandomEvent, 3);
  Set(SaveKeys::CharacterPoint, 77);
  WorldStageData clears;
  clears.clearNormalStageList = {1, 2};
  clears.clearRandomStageList = {1, 4};
  SaveData::Set(SaveKeys::WorldStages(), clears);
  ASSERT_TRUE(Open("PlayerSelectScene"));
  EXPECT_EQ(driver.TextOf("CharacterName"), "Samurai");  // first run
  EXPECT_EQ(Display(), "Character1");
  // The level buttons stay hidden, as the clears stored above do not include stage 103.
  EXPECT_FALSE(driver.IsVisible("GameLvSelects"));
  // One step left of the first character wraps round to the last. The two steps right below then
  // pass Samurai and stop at Ninja.
  ASSERT_TRUE(driver.Click("SelectLeftButton"));
  EXPECT_EQ(driver.TextOf("CharacterName"), "Monk");
  EXPECT_EQ(Display(), "Character3");
  EXPECT_EQ(driver.Get<platform::Image>("CharacterImage")->sprite->path(), "Characters/Monk");
  EXPECT_FLOAT_EQ(driver.Get<platform::Image>("ParamImage4")->fillAmount, 1.0f);
  ASSERT_TRUE(driver.Click("SelectRightButton"));
  ASSERT_TRUE(driver.Click("SelectRightButton"));
  EXPECT_EQ(driver.TextOf("CharacterName"), "Ninja");
  EXPECT_EQ(Display(), "Character2");
  ASSERT_TRUE(driver.Click("SelectOkButton"));
  ASSERT_TRUE(ArriveAt("HomeScene"));

  SaveData::UpdateSaveData();  // what reached the file
  // Status 2 is the one the title resumes in the home scene.
  EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 2);
  EXPECT_EQ(Get(SaveKeys::SelectCharacter), 2);
  EXPECT_EQ(Get(SaveKeys::LastCharacter), 2);
  EXPECT_EQ(Get(SaveKeys::GameLv), 0);
  EXPECT_EQ(Get(SaveKeys::CharacterLv), 1);
  EXPECT_EQ(Get(SaveKeys::DisasterCount), 0);
  EXPECT_EQ(Get(SaveKeys::DaysLeft), 3);
  // Points and the list of normal clears outlive a run, while the random clears are emptied with
  // it.
  EXPECT_EQ(Get(SaveKeys::CharacterPoint), 77);
  const WorldStageData after = SaveData::Get(SaveKeys::WorldStages());
  EXPECT_TRUE(after.clearRandomStageList.empty());
  EXPECT_EQ(after.clearNormalStageList, (std::vector<int>{1, 2}));
}

// The button and the device back key lead back to the title; no run is started or stored.
TEST_F(PlayerSelectSceneTest, BackReturnsToTheTitleWithoutStartingARun) {
  for (bool byKey : {false, true}) {
    // Starting a run would turn these into status 2 and level 1, so 1 and 12 still being there
    // proves that none was started.
    Set(SaveKeys::GamePlayStatus, 1);
    Set(SaveKeys::CharacterLv, 12);
    ASSERT_TRUE(Open("PlayerSelectScene"));
    // Moves off the first character, so that the check of LastCharacter also shows that browsing
    // alone stores nothing.
    ASSERT_TRUE(driver.Click("SelectLeftButton"));
    if (byKey) driver.PressBack();
    else ASSERT_TRUE(driver.Click("BackButton"));
    // A second tap during the fade changes nothing.
    driver.Get<PlayerSelectScene>("PlayerSelectScene")->OnSelectOkButton();
    ASSERT_TRUE(ArriveAt("TitleScene")) << byKey;
    EXPECT_EQ(Get(SaveKeys::GamePlayStatus), 1) << byKey;
    EXPECT_EQ(Get(SaveKeys::CharacterLv), 12) << byKey;
    EXPECT_EQ(Get(SaveKeys::LastCharacter), 0) << byKey;
  }
}

TEST_F(PlayerSelectSceneTest, AnotherCharacterTakesOffTheFirstItemOfEachSlot) {
  struct Case {
    int lastCharacter;
    int clicksRight;
    std::vector<int> equipNosAfter;
  };
  // 9 is the slot number of an item that is not worn. Two items share slot 1 here: after a change
  // of character the first goes to 9 and the second keeps its 1.
  const Case cases[] = {
      {1, 1, {9, 1, 9, 9, 9, 9}},  // Samurai -> Ninja: the first of each slot comes off
      {1, 0, {1, 1, 2, 3, 4, 5}},  // the same character keeps everything on
      {0, 1, {1, 1, 2, 3, 4, 5}},  // no previous run, nothing to take off
  };
  for (const Case& c : cases) {
    // Stored again for each case, because the confirm of the case before may have taken items off.
    SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{Equipped(1, 1), Equipped(1, 2), Equipped(2, 76),
                                                               Equipped(3, 101), Equipped(4, 121), Equipped(5, 131)});
    Set(SaveKeys::LastCharacter, c.lastCharacter);
    ASSERT_TRUE(Open("PlayerSelectScene"));
    for (int i = 0; i < c.clicksRight; ++i) ASSERT_TRUE(driver.Click("SelectRightButton"));
    ASSERT_TRUE(driver.Click("SelectOkButton"));
    // Read straight after the tap, so the items must come off at the confirm and not when the next
    // scene opens.
    EXPECT_EQ(EquipNos(), c.equipNosAfter) << "last character " << c.lastCharacter;
  }
}

TEST_F(PlayerSelectSceneTest, HardIsOfferedOnceTheThirdDisasterIsClearedOnNormal) {
  WorldStageData clears;
  clears.clearNormalStageList = {103};
  SaveData::Set(SaveKeys::WorldStages(), clears);
  Set(SaveKeys::LastCharacter, 7);  // out of range: the last character there is
  ASSERT_TRUE(Open("PlayerSelectScene"));
  EXPECT_EQ(driver.TextOf("CharacterName"), "Monk");
  ASSERT_TRUE(driver.IsVisible("GameLvSelects"));
  // The chosen level's button takes no taps, which is how the test tells which level is chosen.
  EXPECT_FALSE(driver.IsInteractable("GameLvHardButton"));  // Hard comes chosen
  auto& scene = *driver.Get<PlayerSelectScene>("PlayerSelectScene");
  // A number that is no level must leave the choice at 1 instead of being stored.
  scene.OnGameLvSelectButton(5);  // not a level
  EXPECT_EQ(scene.selectGameLv, 1);
  // Going to Normal and back shows that the choice can be undone before the confirm. What gets
  // stored is the last one, Hard, as 1.
  ASSERT_TRUE(driver.Click("GameLvNormalButton"));
  EXPECT_TRUE(driver.IsInteractable("GameLvHardButton"));
  ASSERT_TRUE(driver.Click("GameLvHardButton"));
  ASSERT_TRUE(driver.Click("SelectOkButton"));
  EXPECT_EQ(Get(SaveKeys::GameLv), 1);
}

}  // namespace
}  // namespace yorunagi
