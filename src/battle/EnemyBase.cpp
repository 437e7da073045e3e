/*
 * Takes an enemy from its data row through entry, timed attacks and defeat, and reads skill and
 * item names from scene files. InitializeData places it unseen and inactive; FadeInEnemy then
 * shows it and lets Update run. Each action sets isAttack, lands its hits through animation events
 * or directly, and finishes in EnemyAttackEnd, which restarts the wait. Damage only lowers Hp and
 * marks the defeat; Defeat is a separate call that rolls the reward, fades the picture and tells
 * the battle controller that the fight is over.
 */
#include "battle/EnemyBase.hpp"

#include <cerrno>

#include <algorithm>
#include <cstdlib>

#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "battle/BattleRewards.hpp"
#include "foundation/GamePlayManager.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

namespace {

// Times at normal speed. They are divided by the base speed, which is held at 1 or more, so the
// entry takes 0.3 seconds at speed 2 and a speed of 0 cannot divide by zero.
constexpr float kFadeInSeconds = 0.6f;
constexpr float kEntryMove = 0.5f;
constexpr float kDefeatFadeSeconds = 0.5f;
constexpr float kDefeatPauseSeconds = 1.5f;

// Changes alpha only, so a tint stays as it is. The callbacks hold the sprite by reference, which
// means it has to outlive the tween.
Tween FadeSprite(SpriteRenderer& sprite, float to, float duration) {
  return Tweens::Float(
      sprite.gameObject(), [&sprite](GameObject&) { return sprite.color.a; },
      [&sprite](GameObject&, float a) { sprite.color.a = a; }, to, duration);
}

}  // namespace

// ---- EnemyBase ---------------------------------------------------------------------------------

void EnemyBase::FindPicture() {
  if (enemySprite == nullptr) enemySprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
  if (enemyAnimator == nullptr) enemyAnimator = gameObject().GetComponentInChildren<Animator>(true);
}

// The skill panel fills the bottom right of the canvas up to 208 px (world y -1.67 with the
// camera on the origin) from 564 px (x -1.03) with its second row; a big yokai or a boss
// standing lower would have its feet and the gauges under it hidden: it stands on the panel.
void EnemyBase::KeepAboveSkillPanel() {
  constexpr float kPanelTop = (208.0f - 375.0f) / 100.0f, kPanelLeft = (564.0f - 667.0f) / 100.0f, kGap = 0.06f;
  Vector3 at = transform().position();
  // An enemy whose right edge ends left of the panel keeps its height.
  if (at.x + spriteBoundsSizeX / 2.0f <= kPanelLeft) return;
  const float bottom = at.y - spriteBoundsSizeY / 2.0f;
  if (bottom >= kPanelTop + kGap) return;
  // Lifts by just the missing distance. A picture 2.0 high centred at y -1.0 has its bottom at
  // -2.0; the limit is -1.61, so it rises by 0.39 to y -0.61.
  at.y += kPanelTop + kGap - bottom;
  transform().SetPosition(at);
}

void EnemyBase::InitializeData() {
  if (battlePartController == nullptr) {
    if (GameObject* part = GameObject::FindWithTag("BattlePart"))
      battlePartController = part->GetComponent<BattlePartController>();
  }
  isActive = false;
  // Set before the panel check, which reads the position and may raise it.
  transform().SetPosition(battlePosition);
  FindPicture();
  if (enemySprite != nullptr) {
    const Vector2 size = enemySprite->WorldSize();
    const Vector3 scale = enemySprite->transform().lossyScale();
    spriteBoundsSizeX = size.x * scale.x;
    spriteBoundsSizeY = size.y * scale.y;
    // Alpha 0 keeps the enemy unseen until FadeInEnemy raises it to 1.
    enemySprite->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    KeepAboveSkillPanel();
  }
  if (enemyAnimator != nullptr) enemyAnimator->enabled = false;
  const Entity_EnemyData* table = battlePartController ? battlePartController->enemyMasterData : nullptr;
  const int gameLv = battlePartController ? static_cast<int>(battlePartController->GetGameLv()) : 0;
  const Entity_EnemyData::Param* row = table ? table->FindEnemy(Id, gameLv) : nullptr;
  // Without a controller, table or matching row the stats keep the values they already had.
  if (row == nullptr) return;
  LocalizeNameKey = row->NameKey;
  Lv = row->EnemyLv;
  Hp = MaxHp = row->Hp;
  Atk = row->Atk;
  Def = row->Def;
  SpiritAtk = row->SpiritAtk;
  SpiritDef = row->SpiritDef;
  RgFire = row->RgFire;
  RgThunder = row->RgThunder;
  RgWater = row->RgWater;
  AttackElement = static_cast<AttackElementType>(row->AttackElement);
  Soul = row->DropSoul;
  Exp = row->Exp;
}

