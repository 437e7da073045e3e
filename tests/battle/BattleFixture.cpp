/*
 * Builds a small battle from text held here, so that tests know its numbers and timings. SetUp
 * loads the scene, creates the battle controller and gives it short tables; AddEnemy adds to the
 * battle's enemy list, and StartBattle prepares the player and runs until the fight is on. Timed
 * events in the animations name the hit and end functions, so those times set the pace of a fight.
 * Saves go to a temporary folder that TearDown deletes.
 */
#include "battle/BattleFixture.hpp"

#include <unistd.h>

#include "battle/BattleRegistration.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"

namespace yorunagi::battle_test {

using namespace platform;

namespace {

// Components are named by type here, so each type, FakeStage included, has to be registered before
// this text is loaded.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
  {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]},
  {"name": "Stage", "tag": "StageScene", "components": [{"type": "FakeStage"}]}
]})";

// Hits and ends at known moments: attack 0.5 s (hit at 0.25), skills 1 s (hits from 0.3 every 0.1 s)
// but skill 4, a long one of 2.5 s.
std::string PlayerAnimations(const std::string& name) {
  // Each skill entry begins with a comma because the whole list is appended straight after the
  // _Down state.
  std::string skills;
  for (int skill = 1; skill <= 15; ++skill) {
    std::string hits;
    // The counts match the damage rates in skillTable: six for skill 3, two for skill 2.
    const int count = skill == 3 ? 6 : skill == 2 ? 2 : 1;
    // Skill 3's six hits run from 0.3 to 0.8 s, ahead of its end at 1.0. The comma after each hit
    // is needed because SkillAnimeEnd follows in the same array.
    for (int n = 1; n <= count; ++n)
      hits += R"({"time": )" + std::to_string(0.2 + 0.1 * n) + R"(, "function": "PlayerSkillHit", "int": )" +
              std::to_string(n) + "},";
    // Serves as both the state's length and the time of SkillAnimeEnd, so the two stay equal.
    const std::string length = skill == 4 ? "2.5" : "1.0";
    skills += R"(,{"name": ")" + name + "_AttackSkill" + std::to_string(skill) + R"(", "length": )" + length + R"(,
      "keyframes": [{"time": 0, "offset": [0, 0]}, {"time": 0.5, "offset": [0.3, 0]}],
      "events": [)" +
              hits + R"({"time": )" + length + R"(, "function": "SkillAnimeEnd"}]})";
  }
  return R"({"name": "Test", "states": [
    {"name": ")" +
         name + R"(_Wait", "length": 1.0, "loop": true, "keyframes": [{"time": 0, "offset": [0, 0]}]},
    {"name": ")" +
         name + R"(_Attack", "length": 0.5, "keyframes": [{"time": 0, "offset": [0, 0]}],
     "events": [{"time": 0.25, "function": "PlayerAttackHit"}, {"time": 0.5, "function": "AttackAnimeEnd"}]},
    {"name": ")" +
         name + R"(_Down", "length": 0.5, "keyframes": [{"time": 0, "rotation": 90}]})" + skills + "]}";
}

// Attack 0.4 s (hit at 0.2), skill 1 s (hits 1 and 2 at 0.3 and 0.5).
const char* kEnemyAnimations = R"({"name": "TestEnemy", "states": [
  {"name": "Wait", "length": 1.0, "loop": true, "keyframes": [{"time": 0, "offset": [0, 0]}]},
  {"name": "Attack", "length": 0.4, "keyframes": [{"time": 0, "offset": [0, 0]}],
   "events": [{"time": 0.2, "function": "EnemyAttackHit"}, {"time": 0.4, "function": "EnemyAttackEnd"}]},
  {"name": "Skill", "length": 1.0, "keyframes": [{"time": 0, "offset": [0, 0]}],
   "events": [{"time": 0.3, "function": "EnemySkillHit", "int": 1}, {"time": 0.5, "function": "EnemySkillHit", "int": 2},
              {"time": 1.0, "function": "EnemyAttackEnd"}]}
]})";

}  // namespace

