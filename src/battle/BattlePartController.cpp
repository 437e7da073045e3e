/*
 * Runs the fight against a wave of enemies, one at a time, and reports a single result to the
 * stage. InitializeData links player, enemies and skill slots; BattleStartPhase opens a fight,
 * ShowEnemyDamage and ShowPlayerDamage land the hits, and CheckEnemyDefeat or CheckPlayerLose
 * closes it. BattleEndPhase gives recovery and level-ups before NextEnemyCheck moves on. The
 * isBattle flag gates skills, the battle clock and the end checks, while outcome_ stays empty
 * until the wave is decided and then stops the flow methods. The battle status belongs to the
 * stage and is reached through Status().
 */
#include "battle/BattlePartController.hpp"

#include <algorithm>
#include <cstdio>

#include "battle/BattleEffects.hpp"
#include "battle/BattleRewards.hpp"
#include "battle/ObjectPool.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "rules/BattleCalculator.hpp"
#include "rules/Rounding.hpp"
#include "services/AudioManager.hpp"

namespace yorunagi {

using namespace platform;
using SE = GameUtility::SEType;

namespace {

// Times handed to Later are battle time and shrink as the battle speed rises; the shake goes
// straight to the tweens and keeps its real duration.
constexpr float kHitStopSeconds = 0.1f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 30;
constexpr float kBattleLiveDelay = 0.5f;
// How much of the cut-in shows once it has settled, for the rest of its skill.
constexpr float kCutinDimmedAlpha = 0.4f;
constexpr float kEnemySkillNameSeconds = 0.8f;
constexpr float kLvUpBannerSeconds = 2.0f;
constexpr float kNextEnemyDelay = 0.5f;

// Without a manager the fight counts as an ordinary stage, so experience and level-ups are still
// granted.
GamePlayManagerTypes::StageMode CurrentStageMode() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  return manager ? manager->stageMode : GamePlayManagerTypes::StageMode::Stage;
}

// Exact halves go to the even neighbour: 112.5 becomes 112 and 115.5 becomes 116. Damage and
// recovery amounts in this file are rounded through here.
int Round(float value) { return Rounding::RoundHalfToEven(value); }

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

BattlePartController* BattlePartController::CreateInScene(GameObject* parent, std::string& error) {
  // The loaded template serves only as the original for the copy placed under parent. The result
  // is null when the template cannot be loaded or when the copy holds no controller; the second
  // case writes its own error text.
  std::shared_ptr<GameObject> original = SceneFile::LoadTemplate(kTemplatePath, error);
  if (!original) return nullptr;
  GameObject* copy = GameObject::Instantiate(*original, parent);
  auto* controller = copy->GetComponentInChildren<BattlePartController>(true);
  if (controller == nullptr) error = std::string(kTemplatePath) + ": no BattlePartController";
  return controller;
}

void BattlePartController::Awake() {
  const DataTables& tables = DataTables::Shared();
  // Tables that were already set are kept; only missing ones fall back to the shared data.
  if (enemyMasterData == nullptr) enemyMasterData = &tables.enemyData;
  if (skillMasterData == nullptr) skillMasterData = &tables.skillData;
  if (enemySkillMasterData == nullptr) enemySkillMasterData = &tables.enemySkillData;
  // Any saved value other than 2 counts as normal speed, so battleSpeed is 1 or 2 from here on.
  battleSpeed = SaveData::Get(SaveKeys::BattleSpeed) == 2 ? 2 : 1;
  isAutoSkill = SaveData::Get(SaveKeys::AutoSkill) == 1;
  UpdateToggleTexts();
}

void BattlePartController::Start() { LiftCanvas(); }

void BattlePartController::LiftCanvas() {
  // Widget trees are drawn and tapped from the scene's roots: the battle canvas travels in
  // this template under the battle object and moves up once it is in a scene.
  std::vector<GameObject*> canvases;
  // The canvases are collected first because SetParent takes a child out of the list being walked.
  // Start and InitializeData both call this; whichever comes second finds no canvas left and does
  // nothing.
  for (const auto& child : gameObject().children())
    if (child->GetComponent<Canvas>() != nullptr) canvases.push_back(child.get());
  for (GameObject* canvas : canvases) canvas->SetParent(nullptr);
}

void BattlePartController::OnDestroy() {
  // The camera belongs to the scene: leave it where it rests, not mid-shake.
  if (shakeHandle_ != 0) Tweens::Kill(shakeHandle_);
}

void BattlePartController::Update(float deltaSeconds) {
  // Runs outside a fight as well, so the bar also disappears once the enemy is defeated and
  // isBattle is already false.
  UpdateEnemyHpGauge();
  if (!isBattle) return;
  // Counts battle time, not real time: at a speed factor of 2, one real second adds two.
  battleSeconds += deltaSeconds * SpeedFactor();
  if (isAutoSkill) AutoSkill();
}

void BattlePartController::UpdateEnemyHpGauge() {
  if (enemyHpGauge == nullptr) return;
  // The gauge is the filling part; its parent is the whole bar, which is the object shown, hidden
  // and moved.
  GameObject* bar = enemyHpGauge->gameObject().parent();
  if (bar == nullptr) return;
  EnemyBase* enemy = Target();
  // The MaxHp test also guards the division below against zero.
  const bool shown = enemy != nullptr && enemy->isActive && !enemy->isDefeat && enemy->MaxHp > 0;
  if (bar->activeSelf() != shown) bar->SetActive(shown);
  if (!shown) return;
  enemyHpGauge->fillAmount = static_cast<float>(enemy->Hp) / static_cast<float>(enemy->MaxHp);
  const Vector3 p = enemy->transform().position();
  // Half the sprite's height above the enemy's position plus a gap of 0.12 world units; a sprite 2
  // units high gets its bar 1.12 above that position.
  PlaceOnCanvas(*bar, {p.x, p.y + enemy->spriteBoundsSizeY / 2.0f + 0.12f, 0.0f});
}

// ---- preparation and the flow ------------------------------------------------------------------

void BattlePartController::InitializeData(int useCharacterNo) {
  // Has to be set before the skill slots are filled, because SkillRow looks skills up by this
  // character.
  usePlayerCharacterNo = useCharacterNo;
  LiftCanvas();
  // Status() goes through stageScene, so the link must exist before the player's attack interval
  // is read below.
  stageScene = FindStageLink();
  if (mainCamera == nullptr) mainCamera = Camera::main();
  if (mainCamera != nullptr) {
    // This position is taken as the camera's rest: EffectCameraShake returns to it and CanvasPoint
    // measures from it. The camera must therefore not be shaking when this runs.
    cameraRest_ = mainCamera->transform().localPosition;
    cameraRestKnown_ = true;
  }
  if (battlePlayer != nullptr) {
    battlePlayer->battlePartController = this;
    battlePlayer->InitializeCharacter(useCharacterNo);
    battlePlayer->PlayWaitAnime();
    if (BattleStatus* status = Status()) battlePlayer->playerAttackTime = status->playerAttackSpeed;
  }
  if (enemyNameInfoWindow != nullptr) enemyNameInfoWindow->InitPosition();
  if (dropItemInfoWindow != nullptr) dropItemInfoWindow->InitPosition();

  const SkillSetting setting = SaveData::Get(SaveKeys::SkillSettingOf(useCharacterNo));
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // Slots are counted from 0 here but from 1 in the saved setting. An empty slot has no row,
    // which leaves its cool time alone and clears its cost label.
    skillSetNos[slot] = setting.Slot(slot + 1);
    const Entity_SkillData::Param* row = SkillRow(skillSetNos[slot]);
    if (row != nullptr && slot < static_cast<int>(skillCoolTimes.size()) && skillCoolTimes[slot] != nullptr)
      skillCoolTimes[slot]->coolTime = row->CoolTime;
    ShowSkillCost(slot, row);
  }
  InitializeSkillImages(useCharacterNo);
  CheckUnlockSkills();