void EnemyBase::FadeInEnemy() {
  isActive = true;
  if (enemyAnimator != nullptr) {
    enemyAnimator->enabled = true;
    PlayAnimation("Wait");
  }
  const float speed = std::max(baseSpeed_, 1.0f);
  Sequence entry;
  const Vector3 p = transform().position();
  // The enemy slides half a unit left of where InitializeData put it, so its fighting place is
  // battlePosition.x - 0.5. The fade is joined to run alongside the move.
  entry.Append(Tweens::MoveWorld(gameObject(), {p.x - kEntryMove, p.y, p.z}, kFadeInSeconds / speed));
  if (enemySprite != nullptr) entry.Join(FadeSprite(*enemySprite, 1.0f, kFadeInSeconds / speed));
  Tweens::Play(std::move(entry), *this);
}

void EnemyBase::StartHitStop() {
  // Update also tests this flag, so the wait before the next attack stands still together with the
  // animation.
  isHitStop = true;
  if (enemyAnimator != nullptr) enemyAnimator->SetSpeed(0.0f);
}

void EnemyBase::HitStopEnd() {
  isHitStop = false;
  // Returns to the stored base speed, which picks up a speed change made during the stop.
  if (enemyAnimator != nullptr) enemyAnimator->SetSpeed(baseSpeed_);
}

void EnemyBase::SetBaseSpeed(float speed) {
  baseSpeed_ = speed;
  if (enemyAnimator != nullptr && !isHitStop) enemyAnimator->SetSpeed(speed);
}

// The top left corner of the picture, taking the position as its centre: at (2, 0) with a size of
// 3 by 2 this is (0.5, 1).
Vector3 EnemyBase::EffectPoint() const {
  const Vector3 p = transform().position();
  return {p.x - spriteBoundsSizeX / 2.0f, p.y + spriteBoundsSizeY / 2.0f, p.z};
}

bool EnemyBase::HasAnimationState(const std::string& state) const {
  return enemyAnimator != nullptr && enemyAnimator->HasState(state);
}

void EnemyBase::PlayAnimation(const std::string& state) {
  if (enemyAnimator != nullptr) enemyAnimator->Play(state);
}

void EnemyBase::SetAlpha(float alpha) {
  if (enemySprite != nullptr) enemySprite->color.a = alpha;
}

void EnemyBase::CreateDropItemEffect(int rareLv) {
  if (battlePartController == nullptr) return;
  // A rarity outside the table's range still picks an effect.
  rareLv = std::clamp(rareLv, 1, 4);
  if (rareLv > 3) GameUtility::RequestSE(GameUtility::SEType::RareItemGet);
  const auto& templates = battlePartController->dropItemEffectTemplates;
  const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(rareLv - 1), templates.size());
  // With fewer templates than rarities the item has no effect: three templates and rarity 4 give
  // index 3, which is past the end.
  if (index >= templates.size() || templates[index] == nullptr) return;
  GameObject* effect = GameObject::Instantiate(*templates[index]);
  // The last damage number rises from the same corner and drifts right: the item falls beside it, to the left.
  constexpr float kDropItemSideStep = 1.2f;
  effect->transform().SetPosition(EffectPoint() - Vector3{kDropItemSideStep, 0.0f, 0.0f});
  effect->SetActive(true);
  if (auto* drop = effect->GetComponent<DropItemEffect>()) drop->ShowDropItemEffect(spriteBoundsSizeY / 2.0f - 0.2f);
}

