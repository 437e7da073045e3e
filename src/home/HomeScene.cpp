/*
 * Runs the map screen between stages. Start loads the run's values, lets the map points open,
 * settles the page and then looks for a due event and the tutorial. Entering a map stage or a
 * random event costs a day; the run is saved, GamePlayManager holds the stage mode and number, and
 * StartStage loads the Stage scene. Taps are filtered through input, which tracks windows and
 * scene changes, while the event window has its own flag, isOpenEventWindow. The online button
 * registers an account when none is stored and then logs in.
 */
#include "home/HomeScene.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/DataTables.hpp"
#include "foundation/SaveData.hpp"
#include "home/SceneFlow.hpp"
#include "home/WorldMap.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "services/AudioManager.hpp"
#include "services/backend/OnlineBackend.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;
using BGM = GameUtility::BGMType;
using StageMode = GamePlayManager::StageMode;

// The level, name and waves of a stage row; a missing row leaves the texts as they were.
void FillStageTexts(int stageId, Text* lv, Text* title, Text* wave) {
  const auto* row = DataTables::Shared().stageData.FindStage(stageId);
  if (row == nullptr) return;
  SetText(lv, "Lv." + std::to_string(row->Lv));
  SetText(title, GamePlayManager::LocalizeName(row->NameKey));
  SetText(wave, GamePlayManager::LocalizeFormat("Word_StageWave", std::to_string(row->Wave)));
}

}  // namespace

void HomeScene::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopSE();
  menuType = MenuType::Character;
  // The order matters: this fills the level and clear lists that CheckStagePoints passes on,
  // OpenOnAPageWithStages then reads which points are open, and PlaceMap needs the page that
  // results.
  LoadRunValues();
  CheckStagePoints();
  OpenOnAPageWithStages();
  PlaceMap();
  InitializeEditPanels();
  ShowMenu(MenuType::Character);
  SetActive(editUI, false);
  SetActive(optionUI, false);
  SetActive(stageInfoPanel, false);
  SetActive(eventWindow, false);
  SetActive(onlineMessagePanel, false);
  // Has to follow PlaceMap and the hiding above: it may open the event window again, and with no
  // day left it hides the arrows that PlaceMap has just set.
  CheckEvent();
  CheckTutorial();
}

void HomeScene::LoadRunValues() {
  const int storedLv = SaveData::Get(SaveKeys::GameLv);
  // Hard is stored as 1; any other value is taken as Normal.
  gameLv = storedLv == 1 ? GameLv::Hard : GameLv::Normal;
  worldMapSelectNo = SaveData::Get(SaveKeys::LastWorldMap);
  // A negative stored count is treated as 0, for the Disasters and for the days.
  disasterCount = std::max(SaveData::Get(SaveKeys::DisasterCount), 0);
  daysLeft = std::max(SaveData::Get(SaveKeys::DaysLeft), 0);
  randomEvent = SaveData::Get(SaveKeys::RandomEvent);
  SetActive(gameLvInfo, gameLv == GameLv::Hard);
  // The coming Disaster by the name the map and the stage give it.
  const auto* disaster = DataTables::Shared().stageData.FindStage(
      GameUtility::GetDisasterStageIdByGameLv(std::min(disasterCount + 1, GameUtility::MaxDisasterCount), gameLv));
  // With disasterCount 0 this is the first Disaster's name. The lookup is capped at the last
  // Disaster; without a row, the title is built from a general text and the number.
  SetText(daysLeftTitle, disaster != nullptr
                             ? GamePlayManager::LocalizeName(disaster->NameKey)
                             : GamePlayManager::LocalizeText("DaysLeftTitle") + std::to_string(disasterCount + 1));
  // No day and one day have texts of their own; from 2 on the number is put into a common text.
  SetText(daysLeftText, daysLeft == 0   ? GamePlayManager::LocalizeText("DaysLeftTextNone")
                        : daysLeft == 1 ? GamePlayManager::LocalizeText("DaysLeftTextOne")
                                        : GamePlayManager::LocalizeFormat("DaysLeftText", std::to_string(daysLeft)));
  worldStageData = SaveData::Get(SaveKeys::WorldStages());
  onlineUserData = SaveData::Get(SaveKeys::OnlineUser());
}