  for (EnemyBase* enemy : enemys) {
    if (enemy == nullptr) continue;
    enemy->battlePartController = this;
    enemy->InitializeData();
  }
  targetEnemyNo = 0;
  isBattle = false;
  // Comes last so that the player, the enemies and the gauges set up above all receive the current
  // speed.
  ApplySpeed();
}

void BattlePartController::BattleStartPhase() {
  if (!outcome_.empty()) return;
  // Null both when the index lies outside the list and when the entry itself is null.
  EnemyBase* target = Target();
  // A wave without an enemy to fight is won at once.
  if (target == nullptr) {
    ReportBattleEnd();
    return;
  }
  if (enemyNameInfoWindow != nullptr)
    enemyNameInfoWindow->ShowEnemyNameWindow(GamePlayManager::LocalizeName(target->LocalizeNameKey));
  // Set again at each enemy's entrance, before its fade-in starts.
  target->SetBaseSpeed(SpeedFactor());
  target->FadeInEnemy();
  Later("BattleLive", kBattleLiveDelay, [this] {
    // The outcome may be decided during the delay, so it is tested again; otherwise a finished
    // wave would turn live once more.
    if (outcome_.empty()) isBattle = true;
  });
}

GamePlayManagerTypes::GameLv BattlePartController::GetGameLv() const {
  // May be asked before InitializeData has stored the link, so it then searches for the stage
  // itself; with no stage at all the level is Normal.
  StageLink* link = stageScene != nullptr ? stageScene : FindStageLink();
  return link != nullptr ? link->GetGameLv() : GamePlayManagerTypes::GameLv::Normal;
}

EnemyBase* BattlePartController::Target() const {
  // After the last enemy the index equals the list size, so callers must expect null even in a
  // wave that had enemies.
  if (targetEnemyNo < 0 || targetEnemyNo >= static_cast<int>(enemys.size())) return nullptr;
  return enemys[static_cast<std::size_t>(targetEnemyNo)];
}

BattleStatus* BattlePartController::Status() const {
  // A non-null result also proves that stageScene is set, which is why methods that tested the
  // status use stageScene without another check. The pointer refers to the stage's own data, so
  // changes through it are lasting.
  return stageScene != nullptr ? &stageScene->GetBattleStatus() : nullptr;
}

void BattlePartController::Later(const std::string& operation, float seconds, std::function<void()> action) {
  // Converts battle time to real time: 0.5 s at a factor of 2 waits 0.25 s. The factor is read
  // once, when the timer is set, so the wait is not recomputed here if the speed changes
  // meanwhile.
  Timers::Invoke(*this, operation, seconds / SpeedFactor(), std::move(action));
}

// ---- hits --------------------------------------------------------------------------------------

void BattlePartController::ShowEnemyDamage(int skillIndexNo) {
  EnemyBase* target = Target();
  BattleStatus* status = Status();
  if (target == nullptr || status == nullptr) return;
  const BattleStatus& s = *status;
  // Copies the enemy's values as they are at this hit, since the calculator works on this snapshot
  // and not on the enemy.
  enemyStatus = {target->Atk,    target->Def,       target->SpiritAtk, target->SpiritDef,
                 target->RgFire, target->RgThunder, target->RgWater};
  const int atk = BattleCalculator::GetBuffAtkValue(s.playerAtk, s.battleStates);
  int spirit = BattleCalculator::GetBuffSpiritAtkValue(s.playerSpiritAtk, s.battleStates);
  const bool meikyo = s.HasState(BattleState::Meikyo);
  int damage = 0;
  // Zero or less means a normal attack; from 1 upwards the number is the hit within the current
  // skill, so hit 1 reads damage rate 0.
  if (skillIndexNo <= 0) {
    playerAttackElement = usePlayerCharacterNo == 3 ? AttackElementType::Spirit : AttackElementType::Power;
    // In this state the blow counts as a spirit attack, but its strength is the buffed physical
    // attack put in place of the spirit value.
    if (meikyo) {
      playerAttackElement = AttackElementType::Spirit;
      spirit = atk;
    }
    damage = BattleCalculator::GetDamage(playerAttackElement, 0, atk, spirit, enemyStatus);
  } else {
    // A hit without a rate is dropped whole: no damage, number, hit stop or shake.
    if (skillIndexNo > static_cast<int>(skillDamageRates.size())) {
      NoteDataError("player skill hit " + std::to_string(skillIndexNo) + " beyond its " +
                    std::to_string(skillDamageRates.size()) + " damage rates");
      return;
    }
    const float rate = skillDamageRates[static_cast<std::size_t>(skillIndexNo - 1)];
    if (meikyo) {
      // Overwrites the element stored by TryUseSkill; the next attack skill stores its own again.
      playerSkillAttackElement = AttackElementType::Spirit;
      spirit = atk;
    }
    damage = BattleCalculator::GetSkillDamage(playerSkillAttackElement, playerSkillElement, isDefIgnore, 0, atk, spirit,
                                              rate, s.skillUpDamage, enemyStatus);
  }
  // With a rate of 30, a roll of 30 is still critical and 31 is not; a rate of 0 lies below the
  // lowest roll.
  const bool critical = s.criticalRate >= RandomSource::Shared().Range(1, 100);
  if (critical) damage = Round(s.criticalDamage * static_cast<float>(damage));
  target->Damage(damage);
  // Adds the full blow, even when it is more than the enemy had left.
  totalDamageDealt += damage;
  ShowNumber(enemyDamageTextTemplate, DamageNumberPoint(*target, skillIndexNo), std::to_string(damage), critical,
             50.0f);
  HitStop(kHitStopSeconds);
  EffectCameraShake(kShakeSeconds, kShakeStrength, kShakeVibrato);
}

