// Every stage row played in the real stage scene with the shipped layouts and yokai: its first
// battle fights two yokai of its battle table, its end point the layout's list, its item event
// gives an item of its table. Set YORUNAGI_CONTENT_SHOTS=<folder> to also write a picture of
// each first wave for a look-over.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattlePartController.hpp"
#include "battle/BattleRegistration.hpp"
#include "battle/EnemyBase.hpp"
#include "content/ContentChecks.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/ServiceHost.hpp"
#include "stage/RegisterStage.hpp"
#include "stage/StageScene.hpp"
#include "support/BaseComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::content {
namespace {

using Mode = GamePlayManager::StageMode;
using Type = GamePlayManager::StageType;
using nlohmann::json;

// Loads the real stage scene three times for each stage row: a first battle, the end point and an
// item event. What the scene built is then compared with the ids read straight from the layout
// JSON. The wave to play travels through the play manager and the save data, so both are filled
// before each load and the scene is asked for its yokai only after it has run. A stage kind other
// than Random, Disaster or Online is played as a plain stage. The save folder is a temporary one,
// put in place before each test and released after it.
Mode ModeNamed(const std::string& name) {
  if (name == "Random") return Mode::Random;
  if (name == "Disaster") return Mode::Disaster;
  if (name == "Online") return Mode::Online;
  return Mode::Stage;
}

// Joins the lists under the given keys in key order. An unreadable layout or an absent key adds no
// ids, and the membership checks that use the result then fail, because nothing can be found in an
// empty list.
std::vector<int> IdsOf(const std::string& layout, const std::vector<std::string>& keys) {
  std::string error;
  const auto document = platform::Resources::LoadJson(layout + ".json", error);
  std::vector<int> ids;
  if (!document) return ids;
  // The id tables must sit in the first component of the layout's first object; no other object or
  // component is searched.
  const json& c = (*document)["objects"][0]["components"][0];
  for (const std::string& key : keys)
    for (const json& id : c.value(key, json::array())) ids.push_back(id.get<int>());
  return ids;
}

class StageContentSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::RegisterBaseComponents();
    RegisterBattleComponents();
    RegisterStageComponents();
    // The folder is switched before the clear and the first write, so that both work on the
    // temporary folder.
    SaveData::SetFolder(saveFolder.Path());
    SaveData::Clear();
    SaveData::Set(SaveKeys::CharacterLv, 30);
    ServiceHost::EnsureServices();
    for (const char* scene : {"HomeScene", "GameEndScene", "StoryScene", "OnlineScene"})
      platform::SceneManager::Instance().RegisterBuilder(scene, [](std::string&) { return true; });
  }
  void TearDown() override {
    // Cleared while the temporary folder is still selected; the default folder comes back only
    // afterwards.
    SaveData::Clear();
    SaveData::UseDefaultFolder();
  }

  GamePlayManager& Play() { return *GamePlayManager::Instance(); }
  // Looks the scene up on every call, since each LoadWave loads it again and a pointer kept from
  // before would belong to the previous load.
  StageScene* Stage() const { return platform::GameObject::FindObjectOfType<StageScene>(); }

  // The wave's yokai ids as the battle holds them, after the scene has built the wave.
  std::vector<int> LoadWave(int stageId, Type type, GameUtility::StageEventType eventType = GameUtility::HpUpEvent) {
    std::string mode;
    int number = 0, gameLv = 0;
    // The result is not tested here: the test asserts the same split before it calls LoadWave.
    SplitStageId(stageId, mode, number, gameLv);
    // The reset comes first so that it cannot undo the values set below.
    Play().ResetStageUseData();
    Play().stageMode = ModeNamed(mode);
    Play().selectStageNo = number;
    Play().onlineGameLv = gameLv;
    SaveData::Set(SaveKeys::GameLv, gameLv);
    Play().stageType = type;
    Play().stageEventType = eventType;
    // The end point is requested as wave 4 for every stage, whatever wave count its row has.
    Play().waveNum = type == Type::EndPoint ? 4 : 1;
    // This is the 2 that the battle check expects as the number of yokai.
    Play().nextEnemyNum = 2;
    std::vector<int> ids;
    if (!driver.Load("StageScene")) {
      // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in a
      // method that returns a vector.
      ADD_FAILURE() << stageId << ": the stage scene did not load";
      return ids;
    }
    driver.Frames(2);
    StageScene* stage = Stage();
    if (stage == nullptr || stage->battlePartController == nullptr) {
      ADD_FAILURE() << stageId << ": no stage scene or battle part";
      return ids;
    }
    for (const EnemyBase* enemy : stage->battlePartController->enemys) ids.push_back(enemy->Id);
    return ids;
  }

  void Shoot(const std::string& name) {
    const char* folder = std::getenv("YORUNAGI_CONTENT_SHOTS");
    // Without the variable the method returns before the fight is run on, so a normal test run
    // spends no time here.
    if (folder == nullptr) return;
    driver.Seconds(2.6f);                        // past the banner, into the fight
    if (SDL_Surface* picture = driver.Render())  // the engine's own picture: not ours to free
      IMG_SavePNG(picture, (std::filesystem::path(folder) / (name + ".png")).string().c_str());
  }

  // Declared before the driver and so destroyed after it: the folder outlives the scenes the
  // driver runs.
  test_support::TempFolder saveFolder{"yorunagi-content-save"};
  test_support::SceneDriver driver;
};

TEST_F(StageContentSceneTest, EveryStageBuildsItsBattleEndPointAndItemEventFromItsLayouts) {
  DataTables tables;
  ASSERT_TRUE(tables.LoadAll().empty());
  for (const auto& row : tables.stageData.sheets.at(0).list) {
    SCOPED_TRACE(row.StageId);
    std::string mode;
    int number = 0, gameLv = 0;
    // An id that cannot be split ends the whole test, while the EXPECT checks below let the
    // remaining rows run.
    ASSERT_TRUE(SplitStageId(row.StageId, mode, number, gameLv));

    const std::vector<int> drawable = IdsOf(LayoutPath(row.StageId, "Battle"), {"enemyIdTable1"});
    const std::vector<int> battle = LoadWave(row.StageId, Type::Battle);
    EXPECT_EQ(battle.size(), 2u);
    // Only membership is checked, so the same yokai drawn twice passes.
    for (int id : battle) EXPECT_NE(std::find(drawable.begin(), drawable.end(), id), drawable.end()) << id;
    EXPECT_EQ(Stage()->waveMax, row.Wave);
    std::string shot = LayoutPath(row.StageId, "Battle");
    // The layout path contains slashes; replacing them makes the picture one file directly in the
    // folder.
    std::replace(shot.begin(), shot.end(), '/', '_');
    Shoot(shot);

    // Compares whole lists, so order, repeats and length must match the layout, unlike the drawn
    // battle above.
    EXPECT_EQ(LoadWave(row.StageId, Type::EndPoint), IdsOf(LayoutPath(row.StageId, "EndPoint"), {"enemyAppearTable"}));
    EXPECT_TRUE(Stage()->isBossLogo);

    LoadWave(row.StageId, Type::Event, GameUtility::DropItemEvent);
    const std::vector<int> items = IdsOf(LayoutPath(row.StageId, "Event"), {"eventDropItemIdTable"});
    EXPECT_NE(std::find(items.begin(), items.end(), Stage()->eventDropItemId), items.end());
  }
}

}  // namespace
}  // namespace yorunagi::content