void HomeScene::PlaceMap() {
  // A stored page outside the map opens the middle one.
  if (worldMapSelectNo < 1 || worldMapSelectNo > worldMapMaxNo ||
      worldMapSelectNo > static_cast<int>(worldMapPoints.size()))
    worldMapSelectNo = std::clamp(SaveKeys::LastWorldMap.absent, 1, std::max(worldMapMaxNo, 1));
  // The fallback page is limited by worldMapMaxNo, not by the number of page points, so the index
  // is checked again. Without a point the camera and arrows stay as they are.
  if (worldMapSelectNo > static_cast<int>(worldMapPoints.size()) || worldMapPoints[worldMapSelectNo - 1] == nullptr)
    return;
  const Vector3 page = worldMapPoints[worldMapSelectNo - 1]->transform().position();
  // The camera takes x and y from the page and a fixed depth of -10. Camera and worldPoint are
  // both placed here, while MovePointToPage later moves worldPoint alone.
  if (Camera* camera = Camera::main()) camera->transform().SetPosition({page.x, page.y, -10.0f});
  if (worldPoint != nullptr) worldPoint->transform().SetPosition(page);
  ShowMapPage();
}

// The arrows go at the map's ends (nothing lies beyond) and the page count says where one is.
void HomeScene::ShowMapPage() {
  // On page 1 of 3 only the right arrow shows, on page 3 only the left one, and on page 2 both.
  SetActive(selectLeftButton, worldMapSelectNo > 1);
  SetActive(selectRighButton, worldMapSelectNo < worldMapMaxNo);
  SetText(mapPageText, std::to_string(worldMapSelectNo) + " / " + std::to_string(worldMapMaxNo));
}

// A remembered page with no open stage (the first Hard run: Hard opens its own points) would
// greet the player with an empty map: open on the page of the lowest open stage instead.
void HomeScene::OpenOnAPageWithStages() {
  // Finds the page nearest to a stage point by x alone, counted from 1. With pages at x 0, 10 and
  // 20, a point at 13 is 13, 3 and 7 away and belongs to page 2. On a tie the lower page wins; 0
  // means there are no page points.
  auto pageOf = [&](const WorldStageInfo& point) {
    int best = 0;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < worldMapPoints.size(); ++i) {
      if (worldMapPoints[i] == nullptr) continue;
      const float distance = std::abs(worldMapPoints[i]->transform().position().x - point.worldPosition.x);
      if (best == 0 || distance < bestDistance) {
        best = static_cast<int>(i) + 1;
        bestDistance = distance;
      }
    }
    return best;
  };
  const WorldStageInfo* lowest = nullptr;
  for (const WorldStageInfo* point : worldStagePoints) {
    if (point == nullptr || !point->isShow) continue;
    // One open stage on the remembered page is enough to keep that page.
    if (pageOf(*point) == worldMapSelectNo) return;
    if (lowest == nullptr || point->stageNo < lowest->stageNo) lowest = point;
  }
  // With no open stage the remembered page stands. Should pageOf give 0, PlaceMap replaces it with
  // its fallback.
  if (lowest != nullptr) worldMapSelectNo = pageOf(*lowest);
}

void HomeScene::CheckStagePoints() {
  for (WorldStageInfo* point : worldStagePoints) {
    if (point == nullptr) continue;
    // Only the list of the current level is passed, so stages cleared on Normal are not counted
    // towards the Hard points, nor the other way round.
    if (gameLv == GameLv::Normal) {
      point->CheckOpenStageByNormal(worldStageData.clearNormalStageList);
      point->CheckClearStage(worldStageData.clearNormalStageList);
    } else {
      point->CheckOpenStageByHard(worldStageData.clearHardStageList);
      point->CheckClearStage(worldStageData.clearHardStageList);
    }
  }
}

// --- events ---------------------------------------------------------------------------------