void BattlePartController::ShowPlayerDamage(int skillIndexNo) {
  EnemyBase* enemy = Target();
  BattleStatus* status = Status();
  // An enemy already defeated deals no more damage, even if its attack was under way.
  if (enemy == nullptr || status == nullptr || enemy->isDefeat) return;
  const BattleStatus& s = *status;
  const int lv = enemy->Lv;
  int damage = 0;
  if (skillIndexNo >= 1) {
    if (skillIndexNo > static_cast<int>(enemySkillDamageRates.size())) {
      NoteDataError("enemy skill hit " + std::to_string(skillIndexNo) + " beyond its " +
                    std::to_string(enemySkillDamageRates.size()) + " damage rates");
      return;
    }
    const float rate = enemySkillDamageRates[static_cast<std::size_t>(skillIndexNo - 1)];
    damage = BattleCalculator::GetEnemySkillDamage(enemy->SkillAttackElement, enemy->SkillElement, lv, enemy->Atk,
                                                   enemy->SpiritAtk, rate, s);
    const float m = BattleCalculator::GetSpecialDamageUp(enemy->useSkillId, s.battleStates);
    // A factor of 0 means that no special increase applies, so the damage is left as it is rather
    // than multiplied away.
    if (m > 0.0f) damage = Round(m * static_cast<float>(damage));
  } else {
    damage = BattleCalculator::GetEnemyAttackDamage(enemy->AttackElement, lv, enemy->Atk, enemy->SpiritAtk, s);
  }
  // The steps run in a fixed order and round each time. With 85 damage, a poison rate of 1.5 and a
  // cut of 0.2: 127.5 rounds to 128, the cut is 25.6 rounded to 26, and 102 remains.
  damage = Round(BattleCalculator::GetPoisonDamageRate(s.battleStates) * static_cast<float>(damage));
  if (s.damageCut > 0.0f) damage = damage - Round(s.damageCut * static_cast<float>(damage));
  // The enemy's level is the least a hit can do: at level 12 a result of 5, or even 0 after a full
  // cut, becomes 12.
  if (damage <= lv) damage = lv;
  PlayerDamage(damage);
  if (battlePlayer != nullptr) {
    battlePlayer->Flash();
    const Vector3 p = battlePlayer->transform().position();
    // The number starts at the player's right edge, half a sprite above its position, and the
    // negative offset makes it jump left, opposite to the enemy's numbers.
    ShowNumber(playerDamageTextTemplate,
               {p.x + battlePlayer->spriteBoundsSizeX / 2.0f, p.y + battlePlayer->spriteBoundsSizeY / 2.0f, 0.0f},
               std::to_string(damage), false, -50.0f);
  }
}

void BattlePartController::PlayerDamage(int damage) {
  BattleStatus* status = Status();
  if (status == nullptr) return;
  status->playerHp -= damage;
  totalDamageTaken += damage;
  if (status->playerHp <= 0) {
    status->playerHp = 0;
    // Only marks the loss. CheckPlayerLose or ReportBattleEnd turns the mark into an outcome
    // later, so a running attack can finish first.
    isPlayerLose = true;
  }
  stageScene->UpdatePlayerHp();
}

void BattlePartController::CheckPoisonState(int poisonValue, int bigPoisonValue) {
  BattleStatus* status = Status();
  if (status == nullptr) return;
  if ((poisonValue <= 0 && bigPoisonValue <= 0) || isPlayerLose) return;
  auto ailed = [status] { return status->HasState(BattleState::Poison) || status->HasState(BattleState::BigPoison); };
  // The resistance is taken off the chance: a value of 40 against a resistance of 15 leaves 25, so
  // a roll of up to 25 poisons the player. At 0 or below the ailment cannot land.
  const int v = poisonValue - status->rgPoison;
  if (v > 0 && v >= RandomSource::Shared().Range(1, 100) && !ailed()) status->AddState(BattleState::Poison);
  const int w = bigPoisonValue - status->rgPoison;
  // The existing ailment is looked up again here, so a poison that landed just above blocks the
  // stronger one; a player never gains both from this check.
  if (w > 0 && w >= RandomSource::Shared().Range(1, 100) && !ailed()) status->AddState(BattleState::BigPoison);
  stageScene->UpdateBattleState();
}

void BattlePartController::CheckParalysisState(int paralysisValue, int bigParalysisValue) {
  BattleStatus* status = Status();
  if (status == nullptr) return;
  if ((paralysisValue <= 0 && bigParalysisValue <= 0) || isPlayerLose) return;
  auto ailed = [status] {
    return status->HasState(BattleState::Paralysis) || status->HasState(BattleState::BigParalysis);
  };
  const int v = paralysisValue - status->rgParalysis;
  if (v > 0 && v >= RandomSource::Shared().Range(1, 100) && !ailed()) {
    status->AddState(BattleState::Paralysis);
    // Computed from the normal interval, not the current one, so slowdowns do not multiply. A
    // normal interval of 1.5 s becomes 3 s here and 4.5 s under the stronger form below.
    if (battlePlayer != nullptr) battlePlayer->playerAttackTime = status->playerAttackSpeed * 2.0f;
  }
  const int w = bigParalysisValue - status->rgParalysis;
  if (w > 0 && w >= RandomSource::Shared().Range(1, 100) && !ailed()) {
    status->AddState(BattleState::BigParalysis);
    if (battlePlayer != nullptr) battlePlayer->playerAttackTime = status->playerAttackSpeed * 3.0f;
  }
  stageScene->UpdateBattleState();
}

void BattlePartController::BattleHitStop(float time) { HitStop(time); }

void BattlePartController::HitStop(float time) {
  EnemyBase* target = Target();
  if (battlePlayer != nullptr) battlePlayer->SetAnimatorSpeed(0.0f);
  if (target != nullptr) target->StartHitStop();
  // Overlapping stops are independent; the first to run out frees both sides.
  Later("HitStop" + std::to_string(++hitStopSerial_), time, [this, target] {
    if (battlePlayer != nullptr) battlePlayer->SetAnimatorSpeed(1.0f);
    // The stored pointer is only compared with the list; the enemy is released only if the wave
    // still holds it when the timer fires.
    for (EnemyBase* enemy : enemys)
      if (enemy == target && enemy != nullptr) enemy->HitStopEnd();
  });
}

