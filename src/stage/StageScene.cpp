/*
 * Runs one wave of a stage per scene load, from the opening curtain to the change to the next
 * load. Awake settles mode, level and wave and builds the layout; Start computes the player's
 * values and schedules the banner, battle or event through timers. The battle and the event report
 * back through BattleEnd and EventEnd, which store HP, SP and the next wave in GamePlayManager.
 * That object outlives the scene and is how one load hands over to the next, while SaveData holds
 * the lasting values. StageRun::Current is asked wherever a sandbox fight differs from a stored
 * run.
 */
#include "stage/StageScene.hpp"

#include <algorithm>
#include <iostream>

#include "battle/BattlePartController.hpp"
#include "battle/EnemyBase.hpp"
#include "battle/InfoWindows.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "rules/CharacterStatistics.hpp"
#include "services/AudioManager.hpp"
#include "services/FadeManager.hpp"
#include "services/ServiceHost.hpp"
#include "stage/EventPartController.hpp"
#include "stage/StageLayouts.hpp"
#include "stage/StageSandbox.hpp"
#include "stage/StageScenery.hpp"

namespace yorunagi {

using namespace platform;

namespace {

// Bar fill from 0 to 1: 30 of 120 gives 0.25, 150 of 120 is held at 1, and a maximum of 0 gives 0
// instead of a division by zero.
float Fraction(int value, int max) { return value <= 0 || max <= 0 ? 0.0f : std::min(1.0f, float(value) / float(max)); }

// A stored character number outside 1..3 plays the first character.
int ValidCharacter(int characterNo) { return characterNo >= 1 && characterNo <= 3 ? characterNo : 1; }

// The stage table row of stage `stageNo` of a mode on a game level.
int StageIdOf(GamePlayManager::StageMode mode, int stageNo, GamePlayManager::GameLv lv) {
  using StageMode = GamePlayManager::StageMode;
  // Stage mode, or a number outside the enum, leaves the switch and takes the world stage lookup
  // after it.
  switch (mode) {
    case StageMode::Random: return GameUtility::GetRandomStageIdByGameLv(stageNo, lv);
    case StageMode::Disaster: return GameUtility::GetDisasterStageIdByGameLv(stageNo, lv);
    case StageMode::Online: return GameUtility::GetOnlineStageIdByGameLv(stageNo, lv);
    case StageMode::Stage: break;
  }
  return GameUtility::GetStageIdByGameLv(stageNo, lv);
}

}  // namespace

// Dereferences the instance without a check, which is why Awake brings up the services before its
// first use.
GamePlayManager& StageScene::Play() const { return *GamePlayManager::Instance(); }

void StageScene::ApplyDefaults() {
  const DataTables& tables = DataTables::Shared();
  // Tables set beforehand are kept; only null ones are filled from the shared set.
  if (stageMasterData == nullptr) stageMasterData = &tables.stageData;
  if (lvMasterData == nullptr) lvMasterData = &tables.lvData;
  if (itemMasterData == nullptr) itemMasterData = &tables.itemData;
  if (skillTreeItemMasterData == nullptr) skillTreeItemMasterData = &tables.skillTreeItemData;
}

// ---- scene start -----------------------------------------------------------------------

void StageScene::Awake() {
  // A stage opened straight from the command line or a test has no earlier scene to bring them.
  if (GamePlayManager::Instance() == nullptr) ServiceHost::EnsureServices();
  // Has to come before ApplyStartRequest, which looks up a row in stageMasterData.
  ApplyDefaults();
  std::string error;
  battlePartController = BattlePartController::CreateInScene(nullptr, error);
  if (battlePartController == nullptr) std::cerr << "StageScene: " << error << "\n";

  const StageRun& run = StageRun::Current();
  // The run sets its starting point first; a start request, applied a few lines down, then
  // overrides it.
  run.StartLoad(Play());
  gameLv = static_cast<GameLv>(SaveData::Get(SaveKeys::GameLv));
  // Needs the stored gameLv read just above to find the row of a stage that is not online.
  ApplyStartRequest();
  if (Play().stageMode == StageMode::Online) gameLv = static_cast<GameLv>(Play().onlineGameLv);
  // The run has the last word over the stored and the online level; a number that is neither
  // Normal nor Hard then falls back to Normal.
  gameLv = run.GameLevel(gameLv);
  if (gameLv != GameLv::Normal && gameLv != GameLv::Hard) gameLv = GameLv::Normal;
  LoadEventFigures();
  // Comes last because the layout's path is built from the game level, mode, stage number and
  // stage type settled above.
  LoadStage();
}

void StageScene::ApplyStartRequest() {
  auto& request = StageStartRequest::Current();
  if (!request) return;
  GamePlayManager& play = Play();
  // The reset goes first so that the requested values written below survive it.
  play.ResetStageUseData();
  play.stageMode = static_cast<StageMode>(request->mode);
  play.selectStageNo = request->stageNo;
  play.waveNum = std::max(request->waveNum, 1);
  // A level of 0 keeps the run's own level, since LoadSceneUseData applies startLevel_ only above
  // 0.
  startLevel_ = request->level;
  isFreshStart_ = true;
  if (play.stageMode == StageMode::Online) {
    // Online stages are played at their fixed level; without one there is no level row at all.
    play.onlineChallengeLv = std::max(request->level, 1);
    play.onlineGameLv = request->onlineGameLv;
  }
  // Awake replaces gameLv with the online level only after this method, so the online case has to
  // read it from play here.
  const GameLv lv = play.stageMode == StageMode::Online ? static_cast<GameLv>(play.onlineGameLv) : gameLv;
  const auto* row = stageMasterData->FindStage(StageIdOf(play.stageMode, play.selectStageNo, lv));
  // A requested event wins over the end point check. With a row of 5 waves, wave 5 alone becomes
  // the end point, but wave 5 with an event type is played as that event.
  if (request->eventType >= 0) {
    play.stageType = StageType::Event;
    play.stageEventType = static_cast<StageEventType>(request->eventType);
  } else if (row != nullptr && play.waveNum >= row->Wave) {
    play.stageType = StageType::EndPoint;
  }
  // Used up by this load; otherwise each later load of the scene would jump back to the requested
  // wave.
  request.reset();
}

void StageScene::LoadEventFigures() {
  // Grown but never shrunk, so figures beyond the listed paths keep their place.
  if (eventObjectTemplates.size() < eventObjectTemplatePaths.size())
    eventObjectTemplates.resize(eventObjectTemplatePaths.size(), nullptr);
  for (std::size_t i = 0; i < eventObjectTemplatePaths.size(); ++i) {
    std::string error;
    auto figure = SceneFile::LoadTemplate(eventObjectTemplatePaths[i], error);
    // Without its file the scene's own figure stays.
    if (figure == nullptr) continue;
    // The template list holds a plain pointer, and loadedFigures_ keeps the figure alive for as
    // long as this scene component exists.
    eventObjectTemplates[i] = figure.get();
    loadedFigures_.push_back(std::move(figure));
  }
}

void StageScene::LoadStage() {
  GamePlayManager& play = Play();
  // A wave made by the run replaces the layout file altogether, so isBossLogo and eventChoice are
  // not filled from a layout.
  if (GameObject* ownWave = StageRun::Current().BuildWave(*stageObjectsParent)) {
    if (ownWave->FindChild("Scenery") != nullptr) PlaceScenery(*ownWave);
    return;
  }
  // The suffix follows the stage type, so stage 3 at its end point loads a path ending in
  // "3_EndPoint".
  std::string suffix = "_Battle";
  if (play.stageType == StageType::EndPoint) suffix = "_EndPoint";
  if (play.stageType == StageType::Event) suffix = "_Event";
  LoadLayoutTemplate("StageData/" + GameUtility::GetStageLvName(gameLv) +
                     GameUtility::GetStageModeName(play.stageMode) + std::to_string(play.selectStageNo) + suffix);
}

void StageScene::LoadLayoutTemplate(const std::string& resourcePath) {
  GamePlayManager& play = Play();
  auto layoutTemplate = SceneFile::LoadTemplate(resourcePath, layoutError_);
  // The scene carries on without a layout: no enemies are created here and the default backdrop
  // stays.
  if (layoutTemplate == nullptr) {
    std::cerr << "StageScene: " << layoutError_ << "\n";
    return;
  }
  GameObject* layout = GameObject::Instantiate(*layoutTemplate, stageObjectsParent);
  PlaceScenery(*layout);
  switch (play.stageType) {
    case StageType::EndPoint:
      if (auto* endPoint = layout->GetComponentInChildren<StageEndPointDataController>(true)) {
        endPoint->CreateStageEndPointObjects();
        // Copied while still in Awake, because ScheduleWave reads it during Start to choose
        // between the banner and a direct start.
        isBossLogo = endPoint->isBossLogo;
      }
      break;
    case StageType::Battle:
      if (auto* battle = layout->GetComponentInChildren<StageBattleDataController>(true)) {
        // The enemy count was left in GamePlayManager by the previous load, from the chosen route
        // or from EventEnd.
        battle->CreateStageBattleObjects(play.nextEnemyNum);
        // The three routes after this wave are fixed here, before the fight. A layout without sets
        // leaves the default eventChoice: an HP event and two battles.
        if (!battle->rootChoiceEvents.empty()) {
          const int last = static_cast<int>(battle->rootChoiceEvents.size()) - 1;
          const RootChoiceEvent& set = battle->rootChoiceEvents[RandomSource::Shared().Range(0, last)];
          eventChoice = {set.GetChoice1(), set.GetChoice2(), set.GetChoice3()};
        }
      }
      break;
    case StageType::Event:
      if (auto* event = layout->GetComponentInChildren<StageEventDataController>(true))
        event->CreateEventObject(play.stageEventType);
      break;
  }
}

void StageScene::PlaceScenery(GameObject& layout) {
  // The layout's own background goes behind the fight; without one the scene's default stays.
  auto* scenery = layout.GetComponentInChildren<StageScenery>(true);
  if (scenery == nullptr) {
    // A background of world pictures covers the default one: do not pay for drawing it.
    if (layout.FindChild("Scenery") != nullptr) sceneryParent->SetActive(false);
    return;
  }
  // The present children are hidden before the layout's scenery joins them, so that the loop does
  // not hide it too.
  for (const auto& child : sceneryParent->children()) child->SetActive(false);
  scenery->gameObject().SetParent(sceneryParent);
  if (auto* rect = scenery->rectTransform()) {
    // Anchors at opposite corners with zero size and offset stretch the scenery over its whole
    // parent.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
  }
  scenery->gameObject().SetActive(true);
}

void StageScene::Start() {
  // Goes first: the pet id, stage name, HP and SP used by the calls below are filled in here.
  LoadSceneUseData();
  LoadPetObject();
  StartFadeLeft();
  // On a first battle wave this banner also starts the fight, through HideStageLogo.
  if (Play().waveNum == 1) ShowStageLogo();
  UpdatePlayerLv();
  UpdatePlayerHp();
  UpdatePlayerSp();
  UpdateBattleState();
}

void StageScene::LoadSceneUseData() {
  GamePlayManager& play = Play();
  const StageRun& run = StageRun::Current();
  itemOptionContainer = ItemOptionContainer{};
  // Cleared before LoadBattleStatus sets it again from the calculated statistics; LoadPetObject
  // reads it afterwards.
  loadPetId = 0;
  soulPoint = SaveData::Get(SaveKeys::SoulPoint);
  disasterCount = SaveData::Get(SaveKeys::DisasterCount);
  useCharacterNo = ValidCharacter(run.CharacterNo());
  statistics = SaveData::Get(SaveKeys::Statistics());
  battleStatus.playerLv = run.Level();
  // The requested level replaces the run's; in an online stage the challenge level assigned
  // further down replaces both.
  if (startLevel_ > 0) battleStatus.playerLv = startLevel_;
  battleStatus.playerExp = SaveData::Get(SaveKeys::CharacterExp);
  inventoryList = SaveData::Get(SaveKeys::Inventory());
  hasInventory = true;
  // Characters count from 1 and images from 0, so character 3 needs at least three images; with
  // fewer, the icon stays as it is.
  if (static_cast<std::size_t>(useCharacterNo) <= statusIconImages.size())
    statusIcon->SetSprite(statusIconImages[useCharacterNo - 1]);
  soulInfoWindow->InitPosition();

  stageId = StageIdOf(play.stageMode, play.selectStageNo, gameLv);
  if (play.stageMode == StageMode::Online) battleStatus.playerLv = play.onlineChallengeLv;
  const Entity_StageData::Param* row = run.StageRow(*stageMasterData, stageId);
  // A row without waves still has the wave being played.
  waveMax = row != nullptr ? std::max(row->Wave, 1) : 1;
  // Without a row there is no table name to pass on, as in a sandbox fight, which makes up its
  // own.
  if (row != nullptr) stageName = Play().GetLocalizeName(row->NameKey);
  stageName = run.StageName(useCharacterNo, stageName);
  waveText->text = std::to_string(play.waveNum) + " / " + std::to_string(waveMax);
  stageNameText->text = stageName;

  // Skill tree, item map, inventory and level must all be in place before LoadBattleStatus, which
  // calculates from them.
  skillTreeData = SaveData::Get(SaveKeys::SkillTreeOf(useCharacterNo));
  skillTreeItemMasterDataDic = skillTreeItemMasterData->MapById();
  LoadBattleStatus(true, useCharacterNo);
  // Follows LoadBattleStatus so that battleStatus already holds the player's values when the
  // battle is set up.
  if (battlePartController != nullptr) battlePartController->InitializeData(useCharacterNo);
  ScheduleWave();
}

void StageScene::ScheduleWave() {
  switch (Play().stageType) {
    case StageType::EndPoint:
      // With the banner the fight starts 3.3 s after scheduling: 1.0 s wait, 1.8 s banner and 0.5
      // s in HideBossLogo. Without it the wait is 1.5 s at normal speed.
      if (isBossLogo) Timers::Invoke(*this, "ShowBossLogo", 1.0f, [this] { ShowBossLogo(); });
      else Timers::Invoke(*this, "BattleStart", Waited(1.5f), [this] { BattleStart(); });
      break;
    case StageType::Battle:
      // The first wave starts when the stage banner has gone.
      if (Play().waveNum != 1) Timers::Invoke(*this, "BattleStart", Waited(1.5f), [this] { BattleStart(); });
      break;
    case StageType::Event:
      eventPartController->InitializeData();
      Timers::Invoke(*this, "EventStart", Waited(1.0f), [this] { EventStart(); });
      break;
  }
}

void StageScene::LoadPetObject() {
  // An id of 0 means no pet. An id whose template number is out of range or whose template is null
  // is skipped quietly.
  if (loadPetId == 0) return;
  const int templateNo = GameUtility::GetPetTemplateNo(loadPetId);
  if (templateNo < 0 || static_cast<std::size_t>(templateNo) >= petTemplates.size() ||
      petTemplates[templateNo] == nullptr)
    return;
  GameObject* pet = GameObject::Instantiate(*petTemplates[templateNo], petObjectParent);
  pet->SetActive(true);
}

void StageScene::StartFadeLeft() {
  // The left curtain slides away to reveal the scene, and EndFadeLeft then hides the panel that
  // holds it.
  fadePanel->SetActive(true);
  fadeLeft->SetActive(true);
  fadeRight->SetActive(false);
  Sequence sequence;
  sequence
      .Append(Tweens::MoveAnchoredX(*fadeLeft, kCurtainOpenX, Waited(kCurtainSeconds)).SetEase(Easing::Type::InOutQuad))
      .OnComplete([this] { EndFadeLeft(); });
  Tweens::Play(std::move(sequence), *this);
}

void StageScene::EndFadeLeft() { fadePanel->SetActive(false); }

void StageScene::ShowStageLogo() {
  stageLogoText->text = stageName;
  stageLogo->SetActive(true);
  GameUtility::RequestSE(GameUtility::SEType::EventCome);
  auto* group = stageLogo->GetComponent<CanvasGroup>();
  Sequence sequence;
  // Shown for 1.2 s, then faded for 0.6 s; these times ignore the battle speed, unlike those
  // passed through Waited.
  sequence.AppendInterval(1.2f);
  if (group != nullptr) {
    group->alpha = 1.0f;
    sequence.Append(Tweens::Fade(*group, 0.0f, 0.6f));
  } else {
    // Keeps the total at 1.8 s without a CanvasGroup, so HideStageLogo and the fight come at the
    // same moment.
    sequence.AppendInterval(0.6f);
  }
  sequence.OnComplete([this] { HideStageLogo(); });
  Tweens::Play(std::move(sequence), *this);
}

void StageScene::HideStageLogo() {
  stageLogo->SetActive(false);
  Timers::Invoke(*this, "BattleStart", 0.5f, [this] { BattleStart(); });
}

void StageScene::ShowBossLogo() {
  bossLogo->SetActive(true);
  GameUtility::RequestSE(GameUtility::SEType::Tap4);
  auto* group = bossLogo->GetComponent<CanvasGroup>();
  Sequence sequence;
  if (group != nullptr) group->alpha = 1.0f;
  // The banner lands with a small punch before it fades.
  sequence.Append(Tweens::Scale(*bossLogo, {1.15f, 1.15f, 1.0f}, 0.15f))
      .Append(Tweens::Scale(*bossLogo, {1.0f, 1.0f, 1.0f}, 0.15f))
      .AppendInterval(0.9f);
  if (group != nullptr) sequence.Append(Tweens::Fade(*group, 0.0f, 0.6f));
  else sequence.AppendInterval(0.6f);
  sequence.OnComplete([this] { HideBossLogo(); });
  Tweens::Play(std::move(sequence), *this);
}

void StageScene::HideBossLogo() {
  bossLogo->SetActive(false);
  Timers::Invoke(*this, "BattleStart", 0.5f, [this] { BattleStart(); });
}

void StageScene::BattleStart() {
  // More than one timer can lead here: a first wave that is also the end point has its own 1.5 s
  // wait and the one after the stage banner. The first to fire starts the fight and the rest do
  // nothing.
  if (isBattleStarted_) return;
  isBattleStarted_ = true;
  if (battlePartController != nullptr) battlePartController->BattleStartPhase();
}

void StageScene::EventStart() {
  eventPartController->ShowEventInfo(Play().stageEventType);
  // The event's information stays up for 1.5 s before its effect is applied, whatever the battle
  // speed.
  Timers::Invoke(*this, "EventDone", 1.5f, [this] { EventDone(); });
}

void StageScene::EventDone() { eventPartController->EventDone(Play().stageEventType); }

// Counts from the scene load, so the time passed to ReportWaveOver includes the curtain and
// banners.
void StageScene::Update(float deltaSeconds) { sceneSeconds_ += deltaSeconds; }

// ---- battle values and head-up display ----------------------------------------------------

void StageScene::LoadBattleStatus(bool isInitilize, int characterNo) {
  // Nothing can be calculated until LoadSceneUseData has read the inventory.
  if (!hasInventory) return;
  const CharacterStatistics stats =
      CharacterStatistics::Calculate(characterNo, battleStatus.playerLv, inventoryList, *itemMasterData, *lvMasterData,
                                     skillTreeData, skillTreeItemMasterDataDic);
  itemOptionContainer = stats.options;
  loadPetId = stats.petItemId;
  stats.ApplyTo(battleStatus);
  // A recalculation later in the wave stops here, so HP and SP are not refilled or set back to the
  // carried values.
  if (!isInitilize) return;
  // A run opened at a later wave from the command line starts with full HP and SP.
  const bool carried = Play().waveNum != 1 && !isFreshStart_;
  // Waves after the first go on with what BattleEnd or EventEnd stored: 60 HP left of 100 starts
  // the next wave at 60.
  battleStatus.playerHp = carried ? Play().continueHp : battleStatus.playerMaxHp;
  battleStatus.playerSp = carried ? Play().continueSp : battleStatus.playerMaxSp;
  // Starting from the opening HP keeps a wave begun below the maximum from being counted as damage
  // by the first UpdatePlayerHp.
  lastHp_ = battleStatus.playerHp;
}

void StageScene::UpdatePlayerLv() { lvValueText->text = std::to_string(battleStatus.playerLv); }

void StageScene::UpdatePlayerHp() {
  hpValueText->text = std::to_string(battleStatus.playerHp) + " / " + std::to_string(battleStatus.playerMaxHp);
  hpBar->fillAmount = Fraction(battleStatus.playerHp, battleStatus.playerMaxHp);
  // Only drops between two calls are added, and healing just moves the mark: 100, 70, 90, 80 gives
  // 30 + 10 = 40.
  if (battleStatus.playerHp < lastHp_) damageTaken_ += lastHp_ - battleStatus.playerHp;
  lastHp_ = battleStatus.playerHp;
}

void StageScene::UpdatePlayerSp() {
  spValueText->text = std::to_string(battleStatus.playerSp) + " / " + std::to_string(battleStatus.playerMaxSp);
  spBar->fillAmount = Fraction(battleStatus.playerSp, battleStatus.playerMaxSp);
}

void StageScene::UpdateBattleState() {
  const auto& states = battleStatus.battleStates;
  if (states.empty()) {
    battleStateParent->SetActive(false);
    return;
  }
  // All icons are made transparent first, then filled in order: two states on five icons leave
  // three unseen, and states beyond the last icon are not shown.
  for (Image* icon : battleStateIcons) icon->color = Color::White().WithAlpha(0.0f);
  for (std::size_t i = 0; i < states.size() && i < battleStateIcons.size(); ++i) {
    Image* icon = battleStateIcons[i];
    icon->SetSprite(GameUtility::GetStateIconName(states[i]));
    icon->color = Color::White();
  }
  battleStateParent->SetActive(true);
}

void StageScene::ShowSoulInfo(int getSoul) {
  // The purse is held to 0..999999, while the stage count gets the full amount: 999990 plus 20
  // shows 999999 and still adds 20 to the stage.
  soulPoint = std::clamp(soulPoint + getSoul, 0, 999999);
  SaveData::Set(SaveKeys::SoulPoint, soulPoint);
  Play().AddStageSoulCount(getSoul);
  soulInfoWindow->ShowSoulInfoWindow(soulPoint);
}

bool StageScene::CheckInventoryMax() { return hasInventory && static_cast<int>(inventoryList.size()) >= inventoryMax; }

void StageScene::UpdateDefeatEnemyStatistics() {
  statistics.totalDefeatEnemy = std::min(statistics.totalDefeatEnemy + 1, 999999);
  SaveData::Set(SaveKeys::Statistics(), statistics);
}

void StageScene::UpdateGetSoulStatistics(int soul) {
  // Adding 0LL makes the sum a long long, so it cannot overflow an int before it is clamped:
  // 9999000 plus 5000 becomes 9999999.
  statistics.totalGetSoul = static_cast<int>(std::clamp<long long>(0LL + statistics.totalGetSoul + soul, 0, 9999999));
  SaveData::Set(SaveKeys::Statistics(), statistics);
}

void StageScene::UpdateGetItemStatistics(int itemId) {
  statistics.totalGetItem = std::min(statistics.totalGetItem + 1, 999999);
  auto& types = statistics.totalGetItemTypes;
  // Each item id is listed once, however often it is picked up; the total above counts every
  // pickup.
  if (std::find(types.begin(), types.end(), itemId) == types.end()) types.push_back(itemId);
  SaveData::Set(SaveKeys::Statistics(), statistics);
}

// ---- wave end ------------------------------------------------------------------------------

void StageScene::BattleEnd() {
  // The first report of a wave decides it: a loss already reported is not overturned.
  if (isWaveOver_) return;
  isWaveOver_ = true;
  GamePlayManager& play = Play();
  // The next load reads these back in LoadBattleStatus, so they are stored before any change of
  // scene.
  play.continueHp = battleStatus.playerHp;
  play.continueSp = battleStatus.playerSp;
  ReportWaveOver(true);
  // With waveMax 5, waves 1 to 3 offer a route, wave 4 leads straight to the end point as wave 5,
  // and wave 5 shows the result.
  if (play.waveNum >= waveMax) {
    Timers::Invoke(*this, "ShowStageResultUI", 0.7f, [this] { ShowStageResultUI(); });
  } else if (play.waveNum < waveMax - 1) {
    LoadRootSelectData();
    rootSelectUI->SetActive(true);
  } else {
    // Type and number must be set before the curtain closes, since the next load's Awake chooses
    // its layout from them.
    play.stageType = StageType::EndPoint;
    play.waveNum += 1;
    SaveFile();
    Timers::Invoke(*this, "StartFadeRight", Waited(0.8f), [this] { StartFadeRight(); });
  }
}

void StageScene::EventEnd() {
  // Shares its flag with BattleEnd, so one load can move the wave number on only once by either
  // way.
  if (isWaveOver_) return;
  isWaveOver_ = true;
  GamePlayManager& play = Play();
  play.continueHp = battleStatus.playerHp;
  play.continueSp = battleStatus.playerSp;
  // With waveMax 5, an event on wave 3 is followed by a battle of two enemies on wave 4, and one
  // on wave 4 by the end point.
  if (play.waveNum < waveMax - 1) {
    play.stageType = StageType::Battle;
    play.nextEnemyNum = 2;
  } else {
    play.stageType = StageType::EndPoint;
  }
  play.waveNum += 1;
  SaveFile();
  Timers::Invoke(*this, "StartFadeRight", Waited(0.8f), [this] { StartFadeRight(); });
}

void StageScene::LoadRootSelectData() {
  // Only one route is revealed. The others show the unknown icon and no count or caption, although
  // eventChoice already holds what they lead to.
  visibleRoute = RandomSource::Shared().Range(0, 2);
  for (std::size_t i = 0; i < 3; ++i) {
    const bool shown = static_cast<int>(i) == visibleRoute;
    const int enemies = shown ? GameUtility::GetChoiceEnemyEventNum(eventChoice[i]) : 0;
    if (i < rootIcons.size())
      rootIcons[i]->SetSprite(shown ? GameUtility::GetChoiceIcon(eventChoice[i]) : "ChoiceIcons/choiceunknown");
    if (i < rootEnemyNumTexts.size()) {
      rootEnemyNumTexts[i]->text = "x " + std::to_string(enemies);
      rootEnemyNumTexts[i]->gameObject().SetActive(enemies > 0);
    }
    // The icon alone leaves a new player guessing (a drop for SP, a heart for HP): the shown route says it too.
    const std::string captionKey = shown && enemies == 0 ? GameUtility::GetChoiceCaptionKey(eventChoice[i]) : "";
    if (i < rootCaptionTexts.size()) {
      rootCaptionTexts[i]->text = captionKey.empty() ? "" : GamePlayManager::LocalizeText(captionKey);
      rootCaptionTexts[i]->gameObject().SetActive(!captionKey.empty());
    }
  }
}

void StageScene::OnRootSelectButton(int buttonNo) {
  // A second press during the wait would raise waveNum again and skip a wave, so the first choice
  // locks the rest out.
  if (isChoice || isLeaving || buttonNo < 0 || buttonNo > 2) return;
  isChoice = true;
  GameUtility::RequestSE(GameUtility::SEType::Tap3);
  if (static_cast<std::size_t>(buttonNo) < rootSelectButtonRects.size()) {
    RectTransform* cursor = rootSelectCursorRect->rectTransform();
    RectTransform* button = rootSelectButtonRects[buttonNo]->rectTransform();
    if (cursor != nullptr && button != nullptr) cursor->anchoredPosition.x = button->anchoredPosition.x;
    rootSelectCursorRect->SetActive(true);
  }
  GamePlayManager& play = Play();
  // A hidden route leads to what was drawn when the layout loaded; nothing is drawn again on the
  // press.
  const StageEventType choice = eventChoice[buttonNo];
  play.stageType = GameUtility::GetStageType(choice);
  play.stageEventType = choice;
  play.nextEnemyNum = GameUtility::GetChoiceEnemyEventNum(choice);
  play.waveNum += 1;
  SaveFile();
  Timers::Invoke(*this, "StartFadeRight", Waited(0.8f), [this] { StartFadeRight(); });
}

void StageScene::StartFadeRight() {
  fadePanel->SetActive(true);
  fadeRight->SetActive(true);
  Sequence sequence;
  sequence
      .Append(
          Tweens::MoveAnchoredX(*fadeRight, kCurtainCloseX, Waited(kCurtainSeconds)).SetEase(Easing::Type::InOutQuad))
      .OnComplete([this] { EndFadeRight(); });
  Tweens::Play(std::move(sequence), *this);
}

// Loads this same scene again, which plays the wave now set in GamePlayManager.
void StageScene::EndFadeRight() { LeaveTo("StageScene", Waited(0.5f)); }

float StageScene::Waited(float seconds) const {
  const float factor = battlePartController != nullptr ? battlePartController->SpeedFactor() : 1.0f;
  // A wait of 0.8 s takes 0.4 s at factor 2. A factor of 0 or less leaves the time unchanged and
  // avoids the division.
  return factor > 0.0f ? seconds / factor : seconds;
}

void StageScene::SaveFile() {
  // Values already passed to SaveData::Set stay in memory for a sandbox run; only this call to
  // Save is held back.
  if (StageRun::Current().KeepsProgress()) SaveData::Save();
}

void StageScene::LeaveTo(const std::string& scene, float interval) {
  if (isLeaving) return;
  // Set before the load is requested, so a timer or button arriving during the fade cannot ask for
  // another scene.
  isLeaving = true;
  if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(scene, interval);
  else SceneManager::Instance().LoadScene(scene);
}

void StageScene::ReportWaveOver(bool won) {
  static const std::vector<EnemyBase*> kNoEnemies;
  const auto& enemies = battlePartController != nullptr ? battlePartController->enemys : kNoEnemies;
  StageRun::Current().WaveOver(won, sceneSeconds_, damageTaken_, enemies);
}

// ---- scene file ----------------------------------------------------------------------------

void StageScene::Register() {
  using S = StageScene;
  ComponentRegistry::Register<S>("StageScene");
  // A route button passes its position in eventChoice, 0 to 2; the handler drops any other number.
  SCENE_HANDLER(S, OnRootSelectButton);
  SCENE_HANDLER(S, OnStageResultOkButton);
  SCENE_HANDLER(S, OnGameOverOkButton);
}

}  // namespace yorunagi
