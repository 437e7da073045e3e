#pragma once

#include <string>
#include <vector>

#include "battle/BattlePlayer.hpp"
#include "battle/EnemyBase.hpp"
#include "battle/InfoWindows.hpp"
#include "battle/SkillCoolTime.hpp"
#include "battle/StageLink.hpp"
#include "foundation/BattleStatus.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "rules/EnemyStatus.hpp"

namespace yorunagi {

// Runs the fights of one battle wave: enemies one after another against the player, hits in
// both directions, ailments, hit stop, the skill buttons, the rewards of each defeat, and the
// report of the wave's end or loss to the stage scene.
class BattlePartController : public platform::ComponentOf<BattlePartController> {
 public:
  using AttackElementType = GameUtility::AttackElementType;
  using ElementType = GameUtility::ElementType;
  using BattleState = BattleStatus::BattleState;
  static constexpr int kSlotCount = 6;
  static constexpr const char* kTemplatePath = "BattleParts/BattlePart";

  // --- set up in the scene ------------------------------------------------------------------
  SCENE_OPTIONAL_REF(platform::Camera, mainCamera);
  SCENE_OBJECT(skillCutinAnimator);
  SCENE_OBJECT(lvUpAnimator);
  SCENE_OBJECT(poolParent);
  SCENE_REF(BattlePlayer, battlePlayer);
  std::vector<EnemyBase*> enemys;
  SCENE_OBJECT(skillBackgroundImage2);
  SCENE_OBJECT(skillButton4);
  SCENE_OBJECT(skillButton5);
  SCENE_OBJECT(skillButton6);
  SCENE_REFS(SkillCoolTime, skillCoolTimes);
  SCENE_REFS(platform::Image, skillImages);
  SCENE_REF(StageSceneInfoWindow, enemyNameInfoWindow);
  SCENE_REF(DropItemInfoWindow, dropItemInfoWindow);
  SCENE_OBJECT(playerSkillNameWindow);
  SCENE_OBJECT(enemySkillNameWindow);
  SCENE_REF(platform::Text, playerSkillName);
  SCENE_REF(platform::Text, enemySkillName);
  SCENE_OBJECT(playerDamageTextTemplate);
  SCENE_OBJECT(enemyDamageTextTemplate);
  SCENE_OBJECT(recoveryTextTemplate);
  SCENE_OBJECT(smokeEffectTemplate);
  SCENE_OBJECT(dropSoulEffectTemplate);
  SCENE_OBJECTS(dropItemEffectTemplates);
  SCENE_OBJECT(expAndSoulTextTemplate);
  const Entity_EnemyData* enemyMasterData = nullptr;
  const Entity_SkillData* skillMasterData = nullptr;
  const Entity_EnemySkillData* enemySkillMasterData = nullptr;
  EnemyStatus enemyStatus;
  // Used when the stage scene offers no recovery effect of its own.
  SCENE_OPTIONAL_OBJECT(supportEffectTemplate);
  // Battle speed and auto-skill toggles (optional widgets).
  SCENE_OPTIONAL_REF(platform::Text, speedButtonText);
  SCENE_OPTIONAL_REF(platform::Text, autoSkillButtonText);
  // The HP gauge under the enemy being fought (optional widget).
  SCENE_OPTIONAL_REF(platform::Image, enemyHpGauge);

  // --- state of the running battle ------------------------------------------------------------
  StageLink* stageScene = nullptr;
  int usePlayerCharacterNo = 0;
  int skillSetNos[kSlotCount] = {0, 0, 0, 0, 0, 0};
  std::vector<float> skillDamageRates;
  std::vector<float> enemySkillDamageRates;
  AttackElementType playerAttackElement = AttackElementType::Power;
  AttackElementType playerSkillAttackElement = AttackElementType::Power;
  ElementType playerSkillElement = ElementType::None;
  bool isBattle = false;
  bool isPlayerLose = false;
  bool isDefIgnore = false;
  int targetEnemyNo = 0;
  // 1 or 2: how much faster the fight runs; remembered under "BattleSpeed".
  int battleSpeed = 1;
  // Presses a ready skill the way a player would; remembered under "AutoSkill".
  bool isAutoSkill = false;
  // What the fight came to (the sandbox prints it).
  int totalDamageDealt = 0;
  int totalDamageTaken = 0;
  float battleSeconds = 0.0f;

  // Loads the battle part template and places it in the loaded scene (under parent).
  static BattlePartController* CreateInScene(platform::GameObject* parent, std::string& error);

  void Awake() override;
  void Start() override;
  void Update(float deltaSeconds) override;
  void OnDestroy() override;