void BattlePartController::EffectCameraShake(float duration, float strength, int vibrato) {
  if (mainCamera == nullptr) return;
  GameObject& camera = mainCamera->gameObject();
  // Only one shake runs at a time. The camera goes back to its rest first, because a new shake
  // starting from a displaced camera would let the offsets add up.
  if (shakeHandle_ != 0 && Tweens::IsPlaying(shakeHandle_)) {
    Tweens::Kill(shakeHandle_);
    if (cameraRestKnown_) camera.transform().localPosition = cameraRest_;
  }
  ShakePath::Settings settings;
  settings.duration = duration;
  settings.strength = {strength, strength};
  settings.vibrato = vibrato;
  settings.randomness = 90.0f;
  settings.fadeOut = true;
  Sequence shake;
  shake.Append(Tweens::Shake(camera, settings));
  shakeHandle_ = Tweens::Play(std::move(shake), *this);
}

// ---- defeat, loss and the end of a fight ------------------------------------------------------------

void BattlePartController::CheckEnemyDefeat() {
  EnemyBase* target = Target();
  if (!isBattle || target == nullptr || !target->isDefeat) return;
  // Cleared before Defeat, so a repeated call cannot defeat the same enemy twice and no skill can
  // be pressed meanwhile.
  isBattle = false;
  target->Defeat();
}

void BattlePartController::CheckPlayerLose() {
  if (!isBattle || !isPlayerLose) return;
  // The loss waits until the player's current attack or skill has ended; a later call then
  // declares it.
  if (battlePlayer != nullptr && (battlePlayer->isAttack || battlePlayer->isSkill)) return;
  DeclareLoss();
}

void BattlePartController::DeclareLoss() {
  if (!outcome_.empty()) return;
  isBattle = false;
  HidePlayerCutin();
  ResetSkillCoolTime();
  if (battlePlayer != nullptr) battlePlayer->PlayDownAnime();
  // Must stay last: it is what sets outcome_, and it returns early if that is already filled.
  ReportGameOver();
}

void BattlePartController::BattleEndPhase() {
  if (!outcome_.empty()) return;
  CheckBattleEndRecovery();
  // The mode is tested first, so in online mode LvUpCalculate is not run at all and saves nothing.
  // After a level-up, LvUpEffect calls NextEnemyCheck itself once the banner is gone, so returning
  // here keeps the wave from advancing twice.
  if (CurrentStageMode() != GamePlayManagerTypes::StageMode::Online && LvUpCalculate()) {
    LvUpEffect();
    return;
  }
  NextEnemyCheck();
}

void BattlePartController::NextEnemyCheck() {
  if (!outcome_.empty()) return;
  // In a wave of three the index runs 0, 1, 2 and ends at 3, where Target() gives null and the
  // wave is reported as finished.
  targetEnemyNo += 1;
  if (targetEnemyNo < static_cast<int>(enemys.size())) {
    Later("BattleStartPhase", kNextEnemyDelay, [this] { BattleStartPhase(); });
    return;
  }
  ReportBattleEnd();
}

void BattlePartController::ReportBattleEnd() {
  if (!outcome_.empty()) return;
  // A player already down never wins the wave: the loss is the one outcome.
  if (isPlayerLose) {
    DeclareLoss();
    return;
  }
  // Set before the stage is told, so any flow method reached from BattleEnd already sees the wave
  // as decided.
  outcome_ = "won";
  isBattle = false;
  if (stageScene != nullptr) stageScene->BattleEnd();
}

void BattlePartController::ReportGameOver() {
  if (!outcome_.empty()) return;
  outcome_ = "lost";
  if (stageScene != nullptr) stageScene->GameOver();
}

// ---- enemy skill presentation ------------------------------------------------------------------

void BattlePartController::SetEnemySkillDamageRate(const std::vector<std::string>& param) {
  // Replaces the rates of the previous skill, so it has to run before the first hit of the new one
  // reaches ShowPlayerDamage.
  enemySkillDamageRates = BattleRewards::ParseDamageRates(param);
}

void BattlePartController::ShowEnemySkillName(const std::string& skillNameKey) {
  if (enemySkillName != nullptr) enemySkillName->text = GamePlayManager::LocalizeName(skillNameKey);
  ShowPanel(enemySkillNameWindow, true);
  // The enemy's skill name closes by timer; the player's has no timer and stays until
  // HidePlayerSkillName is called.
  Later("HideEnemySkillName", kEnemySkillNameSeconds, [this] { HideEnemySkillName(); });
}

void BattlePartController::HideEnemySkillName() { ShowPanel(enemySkillNameWindow, false); }

void BattlePartController::ShowEnemyCutin() {
  EnemyBase* enemy = Target();
  SetCutinPortrait(enemy != nullptr && enemy->enemySprite != nullptr ? enemy->enemySprite->sprite : nullptr);
  SweepCutin("EnemyCutin", false);
  // All gauges stand still during the enemy's cut-in; HideEnemyCutin sets them going again, so the
  // two calls belong together.
  StopSkillCoolTime();
}

void BattlePartController::HideEnemyCutin() {
  ShowPanel(skillCutinAnimator, false);
  RestartSkillCoolTime();
}

// ---- player skill presentation -----------------------------------------------------------------

void BattlePartController::ShowPlayerSkillName(int skillNo) {
  if (const Entity_SkillData::Param* row = SkillRow(skillNo); row != nullptr && playerSkillName != nullptr)
    playerSkillName->text = GamePlayManager::LocalizeName(row->NameKey);
  ShowPanel(playerSkillNameWindow, true);
}

void BattlePartController::HidePlayerSkillName() { ShowPanel(playerSkillNameWindow, false); }

void BattlePartController::ShowPlayerCutin() {
  SetCutinPortrait(battlePlayer != nullptr && battlePlayer->playerSprite != nullptr ? battlePlayer->playerSprite->sprite
                                                                                    : nullptr);
  SweepCutin("PlayerCutin", true);
}

void BattlePartController::SetCutinPortrait(std::shared_ptr<Sprite> picture) {
  if (skillCutinAnimator == nullptr) return;
  GameObject* portrait = skillCutinAnimator->FindDescendant("Portrait");
  if (Image* image = portrait != nullptr ? portrait->GetComponent<Image>() : nullptr) {
    image->sprite = std::move(picture);
    // Without a picture the portrait is hidden, so the face of the previous skill user does not
    // stay in the band.
    image->gameObject().SetActive(image->sprite != nullptr);
  }
}