void HomeScene::CheckEvent() {
  // With no day left the Disaster comes before any random event, and randomEvent is left as it is.
  // The arrows go because paging is refused while the event window is open.
  if (daysLeft == 0) {
    GameUtility::RequestBGM(BGM::DisasterHome);
    SetActive(selectLeftButton, false);
    SetActive(selectRighButton, false);
    ShowEventWindow(EventType::DesasterEvent);
    return;
  }
  GameUtility::RequestBGM(BGM::Home);
  // randomEvent holds three states: above 0 the number of the random stage on offer, below 0 a
  // draw that brought none, and 0 a draw still to be made.
  if (randomEvent < 0) return;
  if (randomEvent > 0) {
    ShowEventWindow(EventType::RandomEvent);
    return;
  }
  // An event needs the trigger, a stage number above 0 and that stage being open at this level and
  // Disaster count; failing one of them ends the draw without an event.
  if (randomStageData != nullptr && randomStageData->checkTriggerEvent()) {
    const int stageNo = randomStageData->GetRandomStageNo(gameLv);
    if (stageNo > 0 && GameUtility::CheckOpenRandomStage(stageNo, gameLv, disasterCount)) {
      randomEvent = stageNo;
      // Saved before the window opens, so leaving and coming back offers the same stage instead of
      // drawing again.
      SaveData::Set(SaveKeys::RandomEvent, randomEvent);
      SceneFlow::Save();
      ShowEventWindow(EventType::RandomEvent);
      return;
    }
  }
  // A draw without an event is saved as well; otherwise each return to the map would give another
  // chance.
  randomEvent = -1;
  SaveData::Set(SaveKeys::RandomEvent, randomEvent);
  SceneFlow::Save();
}

void HomeScene::ShowEventWindow(EventType type) {
  if (isOpenEventWindow) return;
  isOpenEventWindow = true;
  GamePlayManager* manager = GamePlayManager::Instance();
  if (type == EventType::RandomEvent) {
    if (manager != nullptr) {
      manager->stageMode = StageMode::Random;
      // The manager gets the random stage's own number, while the texts below need the row id that
      // is worked out from that number and the level.
      manager->selectStageNo = randomEvent;
    }
    FillStageTexts(GameUtility::GetRandomStageIdByGameLv(randomEvent, gameLv), eventType2StageLv, eventType2StageTitle,
                   eventType2StageWave);
    SetActive(eventType1, false);
    SetActive(eventType2, true);
  } else {
    // The second title is used from the third Disaster on, when two are already behind.
    SetText(eventType1Title, GamePlayManager::LocalizeName(disasterCount >= 2 ? "HyakkiCome2" : "HyakkiCome1"));
    if (manager != nullptr) {
      manager->stageMode = StageMode::Disaster;
      // Disasters count from 1: with one behind, number 2 is next.
      manager->selectStageNo = disasterCount + 1;
    }
    SetActive(eventType2, false);
    SetActive(eventType1, true);
  }
  if (eventWindow != nullptr) PopIn(*eventWindow);
}

void HomeScene::PopIn(GameObject& window) {
  window.SetActive(true);
  // The window starts at double size because the tween is given just its end size; it shrinks to
  // normal in 0.3 seconds.
  window.transform().localScale = {2.0f, 2.0f, 1.0f};
  Sequence pop;
  pop.Append(Tweens::Scale(window, {1.0f, 1.0f, 1.0f}, 0.3f));
  Tweens::Play(std::move(pop), *this);
}

void HomeScene::OnEventDoneButton(int type) {
  // Another window in front (the options, say) keeps the event waiting.
  if (input.IsChangingScene() || input.IsWindowOpen() || !isOpenEventWindow) return;
  // Begun before anything is spent, so a second tap is stopped by the check above and cannot take
  // another day.
  input.BeginSceneChange();
  GameUtility::RequestSE(SE::Tap5);
  // A random event costs a day. The Disaster costs none, as it comes when no day is left.
  if (type == static_cast<int>(EventType::RandomEvent)) {
    daysLeft = std::max(daysLeft - 1, 0);
    SaveData::Set(SaveKeys::DaysLeft, daysLeft);
  }
  SceneFlow::Save();
  // Mode and number were set in ShowEventWindow. They still stand, as OnWorldStageButton is
  // refused while the event window is open.
  StartStage();
}

