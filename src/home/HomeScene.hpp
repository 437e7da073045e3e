#pragma once

#include <vector>

#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

class WorldStageInfo;

// The hub of a run: the world map in five pages with the stage points open on the run's
// level, the days left until the next Disaster, the Disaster and random-stage event window,
// the first-visit tutorial, and the hosts of the edit area, the options and online mode.
class HomeScene : public platform::ComponentOf<HomeScene> {
 public:
  using GameLv = GamePlayManager::GameLv;
  enum class EventType : int { DesasterEvent = 1, RandomEvent = 2 };
  enum class MenuType : int { Character = 1, ItemEdit = 2, SkillEdit = 3 };

  WorldStageData worldStageData;
  int worldMapMaxNo = 5;
  int worldMapSelectNo = 3;
  int tutorialMinNo = 1;
  int tutorialEndNo = 4;
  int tutorialNo = 1;
  bool isEndTutorial = false;
  OnlineUserData onlineUserData;
  int selectStageNo = 0;
  GameLv gameLv = GameLv::Normal;
  int disasterCount = 0;
  int daysLeft = 3;
  int randomEvent = 0;
  MenuType menuType = MenuType::Character;
  bool isOpenWindow = false;
  bool isOpenEventWindow = false;
  bool isFade = false;

  // The random stages the home scene may offer (set up in the scene): chance in points out
  // of 100, and per level the stage numbers with their draw weights.
  int baseEventRate = 45;
  std::vector<int> randomEventTableByNormal;
  std::vector<int> randomEventWeightTableByNormal;
  std::vector<int> randomEventTableByHard;
  std::vector<int> randomEventWeightTableByHard;

  platform::GameObject* gameLvInfo = nullptr;
  platform::Text* daysLeftTitle = nullptr;
  platform::Text* daysLeftText = nullptr;
  std::vector<platform::GameObject*> worldMapPoints;
  platform::GameObject* worldPoint = nullptr;
  std::vector<WorldStageInfo*> worldStagePoints;
  platform::GameObject* selectLeftButton = nullptr;
  platform::GameObject* selectRighButton = nullptr;
  platform::GameObject* stageInfoPanel = nullptr;
  platform::Text* stageInfoLv = nullptr;
  platform::Text* stageInfoTitle = nullptr;
  platform::Text* stageInfoWave = nullptr;
  platform::GameObject* eventWindow = nullptr;
  platform::GameObject* eventType1 = nullptr;
  platform::Text* eventType1Title = nullptr;
  platform::GameObject* eventType2 = nullptr;
  platform::Text* eventType2StageLv = nullptr;
  platform::Text* eventType2StageTitle = nullptr;
  platform::Text* eventType2StageWave = nullptr;
  platform::GameObject* tutorialUI = nullptr;
  platform::GameObject* tutorial1 = nullptr;
  platform::GameObject* tutorial2 = nullptr;
  platform::GameObject* tutorial3 = nullptr;
  platform::GameObject* tutorialBackButton = nullptr;
  platform::GameObject* editUI = nullptr;
  platform::GameObject* characterUI = nullptr;
  platform::GameObject* itemEditUI = nullptr;
  platform::GameObject* skillEditUI = nullptr;
  platform::Button* characterEditButton = nullptr;
  platform::Button* itemEditButton = nullptr;
  platform::Button* skillEditButton = nullptr;
  platform::GameObject* optionUI = nullptr;
  platform::GameObject* onlineMessagePanel = nullptr;
  platform::Text* onlineMessage = nullptr;
  platform::GameObject* onlineCloseButton = nullptr;

  void Start() override;

  void OnEditButton();
  void OnCloseEditUI();
  void OnShowCharacter();
  void OnShowItemEdit();
  void OnShowSkillEdit();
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
  void BeginLeaving() { isFade = true; }

  void CheckEvent();
  void ShowEventWindow(EventType type);
  // 0 when no stage can be drawn for the level.
  int GetRandomStageNo(GameLv lv) const;

  static void Register();

 private:
  void LoadRunValues();
  void PlaceMap();
  void CheckStagePoints();
  void CheckTutorial();
  void ShowTutorialPage(int pageNo);
  void ShowMenu(MenuType type);
  void MovePointToPage();
  void StartStage();
  void PopIn(platform::GameObject& window);
};

}  // namespace yorunagi