// Unlike HideEnemyCutin this leaves the gauges as they are; those stopped by TryUseSkill need a
// separate RestartSkillCoolTime.
void BattlePartController::HidePlayerCutin() { ShowPanel(skillCutinAnimator, false); }

void BattlePartController::SweepCutin(const std::string& state, bool fromLeft) {
  if (skillCutinAnimator == nullptr) return;
  ShowPanel(skillCutinAnimator, true);
  if (auto* animator = skillCutinAnimator->GetComponent<Animator>(); animator != nullptr && animator->HasState(state))
    animator->Play(state);
  // The band sweeps in from its side and settles; the portrait inside it follows the band.
  GameObject* band = skillCutinAnimator->FindChild("Band");
  if (band == nullptr || band->rectTransform() == nullptr) return;
  // Player and enemy share one band, so an unfinished sweep is stopped before the new one moves
  // it.
  if (cutinHandle_ != 0) Tweens::Kill(cutinHandle_);
  RectTransform& rect = *band->rectTransform();
  // Starts one canvas width off centre, to the left for the player and to the right for the enemy,
  // and slides to 0.
  rect.anchoredPosition.x = fromLeft ? -RectTransform::kCanvasWidth : RectTransform::kCanvasWidth;
  // It sweeps in, holds a moment and dims, so the blows behind it stay in sight; it stays until
  // the skill ends (HidePlayerCutin / HideEnemyCutin).
  const float factor = SpeedFactor();
  Sequence sweep;
  sweep.Append(Tweens::MoveAnchoredX(*band, 0.0f, 0.25f / factor).SetEase(Easing::Type::OutQuad));
  if (auto* group = skillCutinAnimator->GetComponent<CanvasGroup>()) {
    // The last sweep left the group dimmed at 0.4; without this reset the new cut-in would start
    // out faded.
    group->alpha = 1.0f;
    // Slide, hold and dimming take 0.25, 0.45 and 0.3 s, together 1 s at a factor of 1 and half a
    // second at 2. Without a CanvasGroup there is only the slide.
    sweep.AppendInterval(0.45f / factor);
    sweep.Append(Tweens::Fade(*group, kCutinDimmedAlpha, 0.3f / factor));
  }
  cutinHandle_ = Tweens::Play(std::move(sweep), *this);
}

void BattlePartController::StopSkillCoolTime() {
  for (SkillCoolTime* gauge : skillCoolTimes)
    if (gauge != nullptr) gauge->isStop = true;
}

void BattlePartController::RestartSkillCoolTime() {
  for (SkillCoolTime* gauge : skillCoolTimes)
    if (gauge != nullptr) gauge->isStop = false;
}

void BattlePartController::ResetSkillCoolTime() {
  for (SkillCoolTime* gauge : skillCoolTimes)
    if (gauge != nullptr) gauge->ResetCoolTime();
}

// ---- skill buttons -----------------------------------------------------------------------------

const Entity_SkillData::Param* BattlePartController::SkillRow(int skillNo) const {
  // Skill numbers count per character, so a number needs the character to become a table id. Zero
  // or less marks an empty slot and gives null.
  if (skillNo <= 0 || skillMasterData == nullptr) return nullptr;
  return skillMasterData->FindSkill(GameUtility::GetSkillId(skillNo, usePlayerCharacterNo));
}

void BattlePartController::InitializeSkillImages(int useCharacterNo) {
  for (int slot = 0; slot < kSlotCount && slot < static_cast<int>(skillImages.size()); ++slot) {
    if (skillSetNos[slot] <= 0 || skillImages[slot] == nullptr) continue;
    // An icon shows in its own colours; an empty slot keeps the dim plate of the scene.
    if (skillImages[slot]->SetSprite(GameUtility::GetSkillIconName(skillSetNos[slot], useCharacterNo)))
      skillImages[slot]->color = Color::White();
  }
}

void BattlePartController::ShowSkillCost(int slot, const Entity_SkillData::Param* row) {
  if (slot >= static_cast<int>(skillImages.size()) || skillImages[slot] == nullptr) return;
  // Slot 0 uses the label Cost1. A missing row writes an empty text, which removes a cost left in
  // the label.
  GameObject* label = skillImages[slot]->gameObject().FindDescendant("Cost" + std::to_string(slot + 1));
  Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
  if (text != nullptr) text->text = row != nullptr ? "SP " + std::to_string(row->Cost) : "";
}

void BattlePartController::CheckUnlockSkills() {
  const WorldStageData world = SaveData::Get(SaveKeys::WorldStages());
  auto cleared = [&world](int stageId) {
    return std::find(world.clearNormalStageList.begin(), world.clearNormalStageList.end(), stageId) !=
           world.clearNormalStageList.end();
  };
  // Clearing normal stage 101 opens the fourth button and its background, 102 the fifth and 103
  // the sixth. AutoSkill skips hidden buttons, so this also limits what it may use.
  ShowPanel(skillBackgroundImage2, cleared(101));
  ShowPanel(skillButton4, cleared(101));
  ShowPanel(skillButton5, cleared(102));
  ShowPanel(skillButton6, cleared(103));
}

bool BattlePartController::CanPressSkill() const {
  EnemyBase* target = Target();
  if (!isBattle || isPlayerLose || !outcome_.empty()) return false;
  if (battlePlayer != nullptr && battlePlayer->isSkill) return false;
  // An enemy in the middle of its own skill blocks the press, so the skills of both sides do not
  // overlap.
  return target != nullptr && !target->isDefeat && !target->isSkill;
}

void BattlePartController::OnSkillButton(int buttonNo) { TryUseSkill(buttonNo); }