// ---- EnemyDropData -----------------------------------------------------------------------------

const std::vector<int>* EnemyDropData::WeightTable(int characterNo) const {
  // The position drawn from these weights is looked up in ItemIdTable for the same character, so
  // both lists have to keep the same order.
  switch (characterNo) {
    case 1: return &dropWeightTableForSamurai;
    case 2: return &dropWeightTableForNinja;
    case 3: return &dropWeightTableForMonk;
    default: return nullptr;
  }
}

const std::vector<EnemyDropData::ItemIdName>* EnemyDropData::ItemIdTable(int characterNo) const {
  switch (characterNo) {
    case 1: return &dropItemIdTableForSamurai;
    case 2: return &dropItemIdTableForNinja;
    case 3: return &dropItemIdTableForMonk;
    default: return nullptr;
  }
}

// ---- Enemy -------------------------------------------------------------------------------------

void Enemy::Awake() {
  if (enemyDropData == nullptr) enemyDropData = gameObject().GetComponent<EnemyDropData>();
  FindPicture();
  HookAnimationEvents();
}

void Enemy::HookAnimationEvents() {
  // Guards against adding the handlers twice, which would land each hit twice. While no animator
  // is found the flag stays false, so a later call can still hook them.
  if (hooked_ || enemyAnimator == nullptr) return;
  hooked_ = true;
  enemyAnimator->On("EnemyAttackHit", [this](const AnimationEvent&) { EnemyAttackHit(); });
  enemyAnimator->On("EnemySkillHit", [this](const AnimationEvent& e) { EnemySkillHit(e.intValue); });
  enemyAnimator->On("EnemyAttackEnd", [this](const AnimationEvent&) { EnemyAttackEnd(); });
  enemyAnimator->On("SoundEffect", [this](const AnimationEvent& e) {
    if (auto se = SoundOfEvent(e)) SoundEffect(*se);
  });
}

void Enemy::Update(float deltaSeconds) {
  // A beaten enemy stops here as soon as Damage sets isDefeat, before Defeat has been called.
  if (!isActive || isHitStop || isDefeat || battlePartController == nullptr) return;
  if (isAttack) {
    // An action whose animation ended without its end event must not stall the fight.
    if (enemyAnimator != nullptr && enemyAnimator->IsFinished()) EnemyAttackEnd();
    return;
  }
  const BattlePartController& battle = *battlePartController;
  if (!battle.isBattle || battle.isPlayerLose) return;
  // The player's skill holds this timer, just as the enemy's skill holds the player's in
  // BattlePlayer::Tick.
  if (battle.battlePlayer != nullptr && battle.battlePlayer->isSkill) return;
  // Only the enemy being fought acts.
  if (battle.Target() != this) return;
  enemyWaitCountTime += deltaSeconds * battle.SpeedFactor();
  if (enemyWaitCountTime > enemyAttackTime) EnemyAttack();
}

// Picks the next action from the pattern, prepares its skill data and starts its animation. With
// attackPatterns holding Attack, Skill, SpecialSkill, patternCount runs 0, 1, 2 and then 0 again;
// an empty pattern means plain attacks.
void Enemy::EnemyAttack() {
  isAttack = true;
  // Cleared first, so a plain attack does not pass on the poison or paralysis of an earlier skill.
  poisonValue = bigPoisonValue = paralysisValue = bigParalysisValue = 0;
  const int a = attackPatterns.empty() ? Attack : attackPatterns[static_cast<std::size_t>(patternCount)];
  std::string state;
  if (a == SpecialSkill) {
    useSkillId = static_cast<int>(specialSkill);
    ApplySkillRow(specialSkill);
    isSkill = true;
    state = "Skill";
    if (battlePartController != nullptr) battlePartController->ShowEnemyCutin();
  } else if (a == Skill && !skillList.empty()) {
    // Both ends of the range count, hence the - 1: three skills draw 0, 1 or 2.
    const int k = RandomSource::Shared().Range(0, static_cast<int>(skillList.size()) - 1);
    const EnemySkillType skill = skillList[static_cast<std::size_t>(k)];
    useSkillId = static_cast<int>(skill);
    ApplySkillRow(skill);
    // A listed skill shares the Attack animation, and this flag is what lets EnemyAttackHit tell
    // it from a plain blow.
    isSubSkill = true;
    state = "Attack";
  } else if (a == Attack || a == Skill) {
    state = "Attack";
  }
  if (!attackPatterns.empty()) patternCount = (patternCount + 1) % static_cast<int>(attackPatterns.size());
  if (state.empty()) return;  // patterns hold only 1, 2 and 3
  if (HasAnimationState(state)) {
    PlayAnimation(state);
    return;
  }
  // Without the animation the action still lands once and ends.
  if (state == "Skill") {
    EnemySkillHit(1);
  } else {
    EnemyAttackHit();
  }
  EnemyAttackEnd();
}

