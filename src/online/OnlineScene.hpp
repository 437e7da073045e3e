/*
 * Declares the online screen's component and the record kept for each news entry. Stages and news
 * are held in maps keyed by list position, and a tapped line passes its key back to open the
 * details. The widget pointers start as null and are bound by name through Register, which also
 * exposes the button handlers. Private methods carry the backend requests and their answers, while
 * the flags record which window is open and whether input is blocked.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/EditPanels.hpp"
#include "foundation/SaveRecords.hpp"
#include "online/OnlineStageInfo.hpp"
#include "online/OnlineTitleData.hpp"
#include "platform/scene/Component.hpp"
#include "platform/widgets/DoubleTapGuard.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"
#include "services/backend/Backend.hpp"
#include "services/backend/CallbackScope.hpp"

namespace yorunagi {

// One line of the news list: its title shown, title and body kept for the detail window.
struct NewsItem {
  // Refers to the list object without owning it; null when the template or the list parent is not
  // set.
  platform::GameObject* line = nullptr;
  std::string newsTitleText;
  std::string newsDetailText;
};

// "OnlineScene": the online stages the backend opens (featured picture, list, details),
// its news, logging in again when the login is no longer valid, and the edit area.
class OnlineScene : public platform::ComponentOf<OnlineScene> {
 public:
  using MenuType = EditMenu;

  // Passed with the clear count to OnlineTitleData::Listed, which selects the stages to show.
  int onlineVersion = 1;
  // A key into stageListInfos, not a stage number; 0 when no listed stage matches the featured
  // picture.
  int pickUpEventIndex = 0;
  // Item ids of the stage in the detail window; entry k belongs to picture slot k.
  std::vector<int> stageListDetailPickUpItemNos;
  // Keyed by position in the filtered list, from 0 upwards.
  std::map<int, OnlineStageInfo> stageListInfos;
  std::map<int, NewsItem> newsItems;
  // Supplies the id and password for ReLogin.
  OnlineUserData onlineUserData;
  GameStatistics statistics;
  MenuType menuType = MenuType::Character;
  // Shared by the stage details, the news panel and the edit area, so that one excludes the
  // others.
  bool isOpenWindow = false;
  // The news detail window, which lies over the news panel while isOpenWindow remains set.
  bool isOpenSubWindow = false;
  // Set when leaving begins and during a login retry; a failed retry clears it.
  bool isFade = false;
  // When this and isNewsLoaded are both false, opening the news panel sends a request.
  bool isNewsLoading = false;
  bool isNewsLoaded = false;
  bool isOpenReLoginWindow = false;

  platform::Image* pickUpEventImage = nullptr;
  platform::GameObject* pickUpUpdateError = nullptr;
  platform::GameObject* stageListItemTemplate = nullptr;
  platform::GameObject* stageListContentsParent = nullptr;
  platform::GameObject* stageListLoadingIcon = nullptr;
  platform::GameObject* stageListDetailPanel = nullptr;
  platform::ScrollView* stageListDetailScrollRect = nullptr;
  platform::Text* stageListDetailTitle = nullptr;
  platform::Text* stageListDetailBody = nullptr;
  platform::Text* stageListDetailStageLv = nullptr;
  platform::Text* stageListDetailChallengeLv = nullptr;
  platform::Text* stageListDetailPickUpItemName = nullptr;
  // The size sets how many featured items a stage can show; single entries may be null.
  std::vector<platform::Image*> stageListDetailPickUpItemImages;
  platform::GameObject* newsItemTemplate = nullptr;
  platform::GameObject* newsInfoPanel = nullptr;
  platform::GameObject* newsInfoDetailWindow = nullptr;
  platform::Text* newsDetailTitle = nullptr;
  platform::Text* newsDetailBody = nullptr;
  platform::GameObject* newsContentsParent = nullptr;
  platform::GameObject* newsLoadingIcon = nullptr;
  platform::GameObject* reLoginPanel = nullptr;
  platform::Text* reLoginMessase = nullptr;
  platform::GameObject* reLoginButton = nullptr;
  platform::GameObject* reLoginCloseButton = nullptr;
  platform::GameObject* reLoginLoadingIcon = nullptr;
  platform::GameObject* editUI = nullptr;
  platform::GameObject* characterUI = nullptr;
  platform::GameObject* itemEditUI = nullptr;
  platform::GameObject* skillEditUI = nullptr;
  EditParent* editParent = nullptr;
  CharacterEditController* characterEditController = nullptr;
  ItemEditController* itemEditController = nullptr;
  SkillEditController* skillEditController = nullptr;
  platform::Button* characterEditButton = nullptr;
  platform::Button* itemEditButton = nullptr;
  platform::Button* skillEditButton = nullptr;

  void Start() override;

  void OnEditButton();
  void OnCloseEditUI();
  void OnShowCharacter();
  void OnShowItemEdit();
  void OnShowSkillEdit();
  void OnNewsButton();
  void OnNewsCloseButton();
  void OnNewsDetailCloseButton();
  void OnMapBackButton();
  void OnPickUpEventImageButton();
  void OnStageListDetailDoneButton();
  void OnStageListDetailCancelButton();
  void OnStageListDetailPickUpItem(int no);
  void OnReLoginButton();
  void OnReLoginCloseButton();
  void ShowStageListDetailWindow(int stageListIndex);
  void ShowNewsDetailWindow(int newsIndex);

  // What the last title data left out (shown to developers on the console).
  const OnlineTitleData::Notices& Notices() const { return notices; }
  // A stage chosen in the detail window, ready for Done.
  bool HasChosenStage() const { return hasChosenStage; }

  static void Register();

 private:
  void LoadStageList();
  void OnTitleData(const Backend::TitleData& data);
  void ShowPickUpImage(const Backend::TitleData& data);
  void AddStageLine(int index, const OnlineStageInfo& stage);
  void LoadNews();
  void OnNews(const std::vector<TitleNewsEntry>& news);
  void OnBackendError(const BackendError& error);
  void OpenReLoginWindow();
  void ReLogin();
  void OnReLoginFailed();
  void HideDetailItems();
  void ShowMenu(MenuType type);
  EditPanels EditArea() const;
  void LeaveTo(const std::string& scene, float interval);
  // Leaves out isOpenWindow on purpose: the close and Done buttons test IsBusy and must work while
  // their window is open.
  bool IsBusy() const { return isFade || isOpenReLoginWindow || isLeaving; }

  OnlineTitleData::Notices notices;
  // True only while the detail window shows a stage that was found in stageListInfos.
  bool hasChosenStage = false;
  bool isLeaving = false;  // a scene change has begun: late answers are ignored
  // Close handlers report to it with NoteWindowClosed, and handlers that open something ask
  // IsSecondTap last.
  platform::DoubleTapGuard doubleTap;
  // Wraps every backend callback of this class, since they all capture this. Being declared last,
  // it is destroyed before the other members.
  CallbackScope callbacks;
};

}  // namespace yorunagi
