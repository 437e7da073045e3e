#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "battle/BattlePartController.hpp"
#include "battle/BattleRegistration.hpp"
#include "battle/EnemyBase.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/AdManager.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "stage/RegisterStage.hpp"
#include "stage/StageReward.hpp"
#include "stage/StageScene.hpp"
#include "support/BaseComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

namespace fs = std::filesystem;
using platform::SceneManager;
using Mode = GamePlayManager::StageMode;
using Type = GamePlayManager::StageType;

void Write(const fs::path& file, const std::string& text) {
  // The folders on the way are created first, since opening a stream does not create them. The
  // temporary stream is closed at the end of its statement, so the file is complete when this
  // returns.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Player sets whose attack hits at 0.25 s and ends at 0.5 s; skills hit once.
std::string PlayerAnimations(const std::string& name) {
  std::string skills;
  // Each skill entry starts with a comma because the list is appended directly after the _Down
  // state. The events at 0.3 and 0.6 seconds report the hit and the end.
  for (int skill = 1; skill <= 15; ++skill)
    skills += R"(,{"name": ")" + name + "_AttackSkill" + std::to_string(skill) +
              R"(", "length": 0.6, "keyframes": [{"time": 0, "offset": [0, 0]}],
               "events": [{"time": 0.3, "function": "PlayerSkillHit", "int": 1}, {"time": 0.6, "function": "SkillAnimeEnd"}]})";
  // The state names carry the character's name as a prefix, so the three characters each need a
  // text of their own although the timings are the same.
  return R"({"name": ")" + name + R"(", "states": [
    {"name": ")" +
         name + R"(_Wait", "length": 1.0, "loop": true, "keyframes": [{"time": 0, "offset": [0, 0]}]},
    {"name": ")" +
         name + R"(_Attack", "length": 0.5, "keyframes": [{"time": 0, "offset": [0, 0]}],
     "events": [{"time": 0.25, "function": "PlayerAttackHit"}, {"time": 0.5, "function": "AttackAnimeEnd"}]},
    {"name": ")" +
         name + R"(_Down", "length": 0.5, "keyframes": [{"time": 0, "rotation": 90}]})" + skills + "]}";
}

// The game's assets with small stages and yokai of the tests' own: stage 3 on Normal (as many
// waves as its table row says) draws enemy 1 in its battles and has a fixed route set.
class StageAssets {
 public:
  StageAssets() {
    // The real root is read here, so a StageAssets must be built before the resource root is moved
    // to its folder.
    const fs::path real = platform::Resources::Root();
    for (const auto& entry : fs::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      // These four folders get files of the tests' own. If they were linked like the rest, Write
      // would go through the link and change the real assets.
      if (name == "StageData" || name == "EnemyObjects" || name == "EnemyAnimations" || name == "BattleAnimations")
        continue;
      fs::create_directory_symlink(entry.path(), folder / name);
    }
    const std::string routes = R"("rootChoiceEvents": [{"choice1": "HpUpEvent", "choice2": "BattleEnemy3",
                                   "choice3": "DropItemEvent"}])";
    // The choices are what the run test steps through: route 0 is the spring, route 1 a battle of
    // three, route 2 an item. A single enemy id leaves nothing to chance in who appears.
    Layout("Normal/Normal_Stage3_Battle", R"({"type": "StageBattleDataController", "enemyObjectsParent": "Enemies",
      "stageBGM": "Stage1", )" + routes + R"(, "enemyWeightTable1": [1], "enemyIdTable1": [1]})");
    // isBossLogo asks for the boss banner that the run test waits for before the last fight.
    Layout("Normal/Normal_Stage3_EndPoint", R"({"type": "StageEndPointDataController", "enemyObjectsParent": "Enemies",
      "bossBGM": "Boss1", "isBossLogo": true, "enemyAppearTable": [1]})");
    // One item id with one weight makes the found item certain, unless a test replaces it.
    Layout("Normal/Normal_Stage3_Event", R"({"type": "StageEventDataController", "eventObjectParent": "Enemies",
      "eventDropWeightTable": [1], "eventDropItemIdTable": [1]})");
    // The drop rate of 0 keeps enemy drops out, so item counts come from the events alone. The
    // Animator's path names the animation set written next.
    Write(folder / "EnemyObjects/Normal/Normal_Enemy1.json", R"({"objects": [{"name": "Enemy1", "components": [
      {"type": "Enemy", "attackPatterns": [1], "battlePosition": [3, 0, 0], "enemyAttackTime": 3.0},
      {"type": "EnemyDropData", "itemDropRate": 0}],
      "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Characters/Ninja"},
                                                   {"type": "Animator", "animationSetPath": "EnemyAnimations/Test"}]}]}]})");
    // The hit events lie before the end events, at 0.2 and 0.4 seconds, so an attack lands before
    // it is over. The Skill state reports its hit by another function than Attack.
    Write(folder / "EnemyAnimations/Test.json", R"({"name": "Test", "states": [
      {"name": "Wait", "length": 1.0, "loop": true, "keyframes": [{"time": 0, "offset": [0, 0]}]},
      {"name": "Attack", "length": 0.4, "keyframes": [{"time": 0, "offset": [0, 0]}],
       "events": [{"time": 0.2, "function": "EnemyAttackHit"}, {"time": 0.4, "function": "EnemyAttackEnd"}]},
      {"name": "Skill", "length": 0.4, "keyframes": [{"time": 0, "offset": [0, 0]}],
       "events": [{"time": 0.2, "function": "EnemySkillHit", "int": 1}, {"time": 0.4, "function": "EnemyAttackEnd"}]}]})");
    for (const char* name : {"Samurai", "Ninja", "Monk"})
      Write(folder / ("BattleAnimations/" + std::string(name) + "_BattleAnimations.json"), PlayerAnimations(name));
  }
  // Wraps one component in the object structure a layout file needs, with the "Enemies" child that
  // the components name as their parent object.
  void Layout(const std::string& path, const std::string& component) {
    Write(folder / ("StageData/" + path + ".json"), R"({"objects": [{"name": "Layout", "components": [)" + component +
                                                        R"(], "children": [{"name": "Enemies"}]}]})");
  }
  test_support::TempFolder folder{"yorunagi-stage-assets"};
};

class StageSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::RegisterBaseComponents();
    RegisterBattleComponents();
    RegisterStageComponents();
    // Built before the root is saved and moved, because its constructor reads the real assets
    // through the current root.
    assets = std::make_unique<StageAssets>();
    savedRoot = platform::Resources::Root();
    platform::Resources::SetRoot(assets->folder.Path().string());
    SaveData::SetFolder(saveFolder.Path());
    SaveData::Clear();
    // The high level makes the fights short, so battles end by themselves within the time limits.
    // It is also the 50 expected in the level display.
    SaveData::Set(SaveKeys::CharacterLv, 50);
    ServiceHost::EnsureServices();
    // Records the loads in order. Waiting for the next wave and the checks on where a stage leads
    // both read this list.
    SceneManager::Instance().AddSceneLoadedListener([this](const std::string& name) { loads.push_back(name); });
    // The scenes a stage leaves to, as empty stand-ins (their own tests are theirs).
    for (const char* scene : {"HomeScene", "GameEndScene", "StoryScene"})
      SceneManager::Instance().RegisterBuilder(scene, [](std::string&) { return true; });
  }
  void TearDown() override {
    // Cleared while the temporary folder is still in use, so that the clearing does not touch a
    // save in the default folder.
    SaveData::Clear();
    SaveData::UseDefaultFolder();
    platform::Resources::SetRoot(savedRoot);
  }

  GamePlayManager& Play() { return *GamePlayManager::Instance(); }

  // Loads the stage scene at a wave of a run, as the home scene or the previous wave leaves it.
  ::testing::AssertionResult LoadWave(Mode mode, int stageNo, Type type, int waveNum) {
    Play().stageMode = mode;
    Play().selectStageNo = stageNo;
    Play().stageType = type;
    Play().waveNum = waveNum;
    if (type == Type::Battle && Play().nextEnemyNum == 0) Play().nextEnemyNum = 2;
    loads.clear();
    return driver.Load("StageScene");
  }
  StageScene* Stage() const { return platform::GameObject::FindObjectOfType<StageScene>(); }
  // Runs until the stage scene has loaded itself again (the next wave) or the time is up.
  ::testing::AssertionResult UntilNextLoad(float seconds) {
    const std::size_t before = loads.size();
    return driver.RunUntil([&] { return loads.size() > before; }, seconds);
  }
  // Lets the battle of this wave run: it ends by itself (the yokai are weak) or the test ends it.
  ::testing::AssertionResult UntilRouteChoice(float seconds = 20.0f) {
    return driver.RunUntil([&] { return driver.IsVisible("RootSelectUI"); }, seconds);
  }
  bool SaveFileExists() const {
    SaveData::FinishSaving();  // what the stage handed over reaches the disk
    return fs::exists(saveFolder.Path() / SaveData::DefaultFileName());
  }

  std::unique_ptr<StageAssets> assets;
  std::string savedRoot;
  test_support::TempFolder saveFolder{"yorunagi-stage-save"};
  test_support::SceneDriver driver;
  std::vector<std::string> loads;
};