bool BattlePartController::TryUseSkill(int buttonNo) {
  // The button number doubles as the slot index from 0. All tests come before any SP is spent, so
  // a refused press changes nothing.
  if (buttonNo < 0 || buttonNo >= kSlotCount || !CanPressSkill()) return false;
  SkillCoolTime* gauge = buttonNo < static_cast<int>(skillCoolTimes.size()) ? skillCoolTimes[buttonNo] : nullptr;
  // The running gauge is what keeps a button from being pressed.
  if (gauge != nullptr && !gauge->IsReady()) return false;
  const int s = skillSetNos[buttonNo];
  if (s <= 0) return false;
  const Entity_SkillData::Param* row = SkillRow(s);
  BattleStatus* status = Status();
  if (row == nullptr || status == nullptr) return false;
  if (row->IsSupport) {
    // A support skill is also refused when the calculator finds no use for it in the present HP
    // and states, which keeps automatic play from wasting SP.
    if (!BattleCalculator::CheckUseSupportSkill(s, usePlayerCharacterNo, status->playerHp, status->playerMaxHp,
                                                status->battleStates) ||
        status->playerSp < row->Cost)
      return false;
    status->playerSp -= row->Cost;
    status->CheckPlayerMinSp();
    stageScene->UpdatePlayerSp();
    if (gauge != nullptr) gauge->StartCoolTime();
    ShowSupportEffect(s, row->IsRecovery);
    // Support skills take effect at once: no skill animation plays and the other gauges keep
    // running, unlike the attack skills below.
    return true;
  }
  if (status->playerSp < row->Cost) return false;
  status->playerSp -= row->Cost;
  // The elements and rates are stored before the animation starts, because ShowEnemyDamage reads
  // them later, at each hit.
  playerSkillAttackElement = static_cast<AttackElementType>(row->AttackElement);
  playerSkillElement = static_cast<ElementType>(row->Element);
  SetPlayerSkillDamageRate(BattleRewards::SplitRates(row->DamageRate), row->IsDefIgnore);
  status->CheckPlayerMinSp();
  stageScene->UpdatePlayerSp();
  if (gauge != nullptr) gauge->StartCoolTime();
  // Comes after StartCoolTime so that the gauge just started is held along with the others.
  StopSkillCoolTime();
  if (battlePlayer != nullptr) battlePlayer->PlaySkillAnime(s, row->IsCutin);
  return true;
}

void BattlePartController::SetPlayerSkillDamageRate(const std::vector<std::string>& param, bool isIgnore) {
  isDefIgnore = isIgnore;
  skillDamageRates = BattleRewards::ParseDamageRates(param);
}

void BattlePartController::AutoSkill() {
  // A press by hand may come during a normal attack, but automatic play waits until that attack is
  // over.
  if (!CanPressSkill() || (battlePlayer != nullptr && battlePlayer->isAttack)) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slot < static_cast<int>(skillCoolTimes.size()) && skillCoolTimes[slot] != nullptr) {
      // Only the buttons a player can see and press.
      Button* button = skillCoolTimes[slot]->skillButton;
      if (button != nullptr && (!button->gameObject().activeInHierarchy() || !button->IsInteractable())) continue;
    }
    // Slots are tried from the first, so lower slots have priority, and at most one skill starts
    // per call. A refused slot simply passes the turn to the next.
    if (TryUseSkill(slot)) return;
  }
}

void BattlePartController::OnSpeedButton() {
  GameUtility::RequestSE(SE::Tap1);
  battleSpeed = battleSpeed == 2 ? 1 : 2;
  SaveData::Set(SaveKeys::BattleSpeed, battleSpeed);
  // Hands the new factor to animators and gauges already in use; the text update alone would leave
  // them at the old speed.
  ApplySpeed();
  UpdateToggleTexts();
}

void BattlePartController::OnAutoSkillButton() {
  GameUtility::RequestSE(SE::Tap1);
  isAutoSkill = !isAutoSkill;
  SaveData::Set(SaveKeys::AutoSkill, isAutoSkill ? 1 : 0);
  UpdateToggleTexts();
}

void BattlePartController::ApplySpeed() {
  const float factor = SpeedFactor();
  if (battlePlayer != nullptr) battlePlayer->SetBaseSpeed(factor);
  for (EnemyBase* enemy : enemys)
    if (enemy != nullptr) enemy->SetBaseSpeed(factor);
  for (SkillCoolTime* gauge : skillCoolTimes)
    if (gauge != nullptr) gauge->speed = factor;
}

void BattlePartController::UpdateToggleTexts() {
  if (speedButtonText != nullptr) speedButtonText->text = battleSpeed == 2 ? "x2" : "x1";
  if (autoSkillButtonText != nullptr)
    autoSkillButtonText->text = isAutoSkill ? "AUTO <color=#7dff7dff>ON</color>" : "AUTO OFF";
}

// ---- support skills ----------------------------------------------------------------------------

void BattlePartController::ShowSupportEffect(int skillNo, bool isRecovery) {
  BattleStatus* status = Status();
  if (status == nullptr) return;
  const std::string animeName = BattleCalculator::GetSupportSkillAnimeName(skillNo, usePlayerCharacterNo);
  // The stage's own template is preferred; the one on this controller is the fallback.
  GameObject* original = stageScene->SupportEffectTemplate();
  if (original == nullptr) original = supportEffectTemplate;
  Vector3 p{};
  float w = 0.0f;
  if (battlePlayer != nullptr) {
    p = battlePlayer->transform().position();
    w = battlePlayer->spriteBoundsSizeX;
  }
  if (original != nullptr && battlePlayer != nullptr) {
    GameObject* effect = ObjectPool::instance().GetPooledObject(*original, {p.x + w / 2.0f, p.y + 0.8f}, 0.0f);
    GameObject* parent = stageScene->EffectPool();
    effect->SetParent(parent != nullptr ? parent : &gameObject(), true);
    if (auto* support = effect->GetComponent<SupportEffect>()) {
      // The same offsets as the spawn point above, so the effect does not jump when it begins to
      // follow the player.
      support->SetTarget(&battlePlayer->gameObject(), w / 2.0f, 0.8f);
      support->ShowSupportEffect(animeName);
    }
  }
  if (isRecovery) {
    GameUtility::RequestSE(SE::Recovery);
    // The full amount is shown even if the cap takes part of it: a rate of 0.5 at 200 maximum HP
    // shows 100, though a player at 150 gains only 50.
    const int amount =
        Round(BattleCalculator::GetRecoveryValueFromSkill(skillNo, usePlayerCharacterNo) * status->playerMaxHp);
    status->playerHp += amount;
    status->CheckPlayerMaxHp();
    stageScene->UpdatePlayerHp();
    if (recoveryTextTemplate != nullptr && poolParent != nullptr) {
      GameObject* number = ObjectPool::instance().GetPooledObject(*recoveryTextTemplate, {0.0f, 0.0f}, 0.0f);
      number->SetParent(poolParent);
      // The position must be set before ShowRecoveryText, which takes it as the start of the rise.
      PlaceOnCanvas(*number, {p.x + w / 2.0f, p.y + 1.2f, 0.0f});
      if (auto* text = number->GetComponent<RecoveryText>()) {
        if (text->text != nullptr) text->text->text = std::to_string(amount);
        text->ShowRecoveryText(false);
      }
    }
    // Recovery skills end here and do not touch the battle states.
    return;
  }
  switch (usePlayerCharacterNo) {
    case 1: EffectBattleStateFromSamuraiSkill(skillNo); break;
    case 2: EffectBattleStateFromNinjaSkill(skillNo); break;
    case 3: EffectBattleStateFromMonkSkill(skillNo); break;
    default: break;
  }
  stageScene->UpdateBattleState();
}