std::shared_ptr<const AnimationSet> AnimationsFrom(const std::string& json) {
  return std::make_shared<const AnimationSet>(AnimationSet::Parse(json, "fixture animations"));
}

void BattleTest::SetUp() {
  // mkdtemp writes the unique name over the six X's, so this must be a writable array, not a
  // pointer to a literal.
  char pattern[] = "/tmp/yorunagi-battle-XXXXXX";
  saveFolder = mkdtemp(pattern);
  SaveData::SetFolder(saveFolder);
  SaveData::Clear();
  // A fixed seed makes draws from the shared source repeat from run to run.
  RandomSource::Shared().Seed(7);
  RegisterMotionComponents();
  GamePlayManager::RegisterComponent();
  RegisterBattleComponents();
  ComponentRegistry::Register<FakeStage>("FakeStage");
  // A fatal failure here ends SetUp and the test body is skipped, but TearDown still runs and
  // removes the folder.
  ASSERT_TRUE(driver.LoadFromText(kScene, "battle-test.json"));
  stage = GameObject::FindObjectOfType<FakeStage>();
  ASSERT_NE(stage, nullptr);
  std::string error;
  battle = BattlePartController::CreateInScene(nullptr, error);
  ASSERT_NE(battle, nullptr) << error;

  // The rows share attack, defence and rewards but differ in level and Hp: 30 against 100000, a
  // frail enemy and a lasting one.
  enemyTable = TableFrom<Entity_EnemyData>(
      "NameKey,EnemyId,GameLv,EnemyLv,AttackElement,Hp,Atk,Def,SpiritAtk,SpiritDef,RgFire,RgThunder,RgWater,DropSoul,"
      "Exp\n"
      "Enemy0001,1,0,5,0,30,40,5,40,5,0,0,0,10,20\n"
      "Enemy0002,2,0,10,0,100000,40,5,40,5,0,0,0,10,20\n");
  // Rates are quoted so that their commas stay within one column. Only skills 1, 2, 3, 4, 8 and 13
  // have rows, although the player has animations for 1 to 15.
  skillTable = TableFrom<Entity_SkillData>(
      "NameKey,TextKey,SkillId,CoolTime,Cost,IsSupport,IsRecovery,IsUseParalysis,IsCutin,IsDefIgnore,AttackElement,"
      "Element,DamageRate\n"
      "Skill1001,SkillText1001,1001,10.0,5,FALSE,FALSE,FALSE,FALSE,FALSE,0,0,1.0\n"
      "Skill1002,SkillText1002,1002,5.0,8,FALSE,FALSE,FALSE,TRUE,FALSE,0,0,\"0.5,0.5\"\n"
      "Skill1003,SkillText1003,1003,8.0,6,FALSE,FALSE,FALSE,FALSE,FALSE,0,0,\"0.3,0.3,0.3,0.3,0.3,0.3\"\n"
      "Skill1004,SkillText1004,1004,5.0,4,FALSE,FALSE,FALSE,TRUE,FALSE,0,0,1.0\n"
      "Skill1008,SkillText1008,1008,4.0,3,TRUE,TRUE,FALSE,FALSE,FALSE,0,0,\n"
      "Skill1013,SkillText1013,1013,0,2,TRUE,FALSE,FALSE,FALSE,FALSE,0,0,\n");
  // The enemy's one Skill animation sends hits 1 and 2 whichever skill is used, while these rows
  // list two rates, one and none.
  enemySkillTable = TableFrom<Entity_EnemySkillData>(
      "NameKey,EnemySkillId,AttackElement,Element,Poison,BigPoison,Paralysis,BigParalysis,DamageRate\n"
      "EnemySkill0001,1,0,0,0,0,0,0,\"1.0,1.0\"\n"
      "EnemySkill0002,2,0,0,100,0,0,0,1.0\n"
      "EnemySkill0003,3,0,0,0,0,0,0,\n");
  // The controller holds the addresses of the fixture's own tables, so they must outlive its use
  // of them, and a test that edits a table changes what the controller reads.
  battle->enemyMasterData = &enemyTable;
  battle->skillMasterData = &skillTable;
  battle->enemySkillMasterData = &enemySkillTable;

  stage->lvData = TableFrom<Entity_LvData>(
      "CharacterLvId,Lv,Next,Hp,Sp,Atk,Def,SpiritAtk,SpiritDef\n"
      "1,1,10,100,30,10,10,10,10\n1,2,15,110,30,10,10,10,10\n1,3,20,120,30,10,10,10,10\n1,4,-1,130,30,10,10,10,10\n");
  stage->itemData = TableFrom<Entity_ItemData>(
      "NameKey,ItemId,RareLv,ItemType,EquipType,Speed,Atk,Def,SpiritAtk,SpiritDef,SellValue,MaxBuildUp,BuildCost,"
      "NormalOption,ExOptionTableNo\n"
      "Item001,1,1,1,1,1.0,10,0,0,0,10,5,10,0,1\nItem007,7,4,1,1,1.0,30,0,0,0,10,5,10,0,1\nItem009,9,9,1,1,1.0,30,0,0,"
      "0,10,5,10,0,1\n");
  // A reference, so these values land in the stage itself. They are set by hand and not taken from
  // lvData: 500 Hp at level 1, where the table says 100.
  BattleStatus& s = stage->status;
  s.playerLv = 1;
  s.playerHp = s.playerMaxHp = 500;
  s.playerSp = s.playerMaxSp = 50;
  s.playerAttackSpeed = 1.0f;
  s.playerAtk = 100;
  s.playerDef = 10;
  s.playerSpiritAtk = 100;
  s.playerSpiritDef = 10;
  s.criticalDamage = 1.25f;
}