void Enemy::ApplySkillRow(EnemySkillType skill) {
  const Entity_EnemySkillData* table = battlePartController ? battlePartController->enemySkillMasterData : nullptr;
  // The enum counts from 0 and the table from 1, so value 2 looks up row 3.
  const Entity_EnemySkillData::Param* row = table ? table->FindEnemySkill(static_cast<int>(skill) + 1) : nullptr;
  if (row == nullptr) return;
  SkillAttackElement = static_cast<AttackElementType>(row->AttackElement);
  SkillElement = static_cast<ElementType>(row->Element);
  poisonValue = row->Poison;
  bigPoisonValue = row->BigPoison;
  paralysisValue = row->Paralysis;
  bigParalysisValue = row->BigParalysis;
  // The damage rates have to reach the controller before the animation's hits do. The poison and
  // paralysis values wait in the fields until EnemyAttackEnd.
  battlePartController->SetEnemySkillDamageRate(BattleRewards::SplitRates(row->DamageRate));
  battlePartController->ShowEnemySkillName(row->NameKey);
}

void Enemy::EnemyAttackHit() {
  if (isDefeat || battlePartController == nullptr) return;
  battlePartController->ShowPlayerDamage(isSubSkill ? 1 : 0);
}

void Enemy::EnemySkillHit(int index) {
  if (isDefeat || battlePartController == nullptr) return;
  battlePartController->ShowPlayerDamage(index);
}

void Enemy::EnemyAttackEnd() {
  // An action ends only once. A late event after Defeat, or after Update has already closed the
  // action, must not restart the wait or apply the ailments again.
  if (!isAttack) return;
  enemyWaitCountTime = 0.0f;
  isAttack = false;
  isSubSkill = false;
  PlayAnimation("Wait");
  if (battlePartController == nullptr) return;
  if (isSkill) {
    isSkill = false;
    battlePartController->HideEnemyCutin();
  }
  // The ailments are checked once per action, however many hits it landed.
  if (poisonValue > 0 || bigPoisonValue > 0) battlePartController->CheckPoisonState(poisonValue, bigPoisonValue);
  if (paralysisValue > 0 || bigParalysisValue > 0)
    battlePartController->CheckParalysisState(paralysisValue, bigParalysisValue);
  // Comes last, after the hits and the ailment checks of this action.
  battlePartController->CheckPlayerLose();
}

void Enemy::Damage(int damageValue) {
  Hp -= damageValue;
  if (Hp <= 0) {
    Hp = 0;
    isDefeat = true;
  }
  // On the final blow isDefeat is already true and Flash does nothing, leaving the colour to
  // Defeat. With 30 Hp and 45 damage, Hp stops at 0.
  Flash();
}

void Enemy::Flash() {
  // A hit shows: the picture blinks pale and the body jolts back, then settles.
  if (enemySprite == nullptr || isDefeat) return;
  SpriteRenderer& sprite = *enemySprite;
  sprite.color = Color{1.0f, 0.55f, 0.55f, sprite.color.a};
  Sequence flash;
  flash.Append(Tweens::Float(
      sprite.gameObject(), [&sprite](GameObject&) { return sprite.color.g; },
      [&sprite](GameObject&, float v) { sprite.color.g = sprite.color.b = v; }, 1.0f, 0.18f));
  // Started with this enemy as its owner, so that KillAll in Defeat ends it.
  Tweens::Play(std::move(flash), *this);
}

