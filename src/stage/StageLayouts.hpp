#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/GamePlayManagerTypes.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Graphic.hpp"

namespace yorunagi {

class StageScene;
class BattlePartController;

// The three routes one battle offers when it ends, in the positions 0, 1, 2.
class RootChoiceEvent {
 public:
  RootChoiceEvent() = default;
  RootChoiceEvent(GameUtility::StageEventType c1, GameUtility::StageEventType c2, GameUtility::StageEventType c3)
      : choice1(c1), choice2(c2), choice3(c3) {}

  GameUtility::StageEventType GetChoice1() const { return choice1; }
  GameUtility::StageEventType GetChoice2() const { return choice2; }
  GameUtility::StageEventType GetChoice3() const { return choice3; }

  // A route-set file ("StageData/RootChoiceEvents/Set01" -> .json); nullopt and `error` when it
  // is missing or broken.
  static std::optional<RootChoiceEvent> Load(const std::string& resourcePath, std::string& error);
  // The same from the file's parsed contents; `fileName` names it in the error.
  static std::optional<RootChoiceEvent> FromJson(const nlohmann::json& json, const std::string& fileName,
                                                 std::string& error);

 private:
  friend struct RootChoiceEventReader;
  GameUtility::StageEventType choice1 = GameUtility::HpUpEvent;
  GameUtility::StageEventType choice2 = GameUtility::BattleEnemy1;
  GameUtility::StageEventType choice3 = GameUtility::BattleEnemy2;
};

// Creates one enemy of the wave: loads its template by id for the stage's game level, places it
// under `parent` and hands it to the battle. False when the template is missing or is no enemy.
bool CreateWaveEnemy(int enemyId, GameUtility::GameLv gameLv, platform::GameObject* parent,
                     BattlePartController& battle);

// Music by clip name ("Stage1"); route sets inline or by file ("RootChoiceEvents/Forest").
const platform::SceneEnumList<GameUtility::BGMType>& SceneEnumNames(GameUtility::BGMType);
void ReadSceneValue(platform::SceneFields& fields, const char* key, std::vector<RootChoiceEvent>& sets);

// A battle wave: enemies drawn from weighted tables, the stage music, the route sets.
class StageBattleDataController : public platform::ComponentOf<StageBattleDataController> {
 public:
  SCENE_OBJECT(enemyObjectsParent);
  SCENE_VALUE(GameUtility::BGMType, stageBGM, GameUtility::BGMType::Stage1);
  SCENE_VALUE(std::vector<RootChoiceEvent>, rootChoiceEvents);
  SCENE_VALUE(int, enemyAppearChangeWaveNo, 0);
  SCENE_VALUE(std::vector<int>, enemyWeightTable1);
  SCENE_VALUE(std::vector<int>, enemyIdTable1);
  SCENE_VALUE(std::vector<int>, enemyWeightTable2);
  SCENE_VALUE(std::vector<int>, enemyIdTable2);
  StageScene* stageScene = nullptr;
  BattlePartController* battlePartController = nullptr;

  void CreateStageBattleObjects(int num);
  // One enemy id, or 0 when the wave's table cannot draw (the enemy is then left out).
  int GetEnemyAppearId() const;
};

// The end point: a fixed row of enemies, usually a boss with its banner and music.
class StageEndPointDataController : public platform::ComponentOf<StageEndPointDataController> {
 public:
  SCENE_OBJECT(enemyObjectsParent);
  SCENE_VALUE(GameUtility::BGMType, bossBGM, GameUtility::BGMType::Boss1);
  SCENE_VALUE(bool, isBossLogo, false);
  SCENE_VALUE(std::vector<int>, enemyAppearTable);
  StageScene* stageScene = nullptr;
  BattlePartController* battlePartController = nullptr;

  void CreateStageEndPointObjects();
};

// An event wave: the event figure and, for an item event, the item found.
class StageEventDataController : public platform::ComponentOf<StageEventDataController> {
 public:
  SCENE_OBJECT(eventObjectParent);
  StageScene* stageScene = nullptr;
  SCENE_VALUE(std::vector<int>, eventDropWeightTable);
  SCENE_VALUE(std::vector<int>, eventDropItemIdTable);

  void CreateEventObject(GameUtility::StageEventType eventType);
  // The figure template of an event kind in the scene's list (0 HP, 1 SP, 2 both, 3 item, 4 trap),
  // or -1 for kinds without a figure.
  static int EventFigureIndex(GameUtility::StageEventType eventType);
};

// The random stages the home scene may offer between stages.
class RandomStageData : public platform::ComponentOf<RandomStageData> {
 public:
  SCENE_VALUE(int, baseEventRate, 45);
  SCENE_VALUE(std::vector<int>, randomEventWeightTableByNormal);
  SCENE_VALUE(std::vector<int>, randomEventTableByNormal);
  SCENE_VALUE(std::vector<int>, randomEventWeightTableByHard);
  SCENE_VALUE(std::vector<int>, randomEventTableByHard);

  bool checkTriggerEvent() const;
  // 0 when the table of the level cannot draw.
  int GetRandomStageNo(GameUtility::GameLv gameLv) const;
};

// A light of the scenery, drawn as a soft glow: its spread swings to 120 and back every second
// while the scene lives.
class StageLight : public platform::ComponentOf<StageLight, platform::Graphic> {
 public:
  SCENE_VALUE(float, spotAngle, 60.0f);

  void Start() override;
  void Update(float deltaSeconds) override;
  void DrawGeometry(platform::Graphics& graphics, platform::Vector2 offset,
                    const platform::Color* colorOverride) override;

 private:
  float startAngle_ = 60.0f;
  float elapsed_ = 0.0f;
  platform::Vector3 restScale_{1.0f, 1.0f, 1.0f};
};

void RegisterStageLayoutComponents();

}  // namespace yorunagi
