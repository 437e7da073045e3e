#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/EditAreaHost.hpp"
#include "foundation/SaveRecords.hpp"
#include "online/OnlineStageInfo.hpp"
#include "online/OnlineTitleData.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/InputGate.hpp"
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
class OnlineScene : public platform::ComponentOf<OnlineScene, EditAreaHost> {
 public:
  SCENE_VALUE(int, onlineVersion, 1);
  int pickUpEventIndex = 0;
  std::vector<int> stageListDetailPickUpItemNos;
  std::map<int, OnlineStageInfo> stageListInfos;
  std::map<int, NewsItem> newsItems;
  OnlineUserData onlineUserData;
  GameStatistics statistics;
  bool isOpenSubWindow = false;
  bool isFade = false;
  bool isNewsLoading = false;
  bool isNewsLoaded = false;
  bool isOpenReLoginWindow = false;

  SCENE_REF(platform::Image, pickUpEventImage);
  SCENE_OBJECT(pickUpUpdateError);
  SCENE_OBJECT(stageListItemTemplate);
  SCENE_OBJECT(stageListContentsParent);
  SCENE_OBJECT(stageListLoadingIcon);
  SCENE_OBJECT(stageListDetailPanel);
  SCENE_REF(platform::ScrollView, stageListDetailScrollRect);
  SCENE_REF(platform::Text, stageListDetailTitle);
  SCENE_REF(platform::Text, stageListDetailBody);
  SCENE_REF(platform::Text, stageListDetailStageLv);
  SCENE_REF(platform::Text, stageListDetailChallengeLv);
  SCENE_REF(platform::Text, stageListDetailPickUpItemName);
  SCENE_REFS(platform::Image, stageListDetailPickUpItemImages);
  SCENE_OBJECT(newsItemTemplate);
  SCENE_OBJECT(newsInfoPanel);
  SCENE_OBJECT(newsInfoDetailWindow);
  SCENE_REF(platform::Text, newsDetailTitle);
  SCENE_REF(platform::Text, newsDetailBody);
  SCENE_OBJECT(newsContentsParent);
  SCENE_OBJECT(newsLoadingIcon);
  SCENE_OBJECT(reLoginPanel);
  SCENE_REF(platform::Text, reLoginMessase);
  SCENE_OBJECT(reLoginButton);
  SCENE_OBJECT(reLoginCloseButton);
  SCENE_OBJECT(reLoginLoadingIcon);

  void Start() override;

  void OnEditButton();
  void OnCloseEditUI();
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
  void ShowPickUpItemName(int no);
  void LeaveTo(const std::string& scene, float interval);
  bool IsBusy() const { return isFade || isOpenReLoginWindow || input.IsChangingScene(); }

  OnlineTitleData::Notices notices;
  bool hasChosenStage = false;
  platform::InputGate input;  // the open window, the scene change, the second tap of a double tap
  // Wraps every backend callback of this class, since they all capture this. Being declared last,
  // it is destroyed before the other members.
  CallbackScope callbacks;
};

}  // namespace yorunagi