TEST_F(StageSceneTest, StageThroughRouteChoicesToTheResult) {
  // The row id joins level and stage number: stage 3 on Normal is 1003, and LoadWave is given just
  // the 3.
  const auto* row = DataTables::Shared().stageData.FindStage(1003);
  ASSERT_NE(row, nullptr);
  const int waves = row->Wave;
  // The steps below need five waves at least: a choice, the event, a second choice, the last but
  // one wave and the end point.
  ASSERT_GE(waves, 5);
  Play().ResetStageUseData();
  ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Battle, 1));
  driver.Frames(2);
  StageScene* stage = Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->waveMax, waves);
  EXPECT_EQ(driver.TextOf("WaveText"), "1 / " + std::to_string(waves));
  EXPECT_EQ(driver.TextOf("LvValueText"), "50");
  EXPECT_TRUE(driver.IsVisible("StageLogo"));
  EXPECT_EQ(driver.TextOf("StageLogoText"), GamePlayManager::LocalizeName("Stage0003"));
  ASSERT_EQ(stage->battlePartController->enemys.size(), 2u);
  const int fullHp = stage->battleStatus.playerMaxHp;
  EXPECT_EQ(stage->battleStatus.playerHp, fullHp);

  // Wave 1: the banner, then the fight of two yokai, then the route choice with one route shown.
  ASSERT_TRUE(UntilRouteChoice());
  // Exactly one route is revealed and the others show the unknown icon. Which one it is does not
  // matter here, so the loop finds it by its icon.
  int shown = 0;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const auto* icon = driver.Get<platform::Image>("RootIcon" + n);
    const bool captioned = driver.IsVisible("RootCaption" + n);
    if (icon->spritePath() == "ChoiceIcons/choiceunknown") {
      EXPECT_FALSE(captioned);
      continue;
    }
    ++shown;
    // The shown route says what it holds: its yokai count, or in words.
    EXPECT_NE(driver.IsVisible("RootEnemyNum" + n), captioned);
    // A text that still begins with "Word_" would be a key that was not turned into a word. The
    // search is held to position 0, so it looks at the beginning alone.
    EXPECT_EQ(driver.TextOf("RootCaption" + n).rfind("Word_", 0), std::string::npos);
  }
  EXPECT_EQ(shown, 1);
  // Two routes tapped in the same frame: the first one counts.
  stage->OnRootSelectButton(0);
  stage->OnRootSelectButton(2);
  EXPECT_EQ(Play().stageEventType, GameUtility::HpUpEvent);
  EXPECT_EQ(Play().waveNum, 2);
  EXPECT_TRUE(driver.IsVisible("RootCursor"));
  // Read after the choice and before the load, since this field is how the hit points reach the
  // next wave's scene.
  const int carriedHp = Play().continueHp;
  ASSERT_TRUE(UntilNextLoad(3.0f));

  // Wave 2: the spring, then a battle of exactly two with no choice before it.
  driver.Frames(1);
  stage = Stage();
  EXPECT_EQ(Play().stageType, Type::Event);
  EXPECT_EQ(stage->battleStatus.playerHp, carriedHp);
  // An event wave has no route choice, so it goes on to the next load without a click.
  ASSERT_TRUE(UntilNextLoad(6.0f));
  EXPECT_EQ(Play().waveNum, 3);
  EXPECT_EQ(Play().stageType, Type::Battle);
  EXPECT_EQ(Play().nextEnemyNum, 2);
  driver.Frames(1);
  // The spring has filled the hit points, whatever the first fight had taken.
  EXPECT_EQ(Stage()->battleStatus.playerHp, fullHp);
  EXPECT_EQ(Stage()->battlePartController->enemys.size(), 2u);

  // Wave 3: after the fight a battle of three is chosen.
  ASSERT_TRUE(UntilRouteChoice());
  // Button 1 is the second choice of the route set, the battle of three.
  ASSERT_TRUE(driver.Click("RootButton1"));
  EXPECT_EQ(Play().nextEnemyNum, 3);
  ASSERT_TRUE(UntilNextLoad(3.0f));
  driver.Frames(1);
  EXPECT_EQ(Stage()->battlePartController->enemys.size(), 3u);

  // The battles up to the last but one wave end with a choice (a battle again); the last but one leads to the
  // end point without a choice, and the boss banner comes before its fight.
  while (Play().waveNum < waves - 1) {
    // The run stands at wave 4 when the loop is reached. With five waves it is not entered, as
    // wave 4 is already the last but one; with seven it runs for waves 4 and 5.
    const int wave = Play().waveNum;
    ASSERT_TRUE(UntilRouteChoice(30.0f)) << wave;
    ASSERT_TRUE(driver.Click("RootButton1"));
    ASSERT_TRUE(UntilNextLoad(3.0f)) << wave;
    driver.Frames(1);
    ASSERT_EQ(Play().waveNum, wave + 1);
  }
  ASSERT_TRUE(UntilNextLoad(30.0f));
  EXPECT_EQ(Play().waveNum, waves);
  EXPECT_EQ(Play().stageType, Type::EndPoint);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("BossLogo"); }, 2.0f));
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("StageResultUI"); }, 30.0f));
  // The button appears later than the result itself, within the 2.1 seconds allowed next, so a
  // click before that would find nothing.
  EXPECT_FALSE(driver.IsVisible("ResultOkButton"));
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("ResultOkButton"); }, 2.1f));
  EXPECT_TRUE(driver.IsVisible("ResultOpenInfo"));
  // The list holds the plain stage number 3 and not the row id 1003, as each level has a list of
  // its own.
  EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()).clearNormalStageList, std::vector<int>{3});
  EXPECT_EQ(driver.TextOf("ResultSoulText"), "+ " + std::to_string(Play().stageSoulCount));
  // The clear has to reach the disk before the player leaves the result, not just the values in
  // memory.
  EXPECT_TRUE(SaveFileExists());

  // A tap during the fade to the home scene changes nothing: one load.
  ASSERT_TRUE(driver.Click("ResultOkButton"));
  Stage()->OnStageResultOkButton();
  driver.Seconds(1.0f);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back(), "HomeScene");
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "HomeScene"), 1);
}