void HomeScene::OnEventCancelButton() {
  // The Disaster cannot be put off: with no day left it is the only way on.
  if (!isOpenEventWindow || input.IsChangingScene() || daysLeft == 0) return;
  // randomEvent keeps its value, so the same offer returns when the scene next starts with it
  // still stored.
  isOpenEventWindow = false;
  SetActive(eventWindow, false);
  // The event window was not opened through input.OpenWindow, so input is told of the closing here
  // instead of through CloseWindow.
  input.NoteOtherWindowClosed();
  GameUtility::RequestSE(SE::Cancel);
}

// --- world stages ---------------------------------------------------------------------------

void HomeScene::OnWorldStageButton(int stageNo) {
  // Both checks are needed, because the event window is tracked by its own flag and not through
  // input.OpenWindow.
  if (!input.AcceptsScreenTap() || isOpenEventWindow) return;
  input.OpenWindow();
  GameUtility::RequestSE(SE::Tap2);
  selectStageNo = stageNo;
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->selectStageNo = stageNo;
  // The map number is turned into a row id by level, so one point can show a different stage on
  // Normal and on Hard.
  FillStageTexts(GameUtility::GetStageIdByGameLv(stageNo, gameLv), stageInfoLv, stageInfoTitle, stageInfoWave);
  SetActive(stageInfoPanel, true);
}

// Backing out costs nothing: the day is taken and the run saved only in OnStageInfoDoneButton.
void HomeScene::OnStageInfoCloseButton() {
  if (!input.AcceptsWindowTap()) return;
  input.CloseWindow();
  SetActive(stageInfoPanel, false);
}

void HomeScene::OnStageInfoDoneButton() {
  if (input.IsChangingScene() || !stageInfoPanel->activeSelf()) return;
  input.BeginSceneChange();
  GameUtility::RequestSE(SE::Tap5);
  // Going from 1 to 0 days makes the next visit to the map open with the Disaster.
  daysLeft = std::max(daysLeft - 1, 0);
  SaveData::Set(SaveKeys::DaysLeft, daysLeft);
  // Remembers the page the player leaves from, so LoadRunValues can bring it back on return.
  SaveData::Set(SaveKeys::LastWorldMap, worldMapSelectNo);
  SceneFlow::Save();
  if (GamePlayManager* manager = GamePlayManager::Instance()) {
    manager->stageMode = StageMode::Stage;
    manager->selectStageNo = selectStageNo;
  }
  StartStage();
}

// Map stages and events both enter through here, so the data of the last stage is reset before the
// next one loads.
void HomeScene::StartStage() {
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->ResetStageUseData();
  SceneFlow::LoadScene(SceneNames::Stage, 0.5f);
}

// --- map pages ------------------------------------------------------------------------------

void HomeScene::OnMapSelectLeftButton() {
  if (isOpenEventWindow || input.IsChangingScene()) return;
  // The page stops at the first one; a tap there moves nothing but still plays its sound.
  worldMapSelectNo = std::max(worldMapSelectNo - 1, 1);
  MovePointToPage();
}

void HomeScene::OnMapSelectRightButton() {
  if (isOpenEventWindow || input.IsChangingScene()) return;
  worldMapSelectNo = std::min(worldMapSelectNo + 1, worldMapMaxNo);
  MovePointToPage();
}

void HomeScene::MovePointToPage() {
  // A page without a point leaves worldPoint where it is, though the arrows and page count below
  // still follow the new number.
  if (worldPoint != nullptr && worldMapSelectNo >= 1 && worldMapSelectNo <= static_cast<int>(worldMapPoints.size()) &&
      worldMapPoints[worldMapSelectNo - 1] != nullptr)
    worldPoint->transform().SetPosition(worldMapPoints[worldMapSelectNo - 1]->transform().position());
  ShowMapPage();
  GameUtility::RequestSE(SE::Tap1);
}

// --- edit area and options ------------------------------------------------------------------

