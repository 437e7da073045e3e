/*
 * Checks that the status page and the stage derive the same numbers from one save. Each pass
 * writes a character's save, fills the page from it, copies what the page shows, then loads the
 * stage scene and formats its battle values in the page's wording for comparison. The copies are
 * taken before the stage is loaded, so the comparison needs nothing from the panel afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "edit/CharacterEditController.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/ServiceHost.hpp"
#include "stage/StageSandbox.hpp"
#include "stage/StageScene.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// Builds an inventory entry worn in the given slot. The resize pads a short option list with zeros
// and cuts a long one, so {1, 13} is stored as 1, 13, 0, 0 and the four reads below stay in
// bounds.
ItemData Equipped(int itemId, int slot, int buildUp, std::vector<int> exOptions) {
  ItemData item;
  item.itemId = itemId;
  item.equipNo = slot;
  item.itemBuildUp = buildUp;
  exOptions.resize(4);
  item.exOption1 = exOptions[0];
  item.exOption2 = exOptions[1];
  item.exOption3 = exOptions[2];
  item.exOption4 = exOptions[3];
  return item;
}

// The character panel's status page and the stage's battle values come from one procedure:
// for the same save they show the same numbers.
TEST(StatusMatchesStageTest, StatusPageShowsWhatTheStageLoadsIntoTheBattle) {
  test_support::TempFolder folder{"yorunagi-status"};
  test_support::SceneDriver driver;
  // The scene text below names its components by type, so they are registered before anything is
  // loaded.
  RegisterAllComponents();
  platform::SceneFile::InstallAsFallback();
  ServiceHost::Install();
  platform::Locale::SetOverride("en");
  SaveData::SetFolder(folder.Path());

  struct Save {
    int characterNo, level;
  };
  for (const Save save : {Save{1, 12}, Save{2, 30}, Save{3, 1}}) {
    // Whatever an earlier pass stored is gone before this character's keys are set.
    SaveData::Clear();
    SaveData::Set(SaveKeys::SelectCharacter, save.characterNo);
    SaveData::Set(SaveKeys::CharacterLv, save.level);
    // A default-made item leads the list, followed by items for slots 1 to 4 with differing
    // build-up and from zero to four options, so equipment takes part in the numbers compared.
    SaveData::Set(SaveKeys::Inventory(),
                  std::vector<ItemData>{ItemData{}, Equipped(61, 1, 7, {9, 26, 45}), Equipped(90, 2, 3, {1, 13}),
                                        Equipped(111, 3, 15, {31, 22, 47, 5}), Equipped(121, 4, 0, {})});
    // Tree item ids start at the character's number times 100: character 2 has base 200 and gets
    // 201, 203 and 209.
    const int base = save.characterNo * 100;
    SaveData::Set(SaveKeys::SkillTreeOf(save.characterNo),
                  SkillTreeData{{base + 1, base + 3, base + 9}, {base + 1, base + 3, base + 9}, {1}});

    ASSERT_TRUE(driver.LoadFromText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [{"template": "UI/Edit/CharacterEdit"}]}]})"));
    driver.Frames(1);
    CharacterEditController* panel = CharacterEditController::Find();
    ASSERT_NE(panel, nullptr);
    panel->Initialize();
    panel->UpdateStatusInfo();
    std::vector<std::string> shown;
    for (platform::Text* text : panel->characterStatusTexts) shown.push_back(text->PlainText());
    const CharacterStatistics::TreeBonus tree = panel->statistics.tree;

    // Hands the stage the same character and level as the save; a mismatch here would make the two
    // sides differ for no reason in the calculation.
    StageSandbox::Current() = StageSandbox{save.characterNo, {1}, save.level, false, false};
    ASSERT_TRUE(platform::SceneManager::Instance().LoadSceneNow("StageScene"));
    platform::SceneManager::Instance().RunFrame(platform::GameTime::kFixedStep);
    auto* stage = platform::GameObject::FindWithTag("StageScene")->GetComponent<StageScene>();
    ASSERT_NE(stage, nullptr);
    const BattleStatus& battle = stage->GetBattleStatus();
    // The sandbox is shared through Current(), so it is emptied after use; otherwise it would
    // still be set while the next pass fills its panel, and in later tests.
    StageSandbox::Current().reset();

    // The tree's share is printed beside the value and not added to it: 120 with a share of 15
    // reads "120 (Tree+15)".
    const auto withTree = [](int value, int share) {
      return std::to_string(value) + " (Tree+" + std::to_string(share) + ")";
    };
    std::ostringstream speed;
    speed << std::fixed << std::setprecision(1) << battle.playerAttackSpeed << " s per attack";
    // The entries follow the order of characterStatusTexts, and whole vectors are compared, so an
    // added, dropped or moved text fails too. The second entry is taken from the page itself, so
    // only its place counts. Critical damage is a factor: 1.5 becomes 150%, and rounding keeps a
    // float product just under a whole number from losing a percent.
    const std::vector<std::string> expected = {std::to_string(battle.playerLv),
                                               shown[1],
                                               withTree(battle.playerMaxHp, tree.hp),
                                               withTree(battle.playerMaxSp, tree.sp),
                                               speed.str(),
                                               withTree(battle.playerAtk, tree.atk),
                                               withTree(battle.playerDef, tree.def),
                                               withTree(battle.playerSpiritAtk, tree.spiritAtk),
                                               withTree(battle.playerSpiritDef, tree.spiritDef),
                                               std::to_string(battle.rgPoison),
                                               std::to_string(battle.rgParalysis),
                                               std::to_string(battle.rgFire),
                                               std::to_string(battle.rgThunder),
                                               std::to_string(battle.rgWater),
                                               std::to_string(battle.criticalRate) + "%",
                                               std::to_string(std::lround(battle.criticalDamage * 100.0f)) + "%"};
    EXPECT_EQ(shown, expected) << "character " << save.characterNo << " at level " << save.level;
    // Without this, a tree that added nothing would still let both sides agree, and the tree part
    // of the comparison would prove little.
    EXPECT_GT(tree.hp + tree.atk + tree.spiritAtk + tree.def, 0) << "the tree counts in this save";
  }
  // Locale and save folder are process-wide settings, so both are put back for the tests that
  // follow.
  platform::Locale::SetOverride("");
  SaveData::UseDefaultFolder();
}

}  // namespace
}  // namespace yorunagi