void BattleTest::TearDown() {
  // Clear while the temporary folder is still selected, before switching back to the default one.
  SaveData::Clear();
  SaveData::UseDefaultFolder();
  // With an error code, remove_all reports a failed deletion through it instead of throwing, and
  // the test's result is unaffected.
  std::error_code ignored;
  std::filesystem::remove_all(saveFolder, ignored);
}

// extraFields is pasted inside the Enemy component after enemyAttackTime, so it must be empty or
// start with a comma, as in: , "name": 1.
EnemyBase* BattleTest::AddEnemy(int id, const std::string& extraFields) {
  const std::string json = R"({"objects": [{"name": "Enemy", "components": [
      {"type": "Enemy", "battlePosition": [3, 0, 0], "enemyAttackTime": 0.8)" +
                           extraFields + R"(},
      {"type": "EnemyDropData", "itemDropRate": 0}],
    "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Characters/Ninja"},
                                                 {"type": "Animator"}]}]}]})";
  std::string error;
  std::shared_ptr<GameObject> original = SceneFile::TemplateFromText(json, "enemy.json", error);
  EXPECT_TRUE(original) << error;
  // ASSERT macros need a void function, so a bad template is recorded by EXPECT and the caller
  // gets null.
  if (!original) return nullptr;
  GameObject* copy = GameObject::Instantiate(*original);
  auto* enemy = copy->GetComponent<Enemy>();
  enemy->Id = id;
  enemy->enemyAnimator->SetAnimationSet(AnimationsFrom(kEnemyAnimations));
  battle->enemys.push_back(enemy);
  return enemy;
}

void BattleTest::StartBattle(int characterNo) {
  // Must come first: the animation states are named after characterTypeName, which is read from
  // the player just below.
  battle->InitializeData(characterNo);
  battle->battlePlayer->playerAnimator->SetAnimationSet(
      AnimationsFrom(PlayerAnimations(battle->battlePlayer->characterTypeName)));
  battle->battlePlayer->PlayWaitAnime();
  battle->BattleStartPhase();
  // Allows at most one second. A timeout fails the test but returns only from this method, so the
  // calling test carries on unless it checks for a fatal failure.
  ASSERT_TRUE(driver.RunUntil([this] { return battle->isBattle; }, 1.0f));
}

}  // namespace yorunagi::battle_test