void Enemy::Defeat() {
  // Comes first, because a running blink or entry would go on changing the colour or position
  // during the defeat.
  Tweens::KillAll(*this);
  isAttack = false;
  isSubSkill = false;
  PlayAnimation("Wait");
  if (enemySprite != nullptr) enemySprite->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
  if (battlePartController == nullptr) return;
  BattlePartController& battle = *battlePartController;
  // The player's attack timer waits while its target's isSkill is set, so a skill cut short by the
  // defeat has to be cleared.
  isSkill = false;
  battle.HideEnemyCutin();
  battle.HideEnemySkillName();
  if (battle.smokeEffectTemplate != nullptr) {
    GameObject* smoke = GameObject::Instantiate(*battle.smokeEffectTemplate);
    const Vector3 p = EffectPoint();
    smoke->transform().SetPosition({p.x, p.y + 0.3f, p.z});
    smoke->SetActive(true);
  }
  GameUtility::RequestSE(GameUtility::SEType::Finish);
  DropRoll();
  battle.UpdateDefeatEnemyStatisticsApply();
  const float speed = std::max(baseSpeed_, 1.0f);
  Sequence fade;
  if (enemySprite != nullptr) fade.Append(FadeSprite(*enemySprite, 0.0f, kDefeatFadeSeconds / speed));
  fade.AppendInterval(kDefeatPauseSeconds / speed);
  // The battle moves on only when the fade and pause are over: 2 seconds at speed 1, 1 second at
  // speed 2. Without a sprite only the pause is left.
  fade.OnComplete([this] {
    if (enemyAnimator != nullptr) enemyAnimator->enabled = false;
    if (battlePartController != nullptr) battlePartController->BattleEndPhase();
  });
  Tweens::Play(std::move(fade), *this);
}

// Pays out either an item or soul, not both; experience is shown in either case. The controller is
// used unchecked, so the caller has to test it first, as Defeat does.
void Enemy::DropRoll() {
  BattlePartController& battle = *battlePartController;
  const GamePlayManager* manager = GamePlayManager::Instance();
  int rate = enemyDropData != nullptr ? enemyDropData->itemDropRate : 0;
  // The doubled rate needs no cap: 60 becomes 120, and a roll of 1 to 100 is then always within
  // it.
  if (manager != nullptr && manager->isMovieAdReward) rate *= 2;
  const int r = RandomSource::Shared().Range(1, 100);
  // A rate of 25 wins on rolls 1 to 25. A rate of 0 never wins, because the lowest roll is 1.
  const int itemId = r <= rate ? DrawDropItemId() : 0;
  // No drawable item (an empty or zero-weight list) pays out as soul.
  if (itemId <= 0) {
    CreateDropSoulEffect();
    battle.ShowSoulInfoWindowApply(Soul);
    battle.ShowExpAndSoulText(Exp, Soul);
    battle.UpdateGetSoulStatisticsApply(Soul);
    return;
  }
  CreateDropItemEffect(battle.GetDropItemRareLv(itemId));
  battle.ShowDropItemInfoWindow(itemId);
  battle.ShowExpAndSoulText(Exp, 0);
}

int Enemy::DrawDropItemId() const {
  if (enemyDropData == nullptr) return 0;
  const int characterNo = battlePartController->usePlayerCharacterNo;
  const std::vector<int>* weights = enemyDropData->WeightTable(characterNo);
  const std::vector<EnemyDropData::ItemIdName>* ids = enemyDropData->ItemIdTable(characterNo);
  if (weights == nullptr || ids == nullptr) return 1;  // a character outside 1..3 drops item 1
  const auto index = GameUtility::TryLotteryIndex(*weights);
  // The draw may give nothing, or a position past the end of a shorter id list. Both return 0,
  // which DropRoll pays as soul.
  if (!index || *index >= ids->size()) return 0;
  return static_cast<int>((*ids)[*index]);
}

