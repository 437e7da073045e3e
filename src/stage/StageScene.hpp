#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/StageLink.hpp"
#include "foundation/BattleStatus.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "rules/ItemOptionContainer.hpp"
#include "stage/StageRun.hpp"

namespace yorunagi {

class BattlePartController;
class EventPartController;
class StageSceneInfoWindow;

// The stage scene: one wave of a stage run per load. Builds the wave's layout, computes the
// player's battle values, runs a battle or an event, then offers the route, moves on to the
// next wave (a fresh load of this scene) or shows the result or game over.
class StageScene : public platform::ComponentOf<StageScene>, public StageLink {
 public:
  using GameLv = GamePlayManager::GameLv;
  using StageMode = GamePlayManager::StageMode;
  using StageType = GamePlayManager::StageType;
  using StageEventType = GameUtility::StageEventType;

  static constexpr float kCurtainSeconds = 0.7f;
  static constexpr float kCurtainOpenX = 1350.0f;
  static constexpr float kCurtainCloseX = -650.0f;
  // The waits between waves (route, curtain, fade, start) at the battle speed: x2 halves them.
  float Waited(float seconds) const;

  // --- the run --------------------------------------------------------------------------
  std::vector<ItemData> inventoryList;
  bool hasInventory = false;
  ItemOptionContainer itemOptionContainer;
  SkillTreeData skillTreeData;
  std::map<int, Entity_SkillTreeItemData::Param> skillTreeItemMasterDataDic;
  SCENE_VALUE(int, inventoryMax, 24);
  int waveMax = 1;
  int loadPetId = 0;
  int eventDropItemId = 0;
  std::array<StageEventType, 3> eventChoice{GameUtility::HpUpEvent, GameUtility::BattleEnemy1,
                                            GameUtility::BattleEnemy2};
  GameLv gameLv = GameLv::Normal;
  int soulPoint = 0;
  int disasterCount = 0;
  GameStatistics statistics;
  bool isChoice = false;
  bool isDone = false;
  bool isBossLogo = false;
  BattleStatus battleStatus;
  int useCharacterNo = 1;
  int stageId = 0;
  std::string stageName;

  // --- set up in the scene ----------------------------------------------------------------
  SCENE_REF(EventPartController, eventPartController);
  BattlePartController* battlePartController = nullptr;  // found by the tag "BattlePart"
  const Entity_StageData* stageMasterData = nullptr;     // the shared tables unless set
  const Entity_LvData* lvMasterData = nullptr;
  const Entity_ItemData* itemMasterData = nullptr;
  const Entity_SkillTreeItemData* skillTreeItemMasterData = nullptr;

  SCENE_REF(platform::Text, lvValueText);
  SCENE_REF(platform::Text, hpValueText);
  SCENE_REF(platform::Text, spValueText);
  SCENE_REF(platform::Image, hpBar);
  SCENE_REF(platform::Image, spBar);
  SCENE_REF(platform::Text, waveText);
  SCENE_REF(platform::Text, stageNameText);
  SCENE_REF(platform::Image, statusIcon);
  SCENE_VALUE(std::vector<std::string>, statusIconImages);
  SCENE_OBJECT(battleStateParent);
  SCENE_REFS(platform::Image, battleStateIcons);
  SCENE_REF(StageSceneInfoWindow, soulInfoWindow);

  SCENE_OBJECT(stageLogo);
  SCENE_REF(platform::Text, stageLogoText);
  SCENE_OBJECT(bossLogo);

  SCENE_OBJECT(fadePanel);
  SCENE_OBJECT(fadeLeft);
  SCENE_OBJECT(fadeRight);

  SCENE_OBJECT(rootSelectUI);
  SCENE_OBJECT(rootSelectCursorRect);
  SCENE_OBJECTS(rootSelectButtonRects);
  SCENE_REFS(platform::Image, rootIcons);
  SCENE_REFS(platform::Text, rootEnemyNumTexts);
  SCENE_OPTIONAL_REFS(platform::Text, rootCaptionTexts);  // what the visible route holds, when it is not yokai

  SCENE_OBJECT(gameOverUI);
  SCENE_OBJECT(stageResultUI);
  SCENE_OBJECT(stageResultSoulObjects);
  SCENE_OBJECT(stageResultItemObjects);
  SCENE_OBJECT(stageResultOpenInfo);
  SCENE_OBJECT(stageResultOkButton);
  SCENE_REF(platform::Text, stageResultSoulText);
  SCENE_REF(platform::Text, stageResultItemText);
  SCENE_OPTIONAL_REF(platform::Text, stageResultItemLostText);
  SCENE_REF(platform::Text, stageResultOpenInfoText);