void HomeScene::InitializeEditPanels() { EditArea().Initialize(); }

void HomeScene::OnEditButton() {
  if (!input.AcceptsScreenTap()) return;
  input.OpenWindowByTap();  // its Close lies where Gear was: a double tap would shut it at once
  SetActive(editUI, true);
  EditArea().Open(menuType);
  GameUtility::RequestSE(SE::Tap2);
}

void HomeScene::OnCloseEditUI() {
  if (!input.AcceptsWindowTap() || input.IsSecondTap()) return;
  input.CloseWindow();
  SetActive(editUI, false);
  EditArea().Close();
  GameUtility::RequestSE(SE::Cancel);
}

void HomeScene::OnOptionButton() {
  if (!input.AcceptsScreenTap()) return;
  input.OpenWindow();
  SetActive(optionUI, true);
  GameUtility::RequestSE(SE::Tap1);
}

void HomeScene::OnCloseOption() {
  if (!input.AcceptsWindowTap() || input.IsSecondTap()) return;
  input.CloseWindow();
  SetActive(optionUI, false);
}

// --- tutorial -------------------------------------------------------------------------------

void HomeScene::CheckTutorial() {
  // Set when the tutorial is finished, so a player who leaves halfway sees it again from page 1.
  if (SaveData::Get(SaveKeys::TutorialFlg) > 0) {
    SetActive(tutorialUI, false);
    return;
  }
  tutorialNo = 1;
  SetActive(tutorialBackButton, false);
  ShowTutorialPage(1);
  SetActive(tutorialUI, true);
}

void HomeScene::ShowTutorialPage(int pageNo) {
  // Numbers outside 1 to 3 change nothing. OnTutorialNextButton relies on this, as it still calls
  // here after closing the tutorial.
  if (pageNo < 1 || pageNo > 3) return;
  SetActive(tutorial1, pageNo == 1);
  SetActive(tutorial2, pageNo == 2);
  SetActive(tutorial3, pageNo == 3);
  SetText(tutorialNextLabel, GamePlayManager::LocalizeText(pageNo == 3 ? "Word_TutorialStart" : "Word_Next"));
}

void HomeScene::OnTutorialNextButton() {
  ++tutorialNo;
  // isEndTutorial lets the closing and the save happen once, even if further taps arrive.
  if (tutorialNo >= tutorialEndNo && !isEndTutorial) {
    isEndTutorial = true;
    SetActive(tutorialUI, false);
    SaveData::Set(SaveKeys::TutorialFlg, 1);
    SceneFlow::Save();
  }
  SetActive(tutorialBackButton, true);
  ShowTutorialPage(tutorialNo);
  GameUtility::RequestSE(SE::Tap1);
}

void HomeScene::OnTutorialBackButton() {
  --tutorialNo;
  // Going back stops at the first page, where the back button is hidden again; the next button
  // brings it back.
  if (tutorialNo <= tutorialMinNo) {
    tutorialNo = tutorialMinNo;
    SetActive(tutorialBackButton, false);
  }
  ShowTutorialPage(tutorialNo);
  GameUtility::RequestSE(SE::Tap1);
}

// --- online ---------------------------------------------------------------------------------

void HomeScene::OnOnlineButton() {
  if (!input.AcceptsScreenTap()) return;
  // No stored name means no account yet. This route opens a window and leaves the scene change to
  // LoginOnline, which begins it once the login succeeds.
  if (onlineUserData.userId.empty()) {
    input.OpenWindow();
    GameUtility::RequestSE(SE::Tap2);
    ShowOnlinePanel("Word_Online4", false);
    registerCount = 0;
    TryRegisterOnline();
    return;
  }
  // With an account, input is locked at once, so LoginOnline is told through its argument to
  // release it if the login fails.
  input.BeginSceneChange();
  GameUtility::RequestSE(SE::Tap2);
  ShowOnlinePanel("Word_Online6", false);
  LoginOnline(true);
}