TEST_F(StageSceneTest, ShortStagesSkipTheRouteChoice) {
  Entity_StageData table;
  // The last number of the row is the wave count. With two waves, wave 1 is already the last but
  // one and leads straight to the end point, while wave 2 is the last and shows the result.
  table.sheets.push_back({"Sheet", {{1003, "Stage0003", 1, 2}}});
  struct Case {
    int waveNum;
    Type next;
    bool result;
  } cases[] = {{1, Type::EndPoint, false}, {2, Type::Battle, true}};
  for (const Case& c : cases) {
    Play().ResetStageUseData();
    ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Battle, c.waveNum));
    // Both this table and the emptied enemy list are put in after the load, because each load
    // builds a scene with its own. The scene keeps a pointer, so the table must live as long as
    // the scene uses it.
    Stage()->stageMasterData = &table;
    Stage()->battlePartController->enemys.clear();  // a wave without yokai is won at once
    // Long enough for the banners of wave 1, which take 2.3 seconds, and for the win that follows
    // at once.
    driver.Seconds(3.5f);
    EXPECT_FALSE(driver.IsVisible("RootSelectUI")) << c.waveNum;
    EXPECT_EQ(driver.IsVisible("StageResultUI"), c.result) << c.waveNum;
    if (!c.result) {
      EXPECT_EQ(Play().stageType, c.next);
      EXPECT_EQ(Play().waveNum, 2);
    }
  }
  // Without a stage row the stage has one wave: the first battle ends it.
  Play().ResetStageUseData();
  ASSERT_TRUE(LoadWave(Mode::Stage, 40, Type::Battle, 1));
  driver.Seconds(3.5f);
  EXPECT_EQ(Stage()->waveMax, 1);
  EXPECT_TRUE(driver.IsVisible("StageResultUI"));
}

