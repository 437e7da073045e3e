/*
 * Drives the character and skill panels with taps in a loaded scene, then checks what is shown,
 * what the controllers hold and what is saved. Tests write their save data first and call Open(),
 * which builds the scene, finds both controllers and starts them; one that changes the save midway
 * opens the scene again. Both panels stay loaded, so a change made in one can be checked in the
 * other. The skill tree tests reuse the same fixture and pick tree items by their properties
 * instead of fixed ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/CharacterEditComponents.hpp"
#include "edit/CharacterEditController.hpp"
#include "edit/SkillEditController.hpp"
#include "edit/SkillTreeBase.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Locale.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "support/BaseComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// The character and skill panels side by side in a scene of their own, started as the home
// scene starts them: character panel first.
class CharacterPanelsTest : public ::testing::Test {
 protected:
  // Component types are registered before any scene is loaded, because the scene text refers to
  // them by name. The language is pinned to English, since the tests compare displayed text word
  // for word.
  void SetUp() override {
    test_support::RegisterBaseComponents();
    RegisterCharacterEditComponents();
    ServiceHost::Install();
    platform::Locale::SetOverride("en");
    // Saves go to a folder owned by the fixture, and gtest builds a new fixture for every test.
    SaveData::SetFolder(folder.Path());
  }
  // Language and save folder are global settings that would outlive the test. They are reset here,
  // before the fixture's folder member is destroyed.
  void TearDown() override {
    platform::Locale::SetOverride("");
    SaveData::UseDefaultFolder();
  }

  // Loads the panels; `showSkills` puts the skill panel in front (both stay in the scene).
  void Open(bool showSkills = false) {
    ASSERT_TRUE(driver.LoadFromText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [
        {"name": "CharacterUI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -250]},
         "children": [{"template": "UI/Edit/CharacterEdit"}]},
        {"name": "SkillEditUI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -250]},
         "children": [{"template": "UI/Edit/SkillEdit"}]}]}]})",
                                    "panels.json"));
    driver.Frames(1);
    character = CharacterEditController::Find();
    skills = SkillEditController::Find();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(skills, nullptr);
    // Both panels are initialised before the character panel's info pages are filled.
    character->Initialize();
    skills->Initialize();
    character->UpdateEquipInfo();
    character->UpdateSkillInfo();
    character->UpdateStatusInfo();
    // Hides the panel that was not asked for, and only after both have been started. The frame
    // that follows lets the change take effect before a test looks at the scene.
    driver.Find(showSkills ? "CharacterUI" : "SkillEditUI")->SetActive(false);
    driver.Frames(1);
  }

  // Badge of slot `slotNo` (they move from cell to cell).
  platform::GameObject* Badge(int slotNo) const {
    // The first cell's component lists the badges of all slots, wherever they currently sit. Slots
    // count from 1 and the list from 0.
    auto* icons = skills->gridCells[0]->gameObject().GetComponent<GridSkillIcons>();
    return icons->equipSkillIcons[static_cast<std::size_t>(slotNo - 1)];
  }
  // Reads the loadout back through SaveData and not from the controller, so a check on it shows
  // that the change was stored.
  SkillSetting StoredLoadout(int characterNo = 1) const { return SaveData::Get(SaveKeys::SkillSettingOf(characterNo)); }
  SkillTreeData StoredTree(int characterNo = 1) const { return SaveData::Get(SaveKeys::SkillTreeOf(characterNo)); }

  // Taps a skill cell, the set button and slot button `slotNo` (1..6).
  ::testing::AssertionResult PlaceSkill(int skillNo, int slotNo) {
    // Cell names count from 0 and slot buttons from 1: skill 5 into slot 1 taps GridSkill4 and
    // then SkillSetButton1. The first tap that fails ends the sequence and is returned, so a test
    // can also expect a refusal.
    if (auto r = driver.Click("GridSkill" + std::to_string(skillNo - 1)); !r) return r;
    if (auto r = driver.Click("SkillInfoSetButton"); !r) return r;
    return driver.Click("SkillSetButton" + std::to_string(slotNo));
  }

  test_support::TempFolder folder{"yorunagi-panels"};
  test_support::SceneDriver driver;
  // Both controllers belong to the scene; every Open() looks them up again.
  CharacterEditController* character = nullptr;
  SkillEditController* skills = nullptr;
};

TEST_F(CharacterPanelsTest, NewCharacterHasSkillOneInSlotOneAndOnlyItsCellShown) {
  Open(true);
  EXPECT_EQ(skills->gridCells.size(), 15u);
  EXPECT_EQ(skills->gridCells[0]->skillImage->spritePath(), "SkillIcons/samurai_skill001");
  EXPECT_EQ(skills->gridCells[1]->skillImage->spritePath(), "SkillIcons/skillnone");
  EXPECT_TRUE(Badge(1)->activeInHierarchy());
  EXPECT_FALSE(Badge(2)->activeSelf());
  // Cell 1 is skill 2, which a new character has not unlocked. Its details stay hidden and it
  // offers no set button.
  ASSERT_TRUE(driver.Click("GridSkill1"));
  EXPECT_EQ(driver.TextOf("SkillInfoName"), "?????");
  EXPECT_EQ(driver.TextOf("SkillInfoCost"), "SP Cost: ??");
  EXPECT_FALSE(driver.IsVisible("SkillInfoSetButton"));
}

TEST_F(CharacterPanelsTest, PlacingSwapsWithTheSlotsContentAndIsStored) {
  SaveData::Set(SaveKeys::SkillSettingOf(1), SkillSetting{3, 0, 5, 0, 0, 0});
  // Skills 3, 5 and 7 have to be unlocked, because a locked cell has no set button to tap.
  SaveData::Set(SaveKeys::SkillTreeOf(1), SkillTreeData{{}, {}, {1, 3, 5, 7}});
  // The Normal clear of stage 101 opens slot 4, which the third and fourth steps need.
  SaveData::Set(SaveKeys::WorldStages(), WorldStageData{{101}, {}, {}});
  Open(true);
  struct Step {
    int skill, slot;
    SkillSetting expected;
  };
  // Each step continues from the last. Skill 5 moves from slot 3 to slot 1 and skill 3 takes its
  // old place; skill 7 fills the empty slot 2; skill 3 then moves to the empty slot 4 and leaves 0
  // behind. Repeating that last step must change nothing.
  const Step steps[] = {
      {5, 1, {5, 0, 3, 0, 0, 0}}, {7, 2, {5, 7, 3, 0, 0, 0}}, {3, 4, {5, 7, 0, 3, 0, 0}}, {3, 4, {5, 7, 0, 3, 0, 0}}};
  for (const Step& step : steps) {
    ASSERT_TRUE(PlaceSkill(step.skill, step.slot));
    EXPECT_EQ(skills->skillSetting, step.expected) << "skill " << step.skill << " into slot " << step.slot;
    EXPECT_EQ(StoredLoadout(), step.expected);
  }
  EXPECT_TRUE(GamePlayManager::Instance()->isFlgSave);
  // The character panel's skill page follows the loadout.
  EXPECT_EQ(character->characterEquipSkillIcons[3]->spritePath(), "SkillIcons/samurai_skill003");
  EXPECT_EQ(character->characterEquipSkillTexts[2]->text, "Not set");
}

TEST_F(CharacterPanelsTest, SlotsFourToSixTakeSkillsOnlyOnceTheirNormalStagesAreCleared) {
  SaveData::Set(SaveKeys::SkillTreeOf(1), SkillTreeData{{}, {}, {1, 2}});
  // Hard clears of the same stages open nothing.
  SaveData::Set(SaveKeys::WorldStages(), WorldStageData{{101}, {102, 103}, {}});
  Open(true);
  // Only 101 is in the Normal list, so slot 4 is open. 102 and 103 are in the Hard list and leave
  // slots 5 and 6 closed.
  EXPECT_FALSE(driver.IsVisible("SkillIconLimit4"));
  EXPECT_TRUE(driver.IsVisible("SkillIconLimit5"));
  EXPECT_TRUE(driver.IsVisible("SkillIconLimit6"));
  // The character panel's skill page tells a closed slot from an empty one.
  EXPECT_EQ(character->characterEquipSkillTexts[3]->text, "Not set");
  EXPECT_EQ(character->characterEquipSkillTexts[4]->text, "Locked");
  EXPECT_EQ(character->characterEquipSkillTexts[5]->text, "Locked");
  for (int slot : {5, 6}) {
    // The first two taps succeed and only the one on the slot button fails, so the set window is
    // still open afterwards and has to be closed before the next round.
    EXPECT_FALSE(PlaceSkill(2, slot)) << "slot " << slot << " has no button while closed";
    // Even a press that reaches the handler takes nothing.
    skills->OnSkillSetButton(slot - 1);
    ASSERT_TRUE(driver.Click("SkillSetCloseButton"));
  }
  // The default loadout is skill 1 in slot 1, so equality with it shows that neither refused slot
  // took anything.
  EXPECT_EQ(StoredLoadout(), SkillSetting{});
  ASSERT_TRUE(PlaceSkill(2, 4));
  EXPECT_EQ(StoredLoadout(), (SkillSetting{1, 0, 0, 2, 0, 0}));

  SaveData::Set(SaveKeys::WorldStages(), WorldStageData{{101, 102, 103}, {}, {}});
  Open(true);
  ASSERT_TRUE(PlaceSkill(2, 6));
  // Skill 2 was in slot 4 from the earlier placement. Moving it to slot 6 empties slot 4 instead
  // of leaving the skill in both.
  EXPECT_EQ(StoredLoadout(), (SkillSetting{1, 0, 0, 0, 0, 2}));
}

TEST_F(CharacterPanelsTest, StoredSkillNumbersWithoutACellShowAsEmptySlots) {
  // Cells exist for skills 1 to 15. The values cover a large number, a negative one and the first
  // past the end, next to 15 as the last valid one.
  SaveData::Set(SaveKeys::SkillSettingOf(1), SkillSetting{99, -4, 16, 15, 0, 0});
  SaveData::Set(SaveKeys::SelectCharacter, 1);
  Open(true);
  for (int slot : {1, 2, 3}) {
    EXPECT_FALSE(Badge(slot)->activeSelf());
    EXPECT_EQ(skills->useSkillIcons[slot - 1]->spritePath(), "SkillIcons/skillnone");
  }
  EXPECT_TRUE(Badge(4)->activeInHierarchy());
  // The badge has moved under the cell of its skill, and skill 15 is cell 14 counted from 0.
  EXPECT_EQ(Badge(4)->parent()->name, "GridSkill14");
}

TEST_F(CharacterPanelsTest, ShowingThePanelPlaysTheCharactersStateWithItsPicture) {
  const char* names[] = {"Samurai", "Ninja", "Monk"};
  for (int characterNo = 1; characterNo <= 3; ++characterNo) {
    SaveData::Set(SaveKeys::SelectCharacter, characterNo);
    // The selection is stored first and the scene opened again, so each round starts the panel
    // with its own character.
    Open();
    ASSERT_NE(character->characterAnimator, nullptr);
    character->CharacterImagePlayAnimation();  // as the host does when the panel is shown
    driver.Seconds(4.0f);                      // past the entrance, idling
    const std::string state = "Character" + std::to_string(characterNo);
    EXPECT_EQ(character->characterAnimator->CurrentStateName(), state);
    // A state still running after four seconds is looping. The scale check below shows that the
    // entrance has settled back to normal size, within 0.05.
    EXPECT_FALSE(character->characterAnimator->IsFinished()) << state;
    EXPECT_EQ(character->characterImage->sprite->path(), std::string("Characters/") + names[characterNo - 1]);
    EXPECT_NEAR(character->characterImage->transform().localScale.x, 1.0f, 0.05f) << state;
  }
}

// ---- skill tree ----------------------------------------------------------------------------

class SkillTreeTest : public CharacterPanelsTest {
 protected:
  // The first page's item that opens `skillNo`, or the first passive item with no prerequisite.
  SkillTreeItem* FindItem(bool battle, bool withPrerequisite) {
    // Searches the shown page only, in its own order, and gives null when nothing matches, so
    // callers assert on the result.
    for (SkillTreeItem* item : character->ShownPage()->skillTreeItems) {
      const bool isBattle = item->openType == SkillTreeItem::OpenSkillType::Battle;
      // The second condition holds when the list is empty and no prerequisite is wanted, or when
      // it has entries and one is.
      if (isBattle == battle && item->requestSkillTreeIds.empty() != withPrerequisite) return item;
    }
    return nullptr;
  }
  ::testing::AssertionResult OpenDetail(const SkillTreeItem& item) { return driver.Click(item.gameObject().name); }
};

TEST_F(SkillTreeTest, OpeningAnItemNeedsItsPrerequisiteAndThePoints) {
  SaveData::Set(SaveKeys::CharacterPoint, 500);
  Open();
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  SkillTreeItem* first = FindItem(true, false);
  ASSERT_NE(first, nullptr);
  SkillTreeItem* second = nullptr;
  // The prerequisite list must be exactly the first item. An item that also needs others would
  // stay closed after the first is opened, and the later steps would fail.
  for (SkillTreeItem* item : character->ShownPage()->skillTreeItems)
    if (item->requestSkillTreeIds == std::vector<int>{first->skillTreeItemId}) second = item;
  ASSERT_NE(second, nullptr);

  // The ring marks what can be opened next: the first item, not the one after it.
  auto ringed = [](const SkillTreeItem& item) { return item.gameObject().FindChild("NextRing")->activeSelf(); };
  EXPECT_TRUE(ringed(*first));
  EXPECT_FALSE(ringed(*second));

  // Without its prerequisite: no way to open it.
  ASSERT_TRUE(OpenDetail(*second));
  EXPECT_FALSE(driver.IsVisible("DetailDoneButton"));
  // Calls the handler directly to get past the hidden button. The tree must still equal the
  // default and the points must stay at 500.
  character->OnSkillTreeItemDetailDoneButton();  // even a press that gets through opens nothing
  EXPECT_EQ(StoredTree(), SkillTreeData{});
  EXPECT_EQ(SaveData::Get(SaveKeys::CharacterPoint), 500);
  // Whether the window is still open after that call is left to the controller, so the close
  // button is tapped only if it is.
  if (character->modal.IsWindowOpen()) {
    ASSERT_TRUE(driver.Click("DetailCloseButton"));
  }

  ASSERT_TRUE(OpenDetail(*first));
  ASSERT_TRUE(driver.Click("DetailDoneButton"));
  EXPECT_FALSE(driver.IsVisible("SkillTreeItemDetailWindow"));
  const SkillTreeData tree = StoredTree();
  EXPECT_EQ(tree.openIdList, std::vector<int>{first->skillTreeItemId});
  EXPECT_FALSE(ringed(*first));  // open now
  EXPECT_TRUE(ringed(*second));
  // The starter skill 1 stays in the list and the new skill is added behind it.
  EXPECT_EQ(tree.battleSkillList, (std::vector<int>{1, first->openSkillId}));
  EXPECT_EQ(SaveData::Get(SaveKeys::CharacterPoint), 500 - first->openCost);
  EXPECT_TRUE(GamePlayManager::Instance()->isFlgSave);
  // The skill panel shows the new skill at once.
  EXPECT_EQ(skills->gridCells[first->openSkillId - 1]->skillImage->spritePath(),
            "SkillIcons/samurai_skill" + std::string(first->openSkillId < 10 ? "00" : "0") +
                std::to_string(first->openSkillId));

  ASSERT_TRUE(OpenDetail(*first));
  EXPECT_TRUE(driver.IsVisible("DetailChecked"));
  EXPECT_FALSE(driver.IsVisible("DetailDoneButton"));
  ASSERT_TRUE(driver.Click("DetailCloseButton"));
  // With its prerequisite now open, the second item offers the button that was hidden before.
  ASSERT_TRUE(OpenDetail(*second));
  EXPECT_TRUE(driver.IsVisible("DetailDoneButton"));
}

TEST_F(SkillTreeTest, TooFewPointsShowTheErrorAndSpendNothing) {
  struct Case {
    int pointsShort;  // points held = cost - pointsShort
    bool opens;
  };
  // Tests both sides of the limit: one point short is refused, exactly the cost is enough.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    // Removes what the previous round stored. The first Open() below only serves to learn the
    // item's cost, from which the points held are worked out.
    SaveData::Clear();
    Open();
    ASSERT_NE(FindItem(false, false), nullptr);
    const int held = FindItem(false, false)->openCost - c.pointsShort;
    SaveData::Set(SaveKeys::CharacterPoint, held);
    Open();  // points are read at start
    // The second Open() loaded the scene again, so the item is looked up anew instead of reusing
    // the earlier result.
    SkillTreeItem* item = FindItem(false, false);
    ASSERT_TRUE(driver.Click("SkillTreeButton"));
    ASSERT_TRUE(OpenDetail(*item));
    // Short of points it reads as not usable, yet still answers the tap.
    const auto* group = character->skillTreeItemDetailDoneButton->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha < 1.0f, !c.opens);
    const platform::Color* costColor = platform::Styles::Shared().FindColor(c.opens ? "Cream" : "HpRed");
    ASSERT_NE(costColor, nullptr);
    EXPECT_EQ(character->skillTreeItemDetailCost->color, *costColor);
    ASSERT_TRUE(driver.Click("DetailDoneButton"));
    EXPECT_EQ(driver.IsVisible("SkillTreeItemDetailWindow"), !c.opens);
    EXPECT_EQ(driver.TextOf("DetailError"), c.opens ? "" : "Not enough character points.");
    EXPECT_EQ(SaveData::Get(SaveKeys::CharacterPoint), c.opens ? 0 : held);
    // Passive items are stored by their tree item id, while the battle list above holds the number
    // of the skill.
    EXPECT_EQ(StoredTree().passiveSkillList, c.opens ? std::vector<int>{item->skillTreeItemId} : std::vector<int>{});
  }
}

TEST_F(SkillTreeTest, APassiveItemRaisesItsStatusValueAndTheTreeShare) {
  SaveData::Set(SaveKeys::CharacterPoint, 1000);
  Open();
  SkillTreeItem* hpItem = FindItem(false, false);
  ASSERT_NE(hpItem, nullptr);
  // The text and status checks below are written for HP, so the test stops if the first free
  // passive item raises something else.
  ASSERT_EQ(hpItem->treeItemType, SkillTreeItem::TreeItemType::HpUp);
  const int before = character->statistics.hp;
  const int raise = character->skillTreeItemMasterDataDic.at(hpItem->skillTreeItemId).HpUp;
  ASSERT_GT(raise, 0);
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  ASSERT_TRUE(OpenDetail(*hpItem));
  EXPECT_EQ(driver.TextOf("DetailText"), "HP + " + std::to_string(raise));
  ASSERT_TRUE(driver.Click("DetailDoneButton"));
  EXPECT_EQ(character->statistics.hp, before + raise);  // no options equipped: no option share
  // The shown value already includes the tree's share, which is repeated in brackets: 100 raised
  // by 20 reads 120 (Tree+20).
  EXPECT_EQ(character->characterStatusTexts[2]->PlainText(),
            std::to_string(before + raise) + " (Tree+" + std::to_string(raise) + ")");
}

TEST_F(SkillTreeTest, PageButtonsStopAtTheEnds) {
  Open();
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  // The length is the index of the last page and not the number of pages: 2 means pages 0, 1 and
  // 2, shown as Page 1 to Page 3.
  EXPECT_EQ(character->skillTreeLength, 2);
  ASSERT_TRUE(driver.Click("SkillTreeLeftButton"));
  EXPECT_EQ(character->selectSkillTreeNo, 0);
  // The third press finds the last page already shown and must leave the number at 2.
  for (int expected : {1, 2, 2}) {
    ASSERT_TRUE(driver.Click("SkillTreeRightButton"));
    EXPECT_EQ(character->selectSkillTreeNo, expected);
  }
  EXPECT_EQ(driver.TextOf("SubHeaderText"), "Page 3");
  EXPECT_TRUE(character->ShownPage()->gameObject().activeSelf());
  EXPECT_FALSE(character->skillTreeDic.at(0)->gameObject().activeSelf());
}

// ---- info pages ----------------------------------------------------------------------------

TEST_F(CharacterPanelsTest, EquipmentPageShowsUnknownItemsWithoutFailing) {
  // Three cases side by side: an item with a row in the table, an id without one, and a slot with
  // nothing equipped. Equip number 1 is index 0 on the page.
  ItemData known;
  known.itemId = 1;
  known.equipNo = 1;
  ItemData unknown;
  unknown.itemId = 9999;
  unknown.equipNo = 2;
  SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{known, unknown});
  Open();
  EXPECT_EQ(character->characterEquipIcons[0]->spritePath(), "ItemIcons/item001");
  EXPECT_EQ(character->characterEquipTexts[1]->text, "Unknown Item");
  EXPECT_EQ(character->characterEquipTexts[2]->text, "None");
  EXPECT_EQ(character->characterEquipIcons[2]->spritePath(), "ItemIcons/itemnone");
}

// Only characters 1 to 3 exist. With 7 the tree stays empty, and the page button must leave the
// page number at 0 although there is no page to show.
TEST_F(CharacterPanelsTest, ACharacterNumberOutsideTheListShowsNoPictureAndNoTree) {
  SaveData::Set(SaveKeys::SelectCharacter, 7);
  Open();
  EXPECT_TRUE(character->skillTreeDic.empty());
  ASSERT_TRUE(driver.Click("SkillTreeButton"));
  ASSERT_TRUE(driver.Click("SkillTreeRightButton"));
  EXPECT_EQ(character->selectSkillTreeNo, 0);
}

}  // namespace
}  // namespace yorunagi