  // --- called by the stage scene --------------------------------------------------------------
  void InitializeData(int useCharacterNo);
  void BattleStartPhase();
  GamePlayManagerTypes::GameLv GetGameLv() const;
  // "won", "lost" or "" while the wave runs.
  const std::string& Outcome() const { return outcome_; }

  // --- skill buttons ----------------------------------------------------------------------
  void OnSkillButton(int buttonNo);
  void OnSpeedButton();
  void OnAutoSkillButton();
  void InitializeSkillImages(int useCharacterNo);
  void CheckUnlockSkills();
  void SetPlayerSkillDamageRate(const std::vector<std::string>& param, bool isIgnore);
  void ShowSupportEffect(int skillNo, bool isRecovery);
  void EffectBattleStateFromSamuraiSkill(int skillNo);
  void EffectBattleStateFromNinjaSkill(int skillNo);
  void EffectBattleStateFromMonkSkill(int skillNo);

  // --- called by the combatants ---------------------------------------------------------------
  void ShowEnemyDamage(int skillIndexNo);
  void ShowPlayerDamage(int skillIndexNo);
  void CheckEnemyDefeat();
  void CheckPlayerLose();
  void CheckPoisonState(int poisonValue, int bigPoisonValue);
  void CheckParalysisState(int paralysisValue, int bigParalysisValue);
  void SetEnemySkillDamageRate(const std::vector<std::string>& param);
  void ShowEnemySkillName(const std::string& skillNameKey);
  void HideEnemySkillName();
  void ShowEnemyCutin();
  void HideEnemyCutin();
  void BattleEndPhase();
  void ShowPlayerSkillName(int skillNo);
  void HidePlayerSkillName();
  void ShowPlayerCutin();
  void HidePlayerCutin();
  void StopSkillCoolTime();
  void RestartSkillCoolTime();
  void ResetSkillCoolTime();
  void BattleHitStop(float time);
  void EffectCameraShake(float duration, float strength, int vibrato);

  // --- rewards ----------------------------------------------------------------------------
  void ShowSoulInfoWindowApply(int getSoul);
  void ShowExpAndSoulText(int exp, int soul);
  void ShowDropItemInfoWindow(int itemId);
  int GetDropItemRareLv(int itemId) const;
  void UpdateDefeatEnemyStatisticsApply();
  void UpdateGetSoulStatisticsApply(int soul);
  void UpdateGetItemStatisticsApply(int itemId);
  void CheckBattleEndRecovery();
  bool LvUpCalculate();
  void LvUpEffect();
  void NextEnemyCheck();

  // The current opponent, or nullptr when the index is past the list.
  EnemyBase* Target() const;
  BattleStatus* Status() const;
  // Game time runs this much faster in the battle (1 or 2).
  float SpeedFactor() const { return static_cast<float>(battleSpeed); }
  // A delay of the fight's own timing, shortened by the battle speed.
  void Later(const std::string& operation, float seconds, std::function<void()> action);

  static void Register();

 private:
  void LiftCanvas();
  void UpdateEnemyHpGauge();
  void HitStop(float time);
  void PlayerDamage(int damage);
  static platform::Vector3 DamageNumberPoint(const EnemyBase& target, int hitNo);
  void ShowNumber(platform::GameObject* original, platform::Vector3 worldPoint, const std::string& text,
                  bool isCritical, float offsetX);
  platform::Vector2 CanvasPoint(platform::Vector3 worldPoint) const;
  void PlaceOnCanvas(platform::GameObject& widget, platform::Vector3 worldPoint) const;
  void ShowPanel(platform::GameObject* panel, bool shown);
  void SweepCutin(const std::string& state, bool fromLeft);
  void SetCutinPortrait(std::shared_ptr<platform::Sprite> picture);
  void ShowSkillCost(int slot, const Entity_SkillData::Param* row);
  bool TryUseSkill(int buttonNo);
  bool CanPressSkill() const;
  void AutoSkill();
  void ApplySpeed();
  void UpdateToggleTexts();
  void ResetAttackInterval();
  void ApplySupportSkillStates(int skillNo, int characterNo);
  void DeclareLoss();
  void ReportBattleEnd();
  void ReportGameOver();
  void NoteDataError(const std::string& what);
  const Entity_SkillData::Param* SkillRow(int skillNo) const;

  std::string outcome_;
  platform::Vector3 cameraRest_{};
  bool cameraRestKnown_ = false;
  std::uint64_t shakeHandle_ = 0;
  std::uint64_t cutinHandle_ = 0;
  int hitStopSerial_ = 0;
  bool dataErrorNoted_ = false;
};

}  // namespace yorunagi