// The last wave of a stage, cleared at once (no yokai), up to its result.
class StageResultTest : public StageSceneTest {
 protected:
  void ClearLastWave(Mode mode, int stageNo, GameUtility::GameLv lv) {
    SaveData::Set(SaveKeys::GameLv, static_cast<int>(lv));
    Play().ResetStageUseData();
    ASSERT_TRUE(LoadWave(mode, stageNo, Type::EndPoint, 1));
    // A one-wave stage of that id.
    const int id = mode == Mode::Disaster ? GameUtility::GetDisasterStageIdByGameLv(stageNo, lv)
                   : mode == Mode::Random ? GameUtility::GetRandomStageIdByGameLv(stageNo, lv)
                                          : GameUtility::GetStageIdByGameLv(stageNo, lv);
    oneWave.sheets = {{"Sheet", {{id, "Stage0001", 1, 1}}}};
    Stage()->stageMasterData = &oneWave;
    Stage()->battlePartController->enemys.clear();
    ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("StageResultUI"); }, 3.0f));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("ResultOkButton"); }, 2.1f));
  }
  // The empty band between two widgets of the result, one above the other.
  float Between(const std::string& upper, const std::string& lower) {
    const platform::Rect a = driver.Find(upper)->rectTransform()->CanvasBounds();
    const platform::Rect b = driver.Find(lower)->rectTransform()->CanvasBounds();
    return std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height);
  }
  Entity_StageData oneWave;
};

TEST_F(StageResultTest, FirstClearOfAWorldStageRecordsAndAnnouncesSecondDoesNot) {
  ClearLastWave(Mode::Stage, 6, GameUtility::GameLv::Normal);
  EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()).clearNormalStageList, std::vector<int>{6});
  EXPECT_TRUE(driver.IsVisible("ResultOpenInfo"));
  EXPECT_EQ(Stage()->stageResultOpenInfoText->text, StageReward::GetStageRewardText(1006));
  const float rowGap = Between("ResultOpenInfo", "ResultOkButton");
  const float titleGap = Between("ResultTitle", "ResultSoul");
  SaveData::Set(SaveKeys::RandomEvent, 5);

  ClearLastWave(Mode::Stage, 6, GameUtility::GameLv::Normal);
  EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()).clearNormalStageList, std::vector<int>{6});
  EXPECT_FALSE(driver.IsVisible("ResultOpenInfo"));
  // Nothing announced: the panel closes up, no empty band above the OK button.
  EXPECT_NEAR(Between("ResultItem", "ResultOkButton"), rowGap, 2.0f);
  EXPECT_NEAR(Between("ResultTitle", "ResultSoul"), titleGap, 0.5f);
  EXPECT_EQ(SaveData::Get(SaveKeys::RandomEvent), 0);
}

TEST_F(StageResultTest, RandomStageClearsCountEveryTime) {
  for (int clear = 1; clear <= 2; ++clear) {
    SaveData::Set(SaveKeys::RandomEvent, 4);
    ClearLastWave(Mode::Random, 4, GameUtility::GameLv::Normal);
    // The parentheses build a list of that many fours: {4} after the first clear and {4, 4} after
    // the second. A world stage would be listed once.
    EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()).clearRandomStageList, std::vector<int>(clear, 4));
    EXPECT_EQ(SaveData::Get(SaveKeys::RandomEvent), 0);
    EXPECT_FALSE(driver.IsVisible("ResultOpenInfo"));
  }
}