  SCENE_OBJECT(stageObjectsParent);
  SCENE_OBJECT(sceneryParent);
  SCENE_OBJECT(petObjectParent);
  SCENE_OBJECT(effectPool);
  SCENE_OBJECTS(eventObjectTemplates);
  // Files that replace the figures above, by position ("EventObjects/HpUpEvent" ...).
  SCENE_VALUE(std::vector<std::string>, eventObjectTemplatePaths);
  SCENE_OPTIONAL_OBJECT(supportEffectTemplate);
  SCENE_OBJECTS(petTemplates);

  // --- engine hooks ---------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update(float deltaSeconds) override;

  // --- scene start ------------------------------------------------------------------------
  void LoadStage();
  void LoadSceneUseData();
  void LoadPetObject();
  void StartFadeLeft();
  void EndFadeLeft();
  void ShowStageLogo();
  void HideStageLogo();
  void ShowBossLogo();
  void HideBossLogo();
  void BattleStart();
  void EventStart();
  void EventDone();

  // --- called by the battle ---------------------------------------------------------------
  void BattleEnd() override;
  void GameOver() override;
  void LoadBattleStatus(bool isInitilize, int useCharacterNo) override;
  void UpdatePlayerLv() override;
  void UpdatePlayerHp() override;
  void UpdatePlayerSp() override;
  void UpdateBattleState() override;
  void ShowSoulInfo(int getSoul) override;
  void UpdateDefeatEnemyStatistics() override;
  void UpdateGetSoulStatistics(int soul) override;
  void UpdateGetItemStatistics(int itemId) override;
  bool CheckInventoryMax() override;
  BattleStatus& GetBattleStatus() override { return battleStatus; }
  GameLv GetGameLv() const override { return gameLv; }
  std::vector<ItemData>* InventoryList() override { return hasInventory ? &inventoryList : nullptr; }
  const Entity_LvData& LvMasterData() const override { return *lvMasterData; }
  const Entity_ItemData& ItemMasterData() const override { return *itemMasterData; }
  platform::GameObject* SupportEffectTemplate() override { return supportEffectTemplate; }
  platform::GameObject* EffectPool() override { return effectPool; }

  // --- called by the event ----------------------------------------------------------------
  void EventEnd();

  // --- route choice -----------------------------------------------------------------------
  void LoadRootSelectData();
  void OnRootSelectButton(int buttonNo);
  void StartFadeRight();
  void EndFadeRight();

  // --- result and game over ---------------------------------------------------------------
  void ShowStageResultUI();
  void LoadStageResult();
  void OnStageResultOkButton();
  void ShowGameOverUI();
  void OnGameOverOkButton();
  void ApplyGameEnd();
  void LoadMovieAd();

  // The position r of the visible route, drawn by LoadRootSelectData.
  int visibleRoute = 0;
  // True once the scene change of this load has been asked for; no second one follows.
  bool isLeaving = false;

  static void Register();

 private:
  GamePlayManager& Play() const;
  void ApplyDefaults();
  void FindPartners();
  void ScheduleWave();
  void LoadLayoutTemplate(const std::string& resourcePath);
  void LoadEventFigures();
  void ApplyStartRequest();
  void PlaceScenery(platform::GameObject& layout);
  void SaveFile();
  // The only way out of this load: one scene change, never two.
  void LeaveTo(const std::string& scene, float interval);
  bool PressClosingButton();
  void RecordStageClear(bool& opened);
  void FitResultPanel(bool opened);
  void RevealStageResult(bool opened);
  void ReportWaveOver(bool won);

  std::string layoutError_;
  std::vector<std::shared_ptr<platform::GameObject>> loadedFigures_;
  float sceneSeconds_ = 0.0f;
  float resultPanelHeight_ = -1.0f;  // the result panel as set up, and its height without an announcement
  float resultPanelCloseUp_ = 0.0f;
  bool isBattleStarted_ = false;
  bool isWaveOver_ = false;
  int lastHp_ = 0;
  int damageTaken_ = 0;
  int startLevel_ = 0;
  bool isFreshStart_ = false;
};

}  // namespace yorunagi
