#pragma once

#include <vector>

#include "edit/EditAreaHost.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveRecords.hpp"
#include "home/WorldMap.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/InputGate.hpp"
#include "platform/widgets/Text.hpp"
#include "services/backend/CallbackScope.hpp"
#include "stage/StageLayouts.hpp"

namespace yorunagi {

// The hub of a run: the world map in five pages with the stage points open on the run's
// level, the days left until the next Disaster, the Disaster and random-stage event window,
// the first-visit tutorial, and the hosts of the edit area, the options and online mode.
class HomeScene : public platform::ComponentOf<HomeScene, EditAreaHost> {
 public:
  using GameLv = GamePlayManager::GameLv;
  enum class EventType : int { DesasterEvent = 1, RandomEvent = 2 };

  WorldStageData worldStageData;
  SCENE_VALUE(int, worldMapMaxNo, 5);
  int worldMapSelectNo = 3;
  int tutorialMinNo = 1;
  int tutorialEndNo = 4;
  int tutorialNo = 1;
  bool isEndTutorial = false;
  OnlineUserData onlineUserData;
  int registerCount = 0;  // failed registration attempts of the current press
  int selectStageNo = 0;
  GameLv gameLv = GameLv::Normal;
  int disasterCount = 0;
  int daysLeft = 3;
  int randomEvent = 0;
  bool isOpenEventWindow = false;  // the Disaster or a random stage waits; other windows may lie over it

  SCENE_REF(RandomStageData, randomStageData);  // the random stages on offer and their chance
  SCENE_OBJECT(gameLvInfo);
  SCENE_REF(platform::Text, daysLeftTitle);
  SCENE_REF(platform::Text, daysLeftText);
  SCENE_OBJECTS(worldMapPoints);
  SCENE_OBJECT(worldPoint);
  SCENE_REFS(WorldStageInfo, worldStagePoints);
  SCENE_OBJECT(selectLeftButton);
  SCENE_OBJECT(selectRighButton);
  SCENE_OPTIONAL_REF(platform::Text, mapPageText);  // "3 / 5"
  SCENE_OPTIONAL_REF(platform::Text, tutorialNextLabel);
  SCENE_OBJECT(stageInfoPanel);
  SCENE_REF(platform::Text, stageInfoLv);
  SCENE_REF(platform::Text, stageInfoTitle);
  SCENE_REF(platform::Text, stageInfoWave);
  SCENE_OBJECT(eventWindow);
  SCENE_OBJECT(eventType1);
  SCENE_REF(platform::Text, eventType1Title);
  SCENE_OBJECT(eventType2);
  SCENE_REF(platform::Text, eventType2StageLv);
  SCENE_REF(platform::Text, eventType2StageTitle);
  SCENE_REF(platform::Text, eventType2StageWave);
  SCENE_OBJECT(tutorialUI);
  SCENE_OBJECT(tutorial1);
  SCENE_OBJECT(tutorial2);
  SCENE_OBJECT(tutorial3);
  SCENE_OBJECT(tutorialBackButton);
  SCENE_OBJECT(optionUI);
  SCENE_OBJECT(onlineMessagePanel);
  SCENE_REF(platform::Text, onlineMessage);
  SCENE_OBJECT(onlineCloseButton);
  SCENE_OPTIONAL_OBJECT(onlineLoadingIcon);  // turns while the backend is asked

  void Start() override;

  void OnEditButton();
  void OnCloseEditUI();
  void OnOptionButton();
  void OnCloseOption();
  void OnMapSelectLeftButton();
  void OnMapSelectRightButton();
  void OnWorldStageButton(int stageNo);
  void OnStageInfoDoneButton();
  void OnStageInfoCloseButton();
  void OnEventDoneButton(int type);
  void OnEventCancelButton();
  void OnTutorialNextButton();
  void OnTutorialBackButton();
  void OnOnlineButton();
  void OnOnlineCloseButton();

  // The options panel starts a scene change of its own: the home scene takes no more input.
  void BeginLeaving() { input.BeginSceneChange(); }
  // Which taps the scene takes now (a scene change begun, a window open).
  const platform::InputGate& Input() const { return input; }
  // A window of the options panel closed by a tap: the rest of a double tap closes no more.
  void NoteWindowClosed() { input.NoteOtherWindowClosed(); }

  void CheckEvent();
  void ShowEventWindow(EventType type);

  static void Register();

 private:
  void LoadRunValues();
  void PlaceMap();
  void ShowMapPage();
  void OpenOnAPageWithStages();
  void CheckStagePoints();
  void CheckTutorial();
  void ShowTutorialPage(int pageNo);
  void InitializeEditPanels();
  void MovePointToPage();
  void StartStage();
  void TryRegisterOnline();
  void OnRegisterFailed(const std::string& report);
  void LoginOnline(bool fromMap);
  void ShowOnlinePanel(const std::string& messageKey, bool closable);
  void PopIn(platform::GameObject& window);
  platform::InputGate input;  // the open window, the scene change, the second tap of a double tap
  CallbackScope onlineCalls;  // backend answers after the scene has gone do nothing
};

}  // namespace yorunagi