TEST_F(StageResultTest, DisasterClearsMoveTheRun) {
  // A clear before the third disaster sets the days left from 1 to 3 and returns to the home
  // scene. The third one leaves the days alone and ends the run: with the ending flag set it gives
  // status 4 and the game end scene, without it status 5 and the story scene. The last row shows a
  // clear that is counted but adds no id to the list.
  struct Case {
    GameUtility::GameLv lv;
    int stageNo;
    int clearedBefore;
    int endingFlg;
    int status;  // GamePlayStatus after the clear; 0 = unchanged
    int daysLeft;
    std::vector<int> clears;
    std::string scene;
  } cases[] = {
      {GameUtility::GameLv::Normal, 2, 1, 0, 0, 3, {102}, "HomeScene"},
      {GameUtility::GameLv::Hard, 3, 2, 1, 4, 1, {203}, "GameEndScene"},
      {GameUtility::GameLv::Hard, 3, 2, 0, 5, 1, {203}, "StoryScene"},
      {GameUtility::GameLv::Hard, 1, 0, 0, 0, 3, {}, "HomeScene"},
  };
  for (const Case& c : cases) {
    // Drops what the case before left, such as its clear list. The character level goes with it
    // and has to be set again.
    SaveData::Clear();
    SaveData::Set(SaveKeys::CharacterLv, 50);
    SaveData::Set(SaveKeys::DisasterCount, c.clearedBefore);
    SaveData::Set(SaveKeys::EndingFlg, c.endingFlg);
    SaveData::Set(SaveKeys::DaysLeft, 1);
    ClearLastWave(Mode::Disaster, c.stageNo, c.lv);
    const auto world = SaveData::Get(SaveKeys::WorldStages());
    // The count rises with each clear, also where the clear list stays empty.
    EXPECT_EQ(SaveData::Get(SaveKeys::DisasterCount), c.clearedBefore + 1);
    EXPECT_EQ(SaveData::Get(SaveKeys::GamePlayStatus), c.status) << c.stageNo;
    EXPECT_EQ(SaveData::Get(SaveKeys::DaysLeft), c.daysLeft) << c.stageNo;
    EXPECT_EQ(c.lv == GameUtility::GameLv::Hard ? world.clearHardStageList : world.clearNormalStageList, c.clears);
    ASSERT_TRUE(driver.Click("ResultOkButton"));
    driver.Seconds(0.7f);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), c.scene) << c.stageNo;
    // The story scene serves several stories, so the type has to be set before it loads.
    if (c.scene == "StoryScene") {
      EXPECT_EQ(Play().loadStoryType, GamePlayManager::StoryType::Ending);
    }
  }
}

TEST_F(StageSceneTest, LosingEndsByMode) {
  // A lost Disaster ends the run at once; a lost online stage writes nothing and goes back online.
  SaveData::Set(SaveKeys::GamePlayStatus, 2);
  Play().ResetStageUseData();
  ASSERT_TRUE(LoadWave(Mode::Disaster, 1, Type::Battle, 1));
  driver.Frames(1);
  Stage()->GameOver();
  Stage()->BattleEnd();  // the loss reported first stands
  driver.Seconds(2.0f);
  EXPECT_EQ(SaveData::Get(SaveKeys::GamePlayStatus), 3);
  EXPECT_FALSE(driver.IsVisible("GameOverUI"));
  EXPECT_EQ(loads, (std::vector<std::string>{"StageScene", "GameEndScene"}));

  SaveData::FinishSaving();
  fs::remove(saveFolder.Path() / SaveData::DefaultFileName());
  Play().ResetStageUseData();
  Play().onlineChallengeLv = 7;
  ASSERT_TRUE(LoadWave(Mode::Online, 1, Type::Battle, 1));
  driver.Frames(1);
  EXPECT_EQ(driver.TextOf("LvValueText"), "7");
  Stage()->GameOver();
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsVisible("GameOverUI"); }, 1.5f));
  ASSERT_TRUE(driver.Click("GameOverOkButton"));
  Stage()->OnGameOverOkButton();
  driver.Seconds(1.0f);
  EXPECT_FALSE(SaveFileExists());
  // No online scene yet: its load fails safely and the stage stays on screen.
  EXPECT_NE(Stage(), nullptr);
  EXPECT_TRUE(Stage()->isDone);
}

TEST_F(StageSceneTest, EventsApplyAndHandBack) {
  struct Case {
    GameUtility::StageEventType kind;
    int itemId;
    int hpAfter;  // -1 = full
    int items;    // inventory size after
  } cases[] = {
      {GameUtility::DamageEvent2, 1, -2, 0},      // half of the maximum, rounded to even
      {GameUtility::DropItemEvent, 1, -1, 1},     // a found item
      {GameUtility::DropItemEvent, 9999, -1, 0},  // an item without a row: nothing, not even counted
      {GameUtility::BattleEnemy3, 1, -1, 0},      // not an event: hands back anyway
  };
  for (const Case& c : cases) {
    // Emptied for each case, since an item found in one case would otherwise be counted in the
    // next.
    SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{});
    Play().ResetStageUseData();
    Play().stageEventType = c.kind;
    ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Event, 2));
    driver.Frames(1);
    StageScene* stage = Stage();
    // Replaces the id drawn from the layout's table, which has just id 1, so that a case can also
    // use an id without a row.
    stage->eventDropItemId = c.itemId;
    const int maxHp = stage->battleStatus.playerMaxHp;
    // Starting from full hit points makes the expected loss depend on the maximum alone.
    stage->battleStatus.playerHp = maxHp;
    ASSERT_TRUE(UntilNextLoad(6.0f)) << c.kind;
    EXPECT_EQ(Play().waveNum, 3);
    // Any value other than -1 takes the damage branch. Halves are rounded to the even number: a
    // maximum of 5 loses 2 and keeps 3, and a maximum of 7 loses 4 and keeps 3.
    const int expectedHp = c.hpAfter == -1 ? maxHp : maxHp - static_cast<int>(std::nearbyint(maxHp * 0.5f));
    EXPECT_EQ(Play().continueHp, expectedHp) << c.kind;
    EXPECT_EQ(SaveData::Get(SaveKeys::Inventory()).size(), static_cast<std::size_t>(c.items)) << c.kind;
    EXPECT_EQ(Play().stageItemCount, c.items) << c.kind;
  }
}

