/*
 * Tests the data components of stage layouts: how they load from JSON, which faults the loader
 * reports, and how they draw enemies and random stages by weight. Layout builds a small template
 * text around the given components and passes it to SceneFile, which creates them by their
 * registered type names. The drawing tests skip the loader, fill the tables by hand and queue
 * fixed draws in the shared RandomSource, so each result follows from its numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GamePlayManager.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "stage/RegisterStage.hpp"
#include "stage/StageLayouts.hpp"
#include "stage/StageScenery.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::RandomSource;
using platform::SceneFile;

// Registers the component types before any layout is read, and puts back the resource root and the
// global state after each test.
class StageLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterEngineComponents();
    RegisterStageComponents();
    test_support::ResetGlobals();
  }
  void TearDown() override {
    platform::Resources::SetRoot(savedRoot);
    test_support::ResetGlobals();
  }

  // A layout template from text; fails the test with the loader's message when it does not load.
  std::shared_ptr<GameObject> Layout(const std::string& components, std::string* error = nullptr) {
    // The "Enemies" child is there so that parent fields such as enemyObjectsParent have an object
    // to refer to by name.
    const std::string text = R"({"objects": [{"name": "Layout", "components": [)" + components +
                             R"(], "children": [{"name": "Enemies"}]}]})";
    std::string message;
    auto layout = SceneFile::TemplateFromText(text, "layout.json", message);
    // On a failed load the result is null and the loader's message goes to the caller that asked
    // for it.
    if (error != nullptr) *error = message;
    return layout;
  }

  // Read when the fixture is constructed, before a test can point the process-wide root at its
  // test data.
  std::string savedRoot = platform::Resources::Root();
};

TEST_F(StageLayoutsTest, BattleLayoutReadsTablesAndRouteSetsInlineOrFromTheirFile) {
  platform::Resources::SetRoot(std::string(YORUNAGI_TEST_DATA) + "/stage");
  // The first route set is written inline, the second is a resource path below the root set above.
  // Both end up in the same list in their written order.
  auto layout = Layout(R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "stageBGM": "Stage2",
      "rootChoiceEvents": [{"choice1": "HpUpEvent", "choice2": "BattleEnemy1", "choice3": "DropItemEvent"},
                           "StageData/RootChoiceEvents/SpringOrFight"],
      "enemyAppearChangeWaveNo": 3, "enemyWeightTable1": [650, 350], "enemyIdTable1": [1, 2],
      "enemyWeightTable2": [1], "enemyIdTable2": [12]})");
  ASSERT_NE(layout, nullptr);
  const auto* battle = layout->GetComponent<StageBattleDataController>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->enemyObjectsParent, layout->FindChild("Enemies"));
  EXPECT_EQ(battle->stageBGM, GameUtility::BGMType::Stage2);
  ASSERT_EQ(battle->rootChoiceEvents.size(), 2u);
  EXPECT_EQ(battle->rootChoiceEvents[0].GetChoice3(), GameUtility::DropItemEvent);
  EXPECT_EQ(battle->rootChoiceEvents[1].GetChoice1(), GameUtility::HpSpUpEvent);
  EXPECT_EQ(battle->rootChoiceEvents[1].GetChoice2(), GameUtility::BattleEnemy3);
  EXPECT_EQ(battle->rootChoiceEvents[1].GetChoice3(), GameUtility::DamageEvent2);
  EXPECT_EQ(battle->enemyIdTable2, std::vector<int>{12});
}

TEST_F(StageLayoutsTest, BrokenLayoutsNameTheirProblem) {
  platform::Resources::SetRoot(std::string(YORUNAGI_TEST_DATA) + "/stage");
  // Each case has one fault, and the expected text is the part of the message that leads an author
  // to it, such as the field name, the missing file or the broken rule.
  struct Case {
    const char* components;
    const char* expected;
  } cases[] = {
      {R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "rootChoiceEvents": [{"choice1": "HpUpEvent", "choice2": "Picnic",
          "choice3": "HpUpEvent"}]})",
       "unknown route"},
      {R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "rootChoiceEvents": [{"choice1": "HpUpEvent"}]})",
       "choice2"},
      {R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "rootChoiceEvents": ["StageData/RootChoiceEvents/Missing"]})",
       "Missing"},
      {R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "enemyWeightTable1": [1, 2], "enemyIdTable1": [5]})",
       "one weight per id"},
      {R"({"type": "StageEventDataController", "eventObjectParent": "Enemies", "eventDropWeightTable": [1], "eventDropItemIdTable": []})",
       "one weight per item id"},
      {R"({"type": "StageEndPointDataController", "enemyObjectsParent": "Enemies", "bossBGM": "Polka"})", "bossBGM"},
      {R"({"type": "StageScenery", "props": "castles"})", "props"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Layout(c.components, &error), nullptr) << c.components;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(StageLayoutsTest, EnemyDrawTakesTheSecondTableFromItsWaveOnAndLeavesOutWhatCannotBeDrawn) {
  GameObject::Create("Services")->AddComponent<GamePlayManager>();
  GameObject* object = GameObject::Create("Layout");
  auto* battle = object->AddComponent<StageBattleDataController>();
  battle->enemyWeightTable1 = {650, 350};
  battle->enemyIdTable1 = {1, 2};
  battle->enemyWeightTable2 = {5};
  battle->enemyIdTable2 = {12};
  // The wave number is read from this shared manager and not from the layout, so the test needs
  // the manager even though no scene runs.
  GamePlayManager& play = *GamePlayManager::Instance();

  struct Case {
    int changeWave;
    int waveNum;
    int draw;
    int expected;
  } cases[] = {{3, 2, 1, 1}, {3, 2, 651, 2}, {3, 3, 1, 12}, {3, 5, 1, 12}, {0, 5, 651, 2}};
  // With weights 650 and 350, draw 1 falls to id 1, and draw 651 is the first beyond 650 and falls
  // to id 2. A change wave of 3 leaves wave 2 on the first table and puts waves 3 and 5 on the
  // second, where id 12 is the one entry. A change wave of 0 means no change, so wave 5 still
  // draws from the first table.
  for (const Case& c : cases) {
    battle->enemyAppearChangeWaveNo = c.changeWave;
    play.waveNum = c.waveNum;
    RandomSource::Shared().QueueFixedDraws({c.draw});
    EXPECT_EQ(battle->GetEnemyAppearId(), c.expected) << "wave " << c.waveNum << " draw " << c.draw;
  }
  battle->enemyAppearChangeWaveNo = 0;
  // When the weights add up to zero there is nothing to draw, and the answer is id 0.
  battle->enemyWeightTable1 = {0, 0};
  EXPECT_EQ(battle->GetEnemyAppearId(), 0);
}

TEST_F(StageLayoutsTest, RandomStageOfferAndDraw) {
  RandomStageData data;
  // With weights 1 and 3, draw 1 belongs to stage 4 and draws 2 to 4 belong to stage 7, so the
  // queued 2 gives 7.
  data.randomEventWeightTableByNormal = {1, 3};
  data.randomEventTableByNormal = {4, 7};
  RandomSource::Shared().QueueFixedDraws({45, 46});
  EXPECT_TRUE(data.checkTriggerEvent());  // 45 of 0..99 still offers: 46 chances in 100
  EXPECT_FALSE(data.checkTriggerEvent());
  RandomSource::Shared().QueueFixedDraws({2});
  EXPECT_EQ(data.GetRandomStageNo(GameUtility::GameLv::Normal), 7);
  EXPECT_EQ(data.GetRandomStageNo(GameUtility::GameLv::Hard), 0);  // no Hard table: no stage
}

TEST_F(StageLayoutsTest, LightSwingsTo120AndBackEverySecond) {
  GameObject* object = GameObject::Create("Light");
  auto* light = object->AddComponent<StageLight>();
  // The angle is set before Start, since the swing goes out from it and returns to it. From 40 to
  // 120 is 80 degrees in one second, so half a second gives 80, the next half 120 and a further
  // second 40 again.
  light->spotAngle = 40.0f;
  light->Start();
  light->Update(0.5f);
  EXPECT_FLOAT_EQ(light->spotAngle, 80.0f);
  light->Update(0.5f);
  EXPECT_FLOAT_EQ(light->spotAngle, 120.0f);
  light->Update(1.0f);
  EXPECT_NEAR(light->spotAngle, 40.0f, 1e-3);
}

}  // namespace
}  // namespace yorunagi