void HomeScene::ShowOnlinePanel(const std::string& messageKey, bool closable) {
  SetText(onlineMessage, GamePlayManager::LocalizeText(messageKey));
  // The close button and the loading icon take turns: while a request is running the panel cannot
  // be closed, and once it has failed it can.
  SetActive(onlineCloseButton, closable);
  SetActive(onlineLoadingIcon, !closable);
  SetActive(onlineMessagePanel, true);
}

// A fresh name and password from the secure random source; stored only once the backend took them.
void HomeScene::TryRegisterOnline() {
  const std::string userId = GameUtility::GenRandomString(14) + "a1";
  const std::string password = GameUtility::GenRandomString(16);
  // Name and password are captured by value, since the answer may come after this function has
  // returned.
  OnlineBackend::Shared().RegisterUser(
      userId, password, onlineCalls.Wrap([this, userId, password] {
        onlineUserData.userId = userId;
        onlineUserData.password = password;
        SaveData::Set(SaveKeys::OnlineUser(), onlineUserData);
        // Saved before the login is tried: if that fails, the next tap logs in with this account
        // instead of registering another.
        SceneFlow::Save();
        LoginOnline(false);
      }),
      onlineCalls.Wrap([this](const BackendError& error) { OnRegisterFailed(error.message); }));
}

void HomeScene::OnRegisterFailed(const std::string& report) {
  ++registerCount;
  // A name already taken is tried again with a new pair after the first and second failure; the
  // third ends it, so there are at most three attempts. The case is recognised by the wording of
  // the message, so a change in that text would end the retries.
  if (report.find("User name already exists") != std::string::npos && registerCount <= 2) {
    TryRegisterOnline();
    return;
  }
  ShowOnlinePanel("Word_Online5", true);
}

void HomeScene::LoginOnline(bool fromMap) {
  OnlineBackend::Shared().Login(onlineUserData.userId, onlineUserData.password, onlineCalls.Wrap([this] {
    // The fade has begun: no more input, also after a registration.
    input.BeginSceneChange();
    if (GamePlayManager* play = GamePlayManager::Instance()) play->FlgSave();
    SceneFlow::LoadScene(SceneNames::Online, 0.7f);
  }),
                                onlineCalls.Wrap([this, fromMap](const BackendError&) {
                                  // The panel must count as an open window, or OnOnlineCloseButton
                                  // would refuse the tap that closes it.
                                  input.OpenWindow();
                                  ShowOnlinePanel("Word_Online3", true);
                                  // Only the route from the map began a scene change before the
                                  // login; after a registration there is none to take back.
                                  if (fromMap) input.CancelSceneChange();
                                }));
}

void HomeScene::OnOnlineCloseButton() {
  if (!input.AcceptsWindowTap()) return;
  input.CloseWindow();
  SetActive(onlineMessagePanel, false);
}

void HomeScene::Register() {
  const std::string type = "HomeScene";
  ComponentRegistry::Register<HomeScene>(type);
  SCENE_HANDLER(HomeScene, OnEditButton);
  SCENE_HANDLER(HomeScene, OnCloseEditUI);
  // The edit area's menu handlers are registered by EditAreaHost for this scene type instead of
  // being listed here.
  EditAreaHost::RegisterMenuHandlers<HomeScene>();
  SCENE_HANDLER(HomeScene, OnOptionButton);
  SCENE_HANDLER(HomeScene, OnCloseOption);
  SCENE_HANDLER(HomeScene, OnMapSelectLeftButton);
  SCENE_HANDLER(HomeScene, OnMapSelectRightButton);
  SCENE_HANDLER(HomeScene, OnWorldStageButton);
  SCENE_HANDLER(HomeScene, OnStageInfoDoneButton);
  SCENE_HANDLER(HomeScene, OnStageInfoCloseButton);
  SCENE_HANDLER(HomeScene, OnEventDoneButton);
  SCENE_HANDLER(HomeScene, OnEventCancelButton);
  SCENE_HANDLER(HomeScene, OnTutorialNextButton);
  SCENE_HANDLER(HomeScene, OnTutorialBackButton);
  SCENE_HANDLER(HomeScene, OnOnlineButton);
  SCENE_HANDLER(HomeScene, OnOnlineCloseButton);
}

}  // namespace yorunagi