// The result counts every item found; what a full bag left behind is said beside the count.
TEST_F(StageSceneTest, AFullBagsFindsAreCountedAndSaidApartOnTheResult) {
  SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>(200, ItemData{}));
  Play().ResetStageUseData();
  Play().stageEventType = GameUtility::DropItemEvent;
  ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Event, 2));
  driver.Frames(1);
  Stage()->eventDropItemId = 1;
  ASSERT_TRUE(UntilNextLoad(6.0f));
  driver.Frames(2);
  EXPECT_EQ(Play().stageItemCount, 1);
  EXPECT_EQ(Play().stageLostItemCount, 1);
  Stage()->ShowStageResultUI();
  EXPECT_EQ(driver.TextOf("ResultItemText"), "x 1");
  EXPECT_EQ(driver.TextOf("ResultItemLostText"), "1 left behind: the bag was full");
}

TEST_F(StageSceneTest, TheFightStartsAfterTheBanners) {
  struct Case {
    Type type;
    int waveNum;
    float startsAt;  // seconds after the scene start
  } cases[] = {
      {Type::Battle, 1, 1.2f + 0.6f + 0.5f}, {Type::Battle, 2, 1.5f}, {Type::EndPoint, 5, 1.0f + 1.2f + 0.6f + 0.5f}};
  for (const Case& c : cases) {
    Play().ResetStageUseData();
    ASSERT_TRUE(LoadWave(Mode::Stage, 3, c.type, c.waveNum));
    // Looks just before and just after the expected moment. For the first wave that is 2.3
    // seconds, so the window must be hidden at 2.2 and visible at 2.35. The end point waits one
    // second more for its own banner.
    driver.Seconds(c.startsAt - 0.1f);
    EXPECT_FALSE(driver.IsVisible("EnemyNameWindow")) << c.waveNum;
    driver.Seconds(0.15f);
    EXPECT_TRUE(driver.IsVisible("EnemyNameWindow")) << c.waveNum;
  }
}

// From the tap on a route of yokai to the next field, in game time: until the fight there is
// live (route wait, curtain, fade out and in, start wait, the yokai's entry) and until the
// first yokai's first action (its own wait on top).
struct RouteToFight {
  float live = -1.0f;
  float firstAction = -1.0f;
};
RouteToFight TimeRouteToFight(test_support::SceneDriver& driver, const std::vector<std::string>& loads) {
  RouteToFight times;
  const std::size_t before = loads.size();
  auto battle = [&]() -> const BattlePartController* {
    if (loads.size() == before) return nullptr;  // the field just left does not count
    const auto* stage = platform::GameObject::FindObjectOfType<StageScene>();
    return stage != nullptr ? stage->battlePartController : nullptr;
  };
  if (!driver.Click("RootButton1")) return times;
  for (float seconds = platform::GameTime::kFixedStep; seconds < 30.0f; seconds += platform::GameTime::kFixedStep) {
    const BattlePartController* fight = battle();
    if (fight != nullptr && fight->isBattle && times.live < 0.0f) times.live = seconds;
    const EnemyBase* target = fight != nullptr ? fight->Target() : nullptr;
    if (target != nullptr && target->isAttack) {
      times.firstAction = seconds;
      break;
    }
    driver.Frames(1);
  }
  return times;
}