void BattlePartController::ResetAttackInterval() {
  if (BattleStatus* status = Status(); status != nullptr && battlePlayer != nullptr)
    battlePlayer->playerAttackTime = status->playerAttackSpeed;
}

void BattlePartController::EffectBattleStateFromSamuraiSkill(int skillNo) { ApplySupportSkillStates(skillNo, 1); }
void BattlePartController::EffectBattleStateFromNinjaSkill(int skillNo) { ApplySupportSkillStates(skillNo, 2); }
void BattlePartController::EffectBattleStateFromMonkSkill(int skillNo) { ApplySupportSkillStates(skillNo, 3); }

// The states come from the skill rows, so what makes a skill usable and what it does agree.
void BattlePartController::ApplySupportSkillStates(int skillNo, int characterNo) {
  const auto effect = BattleCalculator::GetSupportSkillEffect(skillNo, characterNo);
  // The status is not tested, because ShowSupportEffect has already returned when there is none; a
  // new caller needs the same test.
  BattleStatus& s = *Status();
  if (!effect.cures.empty()) {
    GameUtility::RequestSE(SE::Recovery);
    for (BattleState ailment : effect.cures) s.RemoveState(ailment);
    // Paralysis slowed the attack in progress; cured, the next one comes at the usual pace.
    if (std::find(effect.cures.begin(), effect.cures.end(), BattleState::Paralysis) != effect.cures.end())
      ResetAttackInterval();
  }
  if (!effect.buffs.empty()) {
    GameUtility::RequestSE(SE::PowerUp);
    for (BattleState buff : effect.buffs) s.AddState(buff);
  }
}

// ---- rewards -----------------------------------------------------------------------------------

void BattlePartController::ShowSoulInfoWindowApply(int getSoul) {
  if (stageScene != nullptr) stageScene->ShowSoulInfo(getSoul);
}

void BattlePartController::ShowExpAndSoulText(int exp, int soul) {
  EnemyBase* enemy = Target();
  if (expAndSoulTextTemplate != nullptr && poolParent != nullptr && enemy != nullptr) {
    // A fresh copy instead of a pooled one, because ExpAndSoulText destroys its object when it has
    // faded.
    GameObject* text = GameObject::Instantiate(*expAndSoulTextTemplate, poolParent);
    text->SetActive(true);
    // On the other side of the yokai from its damage numbers, so the last blow stays readable.
    const Vector3 p = enemy->transform().position();
    PlaceOnCanvas(*text, {p.x + enemy->spriteBoundsSizeX / 2.0f, p.y + enemy->spriteBoundsSizeY / 4.0f, 0.0f});
    if (auto* show = text->GetComponent<ExpAndSoulText>()) show->ShowExpAndSoulText(exp, soul);
  }
  // Online the text is shown but the experience is neither added nor saved.
  if (CurrentStageMode() == GamePlayManagerTypes::StageMode::Online) return;
  BattleStatus* status = Status();
  if (status == nullptr) return;
  // The soul is only displayed here. The experience has to be added before BattleEndPhase, where
  // LvUpCalculate reads it.
  status->playerExp = std::clamp(status->playerExp + exp, 0, BattleRewards::kMaxExp);
  SaveData::Set(SaveKeys::CharacterExp, status->playerExp);
}

int BattlePartController::GetDropItemRareLv(int itemId) const {
  if (stageScene == nullptr) return 1;
  return BattleRewards::DropItemRareLv(stageScene->ItemMasterData(), itemId);
}

void BattlePartController::ShowDropItemInfoWindow(int itemId) {
  if (stageScene == nullptr) return;
  // Read before the item is added, so a find that takes the last free place is still treated as
  // kept.
  const bool full = stageScene->CheckInventoryMax();
  const Entity_ItemData::Param* row = stageScene->ItemMasterData().FindItem(itemId);
  if (row == nullptr) return;
  if (GamePlayManager* manager = GamePlayManager::Instance()) {
    // A find that meets a full bag counts twice: once among the stage's items and once among the
    // lost ones.
    manager->AddStageItemCount(1);
    if (full) ++manager->stageLostItemCount;
  }
  std::vector<ItemData>* inventory = stageScene->InventoryList();
  if (inventory != nullptr && !full) {
    inventory->push_back(BattleRewards::MakeDroppedItem(*row, BattleRewards::NowText()));
    SaveData::Set(SaveKeys::Inventory(), *inventory);
  }
  std::string text;
  if (full) {
    text = GamePlayManager::LocalizeText("Word_InventoryMax");
  } else {
    UpdateGetItemStatisticsApply(itemId);
    text = GamePlayManager::LocalizeName(row->NameKey);
  }
  if (dropItemInfoWindow == nullptr) return;
  if (dropItemInfoWindow->image != nullptr) dropItemInfoWindow->image->SetSprite(GameUtility::GetItemIconName(itemId));
  dropItemInfoWindow->ShowDropItemWindow(text, full);
}

void BattlePartController::UpdateDefeatEnemyStatisticsApply() {
  if (stageScene != nullptr) stageScene->UpdateDefeatEnemyStatistics();
}

void BattlePartController::UpdateGetSoulStatisticsApply(int soul) {
  if (stageScene != nullptr) stageScene->UpdateGetSoulStatistics(soul);
}

void BattlePartController::UpdateGetItemStatisticsApply(int itemId) {
  if (stageScene != nullptr) stageScene->UpdateGetItemStatistics(itemId);
}

void BattlePartController::CheckBattleEndRecovery() {
  BattleStatus* status = Status();
  // With neither bonus there is no sound or flourish either.
  if (status == nullptr || (status->battleEndHpUp <= 0.0f && status->battleEndSpUp <= 0.0f)) return;
  GameUtility::RequestSE(SE::Recovery);
  GameObject* original = stageScene->SupportEffectTemplate();
  if (original == nullptr) original = supportEffectTemplate;
  if (original != nullptr && battlePlayer != nullptr) {
    const Vector3 p = battlePlayer->transform().position();
    const float w = battlePlayer->spriteBoundsSizeX;
    GameObject* effect = ObjectPool::instance().GetPooledObject(*original, {p.x + w / 2.0f, p.y + 0.8f}, 0.0f);
    GameObject* parent = stageScene->EffectPool();
    effect->SetParent(parent != nullptr ? parent : &gameObject(), true);
    if (auto* support = effect->GetComponent<SupportEffect>()) {
      support->SetTarget(&battlePlayer->gameObject(), w / 2.0f, 0.8f);
      support->ShowSupportEffect("Recovery1");
    }
  }
  if (status->battleEndHpUp > 0.0f) {
    // The bonus is a share of the maximum: 0.25 of 90 is 22.5, rounded to 22, and the cap is
    // applied afterwards.
    status->playerHp += Round(status->battleEndHpUp * static_cast<float>(status->playerMaxHp));
    status->CheckPlayerMaxHp();
    stageScene->UpdatePlayerHp();
  }
  if (status->battleEndSpUp > 0.0f) {
    status->playerSp += Round(status->battleEndSpUp * static_cast<float>(status->playerMaxSp));
    status->CheckPlayerMaxSp();
    stageScene->UpdatePlayerSp();
  }
}

