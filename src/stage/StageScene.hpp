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
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "rules/ItemOptionContainer.hpp"
#include "stage/StageSandbox.hpp"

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
  // The sandbox fights in front of the first world page's scenery.
  static constexpr const char* kSandboxScenery = "Scenery/Page3";

  // --- the run --------------------------------------------------------------------------
  std::vector<ItemData> inventoryList;
  bool hasInventory = false;
  ItemOptionContainer itemOptionContainer;
  SkillTreeData skillTreeData;
  std::map<int, Entity_SkillTreeItemData::Param> skillTreeItemMasterDataDic;
  int inventoryMax = 24;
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
  EventPartController* eventPartController = nullptr;
  BattlePartController* battlePartController = nullptr;  // found by the tag "BattlePart"
  const Entity_StageData* stageMasterData = nullptr;     // the shared tables unless set
  const Entity_LvData* lvMasterData = nullptr;
  const Entity_ItemData* itemMasterData = nullptr;
  const Entity_SkillTreeItemData* skillTreeItemMasterData = nullptr;

  platform::Text* lvValueText = nullptr;
  platform::Text* hpValueText = nullptr;
  platform::Text* spValueText = nullptr;
  platform::Image* hpBar = nullptr;
  platform::Image* spBar = nullptr;
  platform::Text* waveText = nullptr;
  platform::Text* stageNameText = nullptr;
  platform::Image* statusIcon = nullptr;
  std::vector<std::string> statusIconImages;
  platform::GameObject* battleStateParent = nullptr;
  std::vector<platform::Image*> battleStateIcons;
  StageSceneInfoWindow* soulInfoWindow = nullptr;

  platform::GameObject* stageLogo = nullptr;
  platform::Text* stageLogoText = nullptr;
  platform::GameObject* bossLogo = nullptr;

  platform::GameObject* fadePanel = nullptr;
  platform::GameObject* fadeLeft = nullptr;
  platform::GameObject* fadeRight = nullptr;

  platform::GameObject* rootSelectUI = nullptr;
  platform::GameObject* rootSelectCursorRect = nullptr;
  std::vector<platform::GameObject*> rootSelectButtonRects;
  std::vector<platform::Image*> rootIcons;
  std::vector<platform::Text*> rootEnemyNumTexts;
  std::vector<platform::Text*> rootCaptionTexts;  // what the visible route holds, when it is not yokai

  platform::GameObject* gameOverUI = nullptr;
  platform::GameObject* stageResultUI = nullptr;
  platform::GameObject* stageResultSoulObjects = nullptr;
  platform::GameObject* stageResultItemObjects = nullptr;
  platform::GameObject* stageResultOpenInfo = nullptr;
  platform::GameObject* stageResultOkButton = nullptr;
  platform::Text* stageResultSoulText = nullptr;
  platform::Text* stageResultItemText = nullptr;
  platform::Text* stageResultOpenInfoText = nullptr;

  platform::GameObject* stageObjectsParent = nullptr;
  platform::GameObject* sceneryParent = nullptr;
  platform::GameObject* petObjectParent = nullptr;
  platform::GameObject* effectPool = nullptr;
  std::vector<platform::GameObject*> eventObjectTemplates;
  // Files that replace the figures above, by position ("EventObjects/HpUpEvent" ...).
  std::vector<std::string> eventObjectTemplatePaths;
  platform::GameObject* supportEffectTemplate = nullptr;
  std::vector<platform::GameObject*> petTemplates;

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
  void RevealStageResult(bool opened);
  void ReportSandbox(bool won);

  std::string layoutError_;
  std::vector<std::shared_ptr<platform::GameObject>> loadedFigures_;
  float sceneSeconds_ = 0.0f;
  bool isBattleStarted_ = false;
  bool isWaveOver_ = false;
  int lastHp_ = 0;
  int damageTaken_ = 0;
  int startLevel_ = 0;
  bool isFreshStart_ = false;
};

}  // namespace yorunagi