TEST_F(StageSceneTest, DoubleSpeedHalvesTheWaitsBetweenWaves) {
  SaveData::Set(SaveKeys::CharacterLv, 1);  // the yokai lives to act
  RouteToFight times[3];
  for (int speed : {1, 2}) {
    SaveData::Set(SaveKeys::BattleSpeed, speed);
    Play().ResetStageUseData();
    Play().continueHp = 1000;
    Play().continueSp = 50;
    ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Battle, 3));
    driver.Seconds(2.0f);
    Stage()->BattleEnd();
    driver.Frames(1);
    ASSERT_TRUE(driver.IsVisible("RootSelectUI"));
    times[speed] = TimeRouteToFight(driver, loads);
    ASSERT_GT(times[speed].firstAction, 0.0f) << speed << driver.Describe();
    std::cout << "x" << speed << ": route tap to the fight live " << times[speed].live
              << " s, to the first yokai action " << times[speed].firstAction << " s\n";
    RecordProperty("routeTapToFirstYokaiActionX" + std::to_string(speed), std::to_string(times[speed].firstAction));
  }
  // x1 keeps the scene's waits: 0.8 s after the tap, the 0.7 s curtain, the 0.5 s fade out,
  // the 1.5 s start wait (the fade in runs meanwhile), 0.5 s until the fight is live (the
  // entry runs meanwhile) and the test yokai's 3 s attack wait. x2 halves all of it.
  EXPECT_NEAR(times[1].live, 0.8f + 0.7f + 0.5f + 1.5f + 0.5f, 0.3f);
  EXPECT_NEAR(times[1].firstAction, times[1].live + 3.0f, 0.3f);
  EXPECT_NEAR(times[2].live, times[1].live / 2.0f, 0.1f);
  EXPECT_NEAR(times[2].firstAction, times[1].firstAction / 2.0f, 0.1f);
}

TEST_F(StageSceneTest, HeadUpDisplayShowsTheStatesItHasIconsFor) {
  SaveData::Set(SaveKeys::SelectCharacter, 7);  // a broken save: the first character's picture
  Play().ResetStageUseData();
  ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Battle, 1));
  driver.Frames(1);
  StageScene* stage = Stage();
  EXPECT_EQ(driver.Get<platform::Image>("StatusIcon")->spritePath(), "Characters/Samurai");
  EXPECT_FALSE(driver.IsVisible("BattleStates"));
  using State = BattleStatus::BattleState;
  // Seven states at once fill the row at least up to StateIcon5, which has to be visible.
  stage->battleStatus.battleStates = {State::Poison,    State::LowAtkUp,       State::LowDefUp, State::Meikyo,
                                      State::Paralysis, State::LowSpiritAtkUp, State::HighDefUp};
  stage->UpdateBattleState();
  ASSERT_TRUE(driver.IsVisible("BattleStates"));
  EXPECT_EQ(driver.Get<platform::Image>("StateIcon0")->spritePath(), "StateIcons/statepoison");
  EXPECT_EQ(driver.Get<platform::Image>("StateIcon5")->color.a, 1.0f);
  stage->battleStatus.battleStates = {State::Meikyo};
  // The row is filled from the front on each update, so Meikyo moves into slot 0 and the slots no
  // longer needed are made transparent.
  stage->UpdateBattleState();
  EXPECT_EQ(driver.Get<platform::Image>("StateIcon0")->spritePath(), "StateIcons/statemeikyo");
  EXPECT_EQ(driver.Get<platform::Image>("StateIcon1")->color.a, 0.0f);
  stage->battleStatus.playerHp = 0;
  // Changing the field does not redraw the bar; the update call carries the value over to the
  // display.
  stage->UpdatePlayerHp();
  EXPECT_EQ(driver.Get<platform::Image>("HpBar")->fillAmount, 0.0f);
}

TEST_F(StageSceneTest, RewardedVideoThatFailedIsRequestedAgain) {
  Play().ResetStageUseData();
  ASSERT_TRUE(LoadWave(Mode::Stage, 3, Type::Battle, 1));
  driver.Frames(1);
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  // These flags describe a video that was requested but not yet rewarded. With the ad object gone,
  // the flag alone must not keep the stage from asking again.
  Play().isMovieAdLoad = true;
  Play().isMovieAdReward = false;
  ads->rewardedAd.reset();  // the request was lost
  Stage()->LoadMovieAd();
  EXPECT_TRUE(Play().isMovieAdLoad);
  EXPECT_NE(ads->rewardedAd, nullptr);
  // Kept for comparison: a second request would put another object in its place, so an equal
  // pointer means that the first one is still awaited.
  const auto* requested = ads->rewardedAd.get();
  Stage()->LoadMovieAd();  // still on its way: not asked twice
  EXPECT_EQ(ads->rewardedAd.get(), requested);
}

}  // namespace
}  // namespace yorunagi