bool BattlePartController::LvUpCalculate() {
  BattleStatus* status = Status();
  if (status == nullptr) return false;
  const BattleRewards::LevelResult result = BattleRewards::LvUpCalculate(
      stageScene->LvMasterData(), usePlayerCharacterNo, status->playerLv, status->playerExp);
  // In this case the stored experience is wiped, in the status and in the save, and no level-up is
  // announced.
  if (result.expReset) {
    status->playerExp = 0;
    SaveData::Set(SaveKeys::CharacterExp, 0);
    return false;
  }
  if (result.ups == 0) return false;
  status->playerLv = result.lv;
  status->playerExp = result.exp;
  // Level and remaining experience are written to the status and the save together, so the two
  // cannot drift apart.
  SaveData::Set(SaveKeys::CharacterLv, result.lv);
  SaveData::Set(SaveKeys::CharacterExp, result.exp);
  return true;
}

void BattlePartController::LvUpEffect() {
  // The status is reloaded before the displays are refreshed, so they show the values after the
  // level-up. The stage link needs no test because LvUpCalculate only returns true when there is a
  // status.
  stageScene->LoadBattleStatus(false, usePlayerCharacterNo);
  stageScene->UpdatePlayerLv();
  stageScene->UpdatePlayerHp();
  stageScene->UpdatePlayerSp();
  ShowPanel(lvUpAnimator, true);
  if (AudioManager* audio = AudioManager::Instance()) audio->StopSE();
  GameUtility::RequestSE(SE::LvUp);
  if (lvUpAnimator != nullptr) {
    if (auto* animator = lvUpAnimator->GetComponentInChildren<Animator>();
        animator != nullptr && animator->HasState("LvUp"))
      animator->Play("LvUp");
  }
  Later("LvUpEnd", kLvUpBannerSeconds, [this] {
    ShowPanel(lvUpAnimator, false);
    // The next enemy waits for the banner, which lasts 2 s of battle time.
    NextEnemyCheck();
  });
}

// ---- numbers on the canvas -----------------------------------------------------------------------

Vector2 BattlePartController::CanvasPoint(Vector3 worldPoint) const {
  Camera* camera = mainCamera != nullptr ? mainCamera : Camera::main();
  // Without any camera the world coordinates are returned unchanged.
  if (camera == nullptr) return worldPoint.XY();
  // The shake must not carry the numbers with it: place them from the resting camera.
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  if (!cameraRestKnown_) return screen.XY();
  // A camera pushed 0.1 units to the right draws everything further left; at 100 pixels per unit,
  // adding 10 pixels puts the point back where the resting camera would show it.
  const Vector3 shift = camera->transform().localPosition - cameraRest_;
  return {screen.x + shift.x * camera->PixelsPerUnit(), screen.y + shift.y * camera->PixelsPerUnit()};
}

void BattlePartController::PlaceOnCanvas(GameObject& widget, Vector3 worldPoint) const {
  if (RectTransform* rect = widget.rectTransform()) rect->SetCanvasPosition(CanvasPoint(worldPoint));
}

// Damage numbers start beside the yokai's upper body, below its HP bar; the hits of a
// multi-hit skill step down and out one after another instead of piling on one spot.
Vector3 BattlePartController::DamageNumberPoint(const EnemyBase& target, int hitNo) {
  constexpr float kStepDown = 0.28f, kStepOut = 0.22f;
  // Hits 1 to 4 give steps 0 to 3: hit 2 sits 0.28 lower and 0.22 further out, hit 3 is 0.56 lower
  // and back in line, and hit 5 starts at the top again. A normal attack with number 0 uses step
  // 0.
  const int step = std::max(hitNo - 1, 0) % 4;
  const Vector3 p = target.transform().position();
  return {p.x - target.spriteBoundsSizeX / 2.0f - kStepOut * static_cast<float>(step % 2),
          p.y + target.spriteBoundsSizeY / 8.0f - kStepDown * static_cast<float>(step), 0.0f};
}

void BattlePartController::ShowNumber(GameObject* original, Vector3 worldPoint, const std::string& text,
                                      bool isCritical, float offsetX) {
  if (original == nullptr || poolParent == nullptr) return;
  GameObject* number = ObjectPool::instance().GetPooledObject(*original, {0.0f, 0.0f}, 0.0f);
  number->SetParent(poolParent);
  // A reused number would keep its old place among its siblings; moving it last draws the newest
  // hit over the others.
  number->SetAsLastSibling();
  // Placed before ShowDamageText, whose jump starts from the position found here.
  PlaceOnCanvas(*number, worldPoint);
  if (auto* damage = number->GetComponent<DamageText>()) {
    if (damage->text != nullptr) damage->text->text = text;
    damage->ShowDamageText(isCritical, offsetX);
  }
}

void BattlePartController::ShowPanel(GameObject* panel, bool shown) {
  if (panel != nullptr) panel->SetActive(shown);
}

void BattlePartController::NoteDataError(const std::string& what) {
#ifndef NDEBUG
  if (!dataErrorNoted_) std::fprintf(stderr, "battle data error: %s (further ones not shown)\n", what.c_str());
#else
  (void)what;
#endif
  // Set in both build kinds, but only a build without NDEBUG prints, and then just the first
  // error.
  dataErrorNoted_ = true;
}

}  // namespace yorunagi

namespace yorunagi {

using namespace platform;

// Makes the class known under its name and adds the handlers for the speed, auto and skill
// buttons.
void BattlePartController::Register() {
  ComponentRegistry::Register<BattlePartController>("BattlePartController");
  SCENE_HANDLER(BattlePartController, OnSpeedButton);
  SCENE_HANDLER(BattlePartController, OnAutoSkillButton);
  SCENE_HANDLER(BattlePartController, OnSkillButton);
}

}  // namespace yorunagi