void Enemy::CreateDropSoulEffect() {
  if (battlePartController == nullptr || battlePartController->dropSoulEffectTemplate == nullptr) return;
  GameObject* effect = GameObject::Instantiate(*battlePartController->dropSoulEffectTemplate);
  effect->transform().SetPosition(EffectPoint());
  effect->SetActive(true);
  if (auto* drop = effect->GetComponent<DropSoulEffect>()) drop->ShowDropSoulEffect(spriteBoundsSizeY / 2.0f - 0.2f);
}

void Enemy::SoundEffect(GameUtility::SEType seType) { GameUtility::RequestSE(seType); }

// ---- scene-file fields ---------------------------------------------------------------------------

namespace {

// "Skill3_Flame" -> 2 and "Item007_Katana_Kurogane" -> 7: the number after the prefix, so the
// templates can name values the way the enums spell them; a plain number is taken as it is.
// Beyond the numbers the tables can hold a value names nothing, and adding the offset or a
// table's +1 to it could overflow.
constexpr long long kMaxNumber = 9999;

bool NumberAfterPrefix(const nlohmann::json& value, const std::string& prefix, int offset, int& out) {
  long long number = 0;
  if (value.is_number_integer()) {
    number = value.get<long long>();
    // The offset belongs to the numbering in names. With prefix Skill and offset -1, the text
    // Skill3 gives 2, while a plain 3 stays 3.
    offset = 0;
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.rfind(prefix, 0) != 0) return false;
    const char* digits = text.c_str() + prefix.size();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    number = std::strtoll(digits, &end, 10);
    // At least one digit is needed, followed by the end or an underscore: Skill3 and Skill3_Flame
    // pass, Skill and Skill3x do not.
    if (end == digits || errno == ERANGE || (*end != '\0' && *end != '_')) return false;
  } else {
    return false;
  }
  // The lower limit applies after the offset, so Skill0 with offset -1 is refused. The upper one
  // applies to the number as written.
  if (number + offset < 0 || number > kMaxNumber) return false;
  out = static_cast<int>(number) + offset;
  return true;
}

template <class E>
void ReadEnumList(SceneFields& f, const char* key, std::vector<E>& out, const std::string& prefix, int offset) {
  f.Mark(key);
  // A missing key leaves the list as it was; a list that is present, even an empty one, replaces
  // it.
  if (!f.reader().Has(key)) return;
  const nlohmann::json& list = f.reader().node()[key];
  if (!list.is_array()) {
    f.reader().Fail(key, "expected a list");
    return;
  }
  out.clear();
  for (const auto& entry : list) {
    int value = 0;
    if (!NumberAfterPrefix(entry, prefix, offset, value)) {
      f.reader().Fail(key, "unknown value " + JsonReader::Quote(entry));
      // Stops at the first bad entry; the ones before it stay in the list.
      return;
    }
    out.push_back(static_cast<E>(value));
  }
}

}  // namespace

void ReadSceneValue(SceneFields& fields, const char* key, GameUtility::EnemySkillType& skill) {
  fields.Mark(key);
  if (!fields.reader().Has(key)) return;
  int value = 0;
  if (!NumberAfterPrefix(fields.reader().node()[key], "Skill", -1, value)) {
    fields.reader().Fail(key, "unknown value " + JsonReader::Quote(fields.reader().node()[key]));
    // On a bad value the skill keeps what it had before.
    return;
  }
  skill = static_cast<GameUtility::EnemySkillType>(value);
}

void ReadSceneValue(SceneFields& fields, const char* key, std::vector<GameUtility::EnemySkillType>& skills) {
  ReadEnumList(fields, key, skills, "Skill", -1);
}

void ReadSceneValue(SceneFields& fields, const char* key, std::vector<GameUtility::ItemIdName>& items) {
  // Item names carry the id itself, so there is no offset: Item007 gives 7.
  ReadEnumList(fields, key, items, "Item", 0);
}

void Enemy::Register() {
  ComponentRegistry::Register<Enemy>("Enemy");
  // EnemyDropData is registered here too, since Enemy::Awake looks for it on the same object.
  ComponentRegistry::Register<EnemyDropData>("EnemyDropData");
}

}  // namespace yorunagi
