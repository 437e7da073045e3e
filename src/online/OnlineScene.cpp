/*
 * Runs the online screen: it lists stages from the backend's title data, shows and starts a chosen
 * one, shows news, hosts the edit area and logs in again when a request is answered as not
 * authenticated. The stage list is requested in Start, the news when its panel is first opened.
 * Opening a stage's details also writes that stage into GamePlayManager, and Done then only sets
 * the mode and leaves. List and news answers are dropped once a scene change has begun, and each
 * way out goes through LeaveTo, which closes the input before the load.
 */
#include "online/OnlineScene.hpp"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "home/SceneFlow.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/ChoiceMark.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "services/AudioManager.hpp"
#include "services/backend/OnlineBackend.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;
using StageMode = GamePlayManager::StageMode;

// The entries asked of the backend; a further one has to be added here before OnTitleData can read
// it.
const std::vector<std::string> kTitleDataKeys = {"PickUpImageNo", "PickUpImageNo3", "StageList"};

// Does nothing when the line has no descendant named Title or that object has no Text.
void SetChildText(GameObject* line, const std::string& value) {
  if (GameObject* title = line->FindDescendant("Title")) {
    if (auto* text = title->GetComponent<Text>()) text->text = value;
  }
}

// Adds to the listeners already there instead of replacing them, which suits lines that have just
// been instantiated.
void OnClick(GameObject* line, std::function<void()> handler) {
  if (auto* button = line->GetComponentInChildren<Button>(true)) button->onClick.AddListener(std::move(handler));
}

// Pads to at least four digits: 7 becomes "Item0007", while 12345 stays whole as "Item12345".
std::string ItemNameKey(int id) {
  std::ostringstream key;
  key << "Item" << std::setw(4) << std::setfill('0') << id;
  return key.str();
}

std::string StageTitle(const OnlineStageInfo& stage) {
  return GameUtility::GetOnlineStageGameLvText(stage.gameLv) + GamePlayManager::LocalizeName(stage.titleNameKey);
}

// May be null, so each caller tests the result before using it.
GamePlayManager* Play() { return GamePlayManager::Instance(); }

// A featured item's picture sits in its button's frame: an empty slot shows no bare frame.
void SetPickUpSlotActive(Image& picture, bool active) {
  picture.gameObject().SetActive(active);
  GameObject* frame = picture.gameObject().parent();
  // The parent is switched only when it is a button. Any other parent may hold more than this
  // picture, and hiding it would take the rest along.
  if (frame != nullptr && frame->GetComponent<Button>() != nullptr) frame->SetActive(active);
}

// `keep` spares the template, which may sit among the lines it is copied for; without it no
// further line could be made.
void ClearChildren(GameObject* parent, const GameObject* keep) {
  if (parent == nullptr) return;
  for (const auto& child : parent->children()) {
    if (child.get() != keep) GameObject::Destroy(child.get());
  }
}

}  // namespace

void OnlineScene::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopSE();
  GameUtility::RequestBGM(GameUtility::BGMType::Online);
  menuType = MenuType::Character;
  // Both records must be loaded before LoadStageList: its answer is filtered by clearCount, and
  // its failure may start a login that uses onlineUserData.
  statistics = SaveData::Get(SaveKeys::Statistics());
  onlineUserData = SaveData::Get(SaveKeys::OnlineUser());
  // The templates stay inactive for good; each copy is activated on its own once it has been made.
  SetActive(stageListItemTemplate, false);
  SetActive(newsItemTemplate, false);
  SetActive(stageListDetailPanel, false);
  SetActive(newsInfoPanel, false);
  SetActive(newsInfoDetailWindow, false);
  SetActive(reLoginPanel, false);
  SetActive(editUI, false);
  SetActive(pickUpUpdateError, false);
  if (pickUpEventImage != nullptr) pickUpEventImage->gameObject().SetActive(false);
  EditArea().Initialize();
  ShowMenu(MenuType::Character);
  LoadStageList();
  HideDetailItems();
}

// --- stage list -----------------------------------------------------------------------------

void OnlineScene::LoadStageList() {
  stageListInfos.clear();
  SetActive(stageListLoadingIcon, true);
  // Wrap covers answers that come after the scene has gone. The IsChangingScene tests cover the
  // time before that, when the scene still exists but is already on its way out.
  OnlineBackend::Shared().GetTitleData(kTitleDataKeys, callbacks.Wrap([this](const Backend::TitleData& data) {
    if (!input.IsChangingScene()) OnTitleData(data);
  }),
                                       callbacks.Wrap([this](const BackendError& error) {
                                         if (input.IsChangingScene()) return;
                                         SetActive(stageListLoadingIcon, false);
                                         OnBackendError(error);
                                       }));
}

void OnlineScene::OnTitleData(const Backend::TitleData& data) {
  notices.clear();
  const auto pickUpNo = OnlineTitleData::PickUpImageNo(data, statistics.clearCount, notices);
  ShowPickUpImage(data);
  if (const auto list = data.find("StageList"); list != data.end()) {
    const auto stages = OnlineTitleData::ReadStageList(list->second, notices);
    const int characterLvId = SaveData::Get(SaveKeys::SelectCharacter);
    // A stage is playable when the selected character has an entry for the level and the battle
    // file exists. A gameLv of 1 means Hard and any other value Normal, so stage 12 with gameLv 1
    // needs the Hard level name followed by "Online12_Battle" under StageData.
    OnlineTitleData::Playable playable{
        [characterLvId](int lv) { return DataTables::Shared().lvData.FindLv(characterLvId, lv) != nullptr; },
        [](int stageNo, int gameLv) {
          const auto lv = gameLv == 1 ? GamePlayManager::GameLv::Hard : GamePlayManager::GameLv::Normal;
          return Resources::Exists(
              "StageData/" + GameUtility::GetStageLvName(lv) + "Online" + std::to_string(stageNo) + "_Battle", ".json");
        }};
    const auto listed = OnlineTitleData::Listed(stages, onlineVersion, statistics.clearCount, playable, notices);
    for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
      // From here on a stage is known by its place in the filtered list, not by its stageNo. If
      // several listed stages carry the featured number, the last one wins.
      if (pickUpNo && listed[i].stageNo == *pickUpNo) pickUpEventIndex = i;
      AddStageLine(i, listed[i]);
    }
  }
  for (const auto& notice : notices) std::fprintf(stderr, "online title data: %s\n", notice.c_str());
  SetActive(stageListLoadingIcon, false);
}

void OnlineScene::ShowPickUpImage(const Backend::TitleData& data) {
  // Without this entry both the picture and the error text stay hidden, as Start left them.
  if (data.find("PickUpImageNo") == data.end()) return;
  OnlineTitleData::Notices ignored;  // already noted once
  const auto no = OnlineTitleData::PickUpImageNo(data, statistics.clearCount, ignored);
  const bool known = no && GameUtility::GetPickUpEventEnable(*no);
  if (known && pickUpEventImage != nullptr)
    pickUpEventImage->SetSprite("PickUpEventImages/pickupeventimage" + std::to_string(*no));
  // Picture and error text exclude each other: a missing number or an event that is not enabled
  // shows the error.
  if (pickUpEventImage != nullptr) pickUpEventImage->gameObject().SetActive(known);
  SetActive(pickUpUpdateError, !known);
}

void OnlineScene::AddStageLine(int index, const OnlineStageInfo& stage) {
  // Stored before the template test, so the stage can still be opened from the featured picture
  // when no line can be built.
  stageListInfos[index] = stage;
  if (stageListItemTemplate == nullptr || stageListContentsParent == nullptr) return;
  GameObject* line = GameObject::Instantiate(*stageListItemTemplate, stageListContentsParent);
  line->name = "StageListItem" + std::to_string(index);
  line->SetActive(true);
  SetChildText(line, StageTitle(stage));
  // The line holds only the index and looks the stage up when tapped, so the index must match the
  // key used above.
  OnClick(line, [this, index] { ShowStageListDetailWindow(index); });
}

void OnlineScene::OnPickUpEventImageButton() {
  // Nothing listed: there is no stage to open.
  if (stageListInfos.empty()) return;
  // Falls back to the first stage when the featured index is not listed. Keys run from 0 without
  // gaps, so entry 0 exists whenever the map is not empty.
  ShowStageListDetailWindow(stageListInfos.count(pickUpEventIndex) ? pickUpEventIndex : 0);
}

void OnlineScene::ShowStageListDetailWindow(int stageListIndex) {
  if (!input.AcceptsScreenTap() || IsBusy()) return;
  input.OpenWindow();
  GameUtility::RequestSE(SE::Tap1);
  // What the previous stage left behind is cleared first, as the new one may have fewer items and
  // would otherwise show old pictures.
  stageListDetailPickUpItemNos.clear();
  // Stays false for an index that is not listed: the panel still opens, but Done does nothing.
  hasChosenStage = false;
  HideDetailItems();
  if (stageListDetailScrollRect != nullptr) stageListDetailScrollRect->ScrollToTop();
  const auto found = stageListInfos.find(stageListIndex);
  if (found != stageListInfos.end()) {
    const OnlineStageInfo& stage = found->second;
    SetText(stageListDetailStageLv, std::to_string(stage.stageLv));
    SetText(stageListDetailChallengeLv, std::to_string(stage.challengeLv));
    SetText(stageListDetailTitle, StageTitle(stage));
    SetText(stageListDetailBody, GamePlayManager::LocalizeText(stage.bodyNameKey));
    OnlineTitleData::Notices itemNotices;
    // The number of picture slots is passed as the limit. The loop below indexes the pictures by
    // item and relies on getting no more ids than that.
    stageListDetailPickUpItemNos =
        OnlineTitleData::PickUpItemIds(stage.pickUpItems, stageListDetailPickUpItemImages.size(), itemNotices);
    for (std::size_t k = 0; k < stageListDetailPickUpItemNos.size(); ++k) {
      if (Image* picture = stageListDetailPickUpItemImages[k]) {
        picture->SetSprite(GameUtility::GetItemIconName(stageListDetailPickUpItemNos[k]));
        SetPickUpSlotActive(*picture, true);
      }
    }
    if (stageListDetailPickUpItemNos.empty()) {
      SetText(stageListDetailPickUpItemName, "");
    } else {
      ShowPickUpItemName(0);
    }
    // The stage is handed over on opening, not on Done. Cancelling leaves these values in place
    // and only clears hasChosenStage.
    if (GamePlayManager* play = Play()) {
      play->selectStageNo = stage.stageNo;
      play->onlineChallengeLv = stage.challengeLv;
      play->onlineGameLv = stage.gameLv;
    }
    hasChosenStage = true;
  }
  SetActive(stageListDetailPanel, true);
}

void OnlineScene::OnStageListDetailPickUpItem(int no) {
  // Slots without an item are refused here, because ShowPickUpItemName indexes the list unchecked.
  // With two items only 0 and 1 pass.
  if (no < 0 || no >= static_cast<int>(stageListDetailPickUpItemNos.size())) return;
  ShowPickUpItemName(no);
  GameUtility::RequestSE(SE::Tap1);
}

// The name shows above the row, so the picture it names is marked as the row's current choice.
void OnlineScene::ShowPickUpItemName(int no) {
  SetText(stageListDetailPickUpItemName,
          GamePlayManager::LocalizeName(ItemNameKey(stageListDetailPickUpItemNos[static_cast<std::size_t>(no)])));
  // Goes through all slots, not just the chosen one, so that the mark also leaves the previous
  // choice.
  for (std::size_t k = 0; k < stageListDetailPickUpItemImages.size(); ++k) {
    const Image* picture = stageListDetailPickUpItemImages[k];
    GameObject* frame = picture != nullptr ? picture->gameObject().parent() : nullptr;
    if (frame != nullptr) ChoiceMark::Show(frame->GetComponent<Button>(), static_cast<int>(k) == no);
  }
}

void OnlineScene::OnStageListDetailCancelButton() {
  if (!input.AcceptsWindowTap() || IsBusy()) return;
  input.CloseWindow();
  // Done tests this flag, so a late tap on it cannot start the cancelled stage.
  hasChosenStage = false;
  HideDetailItems();
  SetActive(stageListDetailPanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

void OnlineScene::OnStageListDetailDoneButton() {
  // Done never starts a stage that was not chosen (an index no longer listed).
  if (IsBusy() || !hasChosenStage) return;
  isFade = true;
  GameUtility::RequestSE(SE::Tap5);
  if (GamePlayManager* play = Play()) {
    play->FlgSave();
    play->ResetStageUseData();
    // Set after ResetStageUseData, so that the reset cannot undo it, and before the stage scene is
    // loaded.
    play->stageMode = StageMode::Online;
  }
  LeaveTo(SceneNames::Stage, 0.5f);
}

void OnlineScene::HideDetailItems() {
  for (Image* picture : stageListDetailPickUpItemImages) {
    if (picture != nullptr) SetPickUpSlotActive(*picture, false);
  }
}

// --- news -----------------------------------------------------------------------------------

void OnlineScene::OnNewsButton() {
  if (!input.AcceptsScreenTap() || IsBusy()) return;
  input.OpenWindow();
  GameUtility::RequestSE(SE::Tap2);
  SetActive(newsInfoPanel, true);
  // News is loaded once per scene. If the panel is closed and reopened during a request, only the
  // icon is switched on and no second request goes out. After a failure neither flag is set, so
  // the next opening asks again.
  if (isNewsLoaded) return;
  if (isNewsLoading) {
    SetActive(newsLoadingIcon, true);
    return;
  }
  LoadNews();
}

void OnlineScene::LoadNews() {
  // Set before the request, so that an answer arriving at once finds the flag set and can clear
  // it.
  isNewsLoading = true;
  // The items point at their lines, so they are dropped before those lines are destroyed.
  newsItems.clear();
  ClearChildren(newsContentsParent, newsItemTemplate);
  SetActive(newsLoadingIcon, true);
  OnlineBackend::Shared().GetTitleNews(callbacks.Wrap([this](const std::vector<TitleNewsEntry>& news) {
    if (!input.IsChangingScene()) OnNews(news);
  }),
                                       callbacks.Wrap([this](const BackendError& error) {
                                         if (input.IsChangingScene()) return;
                                         isNewsLoading = false;
                                         SetActive(newsLoadingIcon, false);
                                         OnBackendError(error);
                                       }));
}

void OnlineScene::OnNews(const std::vector<TitleNewsEntry>& news) {
  // The language is fixed when the news arrives: the chosen texts are stored with the item, and
  // the detail window shows them without asking again.
  const bool japanese = Localize::CurrentCode() == Localize::kJapaneseCode;
  for (int i = 0; i < static_cast<int>(news.size()); ++i) {
    NewsItem item{nullptr, news[i].TitleIn(japanese), news[i].BodyIn(japanese)};
    if (newsItemTemplate != nullptr && newsContentsParent != nullptr) {
      item.line = GameObject::Instantiate(*newsItemTemplate, newsContentsParent);
      item.line->name = "NewsItem" + std::to_string(i);
      item.line->SetActive(true);
      SetChildText(item.line, item.newsTitleText);
      OnClick(item.line, [this, i] { ShowNewsDetailWindow(i); });
    }
    // The key must equal the index captured by the line's handler above, which finds its text
    // through it.
    newsItems[i] = std::move(item);
  }
  isNewsLoading = false;
  isNewsLoaded = true;
  SetActive(newsLoadingIcon, false);
}

void OnlineScene::ShowNewsDetailWindow(int newsIndex) {
  // This window lies over the news panel, which the input gate already holds as its open window.
  // It therefore has a flag of its own, and the second tap of a double tap is tested separately.
  if (isOpenSubWindow || IsBusy() || input.IsSecondTap()) return;
  isOpenSubWindow = true;
  if (const auto found = newsItems.find(newsIndex); found != newsItems.end()) {
    SetText(newsDetailTitle, found->second.newsTitleText);
    SetText(newsDetailBody, found->second.newsDetailText);
  }
  SetActive(newsInfoDetailWindow, true);
  GameUtility::RequestSE(SE::Tap1);
}

void OnlineScene::OnNewsDetailCloseButton() {
  if (!isOpenSubWindow) return;
  isOpenSubWindow = false;
  SetActive(newsInfoDetailWindow, false);
  // Keeps the rest of a double tap from closing the news panel underneath as well.
  input.NoteOtherWindowClosed();
  GameUtility::RequestSE(SE::Cancel);
}

void OnlineScene::OnNewsCloseButton() {
  // The detail window has to be closed first; the panel cannot go away beneath it.
  if (isOpenSubWindow || !input.AcceptsWindowTap() || IsBusy()) return;
  input.CloseWindow();
  SetActive(newsInfoPanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

// --- relogin --------------------------------------------------------------------------------

void OnlineScene::OnBackendError(const BackendError& error) {
  // Other errors open no window; the request that failed has already switched its loading icon
  // off.
  if (error.IsNotAuthenticated()) OpenReLoginWindow();
}

void OnlineScene::OpenReLoginWindow() {
  // Both requests may answer 1074: one window.
  if (isOpenReLoginWindow) return;
  // The first login attempt starts by itself, so both buttons stay hidden until it fails.
  isOpenReLoginWindow = true;
  SetText(reLoginMessase, GamePlayManager::LocalizeText("Word_Online1"));
  SetActive(reLoginButton, false);
  SetActive(reLoginCloseButton, false);
  SetActive(reLoginLoadingIcon, true);
  SetActive(reLoginPanel, true);
  ReLogin();
}

// Uses the account read in Start. On success the online scene is loaded anew, so its requests are
// made again after the login instead of being repeated one by one. On failure the window stays
// open and offers another try.
void OnlineScene::ReLogin() {
  OnlineBackend::Shared().Login(onlineUserData.userId, onlineUserData.password, callbacks.Wrap([this] {
    if (GamePlayManager* play = Play()) play->FlgSave();
    LeaveTo(SceneNames::Online, 0.7f);
  }),
                                callbacks.Wrap([this](const BackendError&) { OnReLoginFailed(); }));
}

void OnlineScene::OnReLoginFailed() {
  // The retry and close buttons both return while isFade is set, so it must be cleared before they
  // can be of use.
  isFade = false;
  SetActive(reLoginButton, true);
  SetActive(reLoginCloseButton, true);
  SetActive(reLoginLoadingIcon, false);
  SetText(reLoginMessase, GamePlayManager::LocalizeText("Word_Online3"));
}

void OnlineScene::OnReLoginButton() {
  if (isFade || input.IsChangingScene() || !isOpenReLoginWindow) return;
  // Blocks a second login while this one is running; OnReLoginFailed lifts it again.
  isFade = true;
  GameUtility::RequestSE(SE::Tap1);
  SetActive(reLoginButton, false);
  SetActive(reLoginCloseButton, false);
  SetText(reLoginMessase, GamePlayManager::LocalizeText("Word_Online2"));
  SetActive(reLoginLoadingIcon, true);
  ReLogin();
}

void OnlineScene::OnReLoginCloseButton() {
  if (!isOpenReLoginWindow || isFade || input.IsChangingScene()) return;
  // Once this is cleared, a later answer that is not authenticated can open the window again.
  isOpenReLoginWindow = false;
  SetActive(reLoginPanel, false);
  input.NoteOtherWindowClosed();
  GameUtility::RequestSE(SE::Cancel);
}

// --- map and edit area ----------------------------------------------------------------------

void OnlineScene::OnMapBackButton() {
  if (!input.AcceptsScreenTap() || IsBusy()) return;
  isFade = true;
  GameUtility::RequestSE(SE::Tap2);
  // Called before LeaveTo, so that it is done before the change to the home scene starts.
  if (GamePlayManager* play = Play()) play->FlgSave();
  LeaveTo(SceneNames::Home, 0.6f);
}

void OnlineScene::OnEditButton() {
  if (!input.AcceptsScreenTap() || IsBusy()) return;
  input.OpenWindow();
  SetActive(editUI, true);
  EditArea().Open(menuType);
  GameUtility::RequestSE(SE::Tap2);
}

void OnlineScene::OnCloseEditUI() {
  // Asks for a window tap, as the edit area counts as the open window since OnEditButton.
  if (!input.AcceptsWindowTap() || IsBusy()) return;
  input.CloseWindow();
  SetActive(editUI, false);
  EditArea().Close();
  GameUtility::RequestSE(SE::Cancel);
}

void OnlineScene::LeaveTo(const std::string& scene, float interval) {
  // Comes before the load: from here on list and news answers are ignored while the scene fades.
  input.BeginSceneChange();
  SceneFlow::LoadScene(scene, interval);
}

void OnlineScene::Register() {
  const std::string type = "OnlineScene";
  ComponentRegistry::Register<OnlineScene>(type);
  SCENE_HANDLER(OnlineScene, OnEditButton);
  SCENE_HANDLER(OnlineScene, OnCloseEditUI);
  // The handlers of the edit area's menu come from the shared host and are registered here for
  // this scene's type.
  EditAreaHost::RegisterMenuHandlers<OnlineScene>();
  SCENE_HANDLER(OnlineScene, OnNewsButton);
  SCENE_HANDLER(OnlineScene, OnNewsCloseButton);
  SCENE_HANDLER(OnlineScene, OnNewsDetailCloseButton);
  SCENE_HANDLER(OnlineScene, OnMapBackButton);
  SCENE_HANDLER(OnlineScene, OnPickUpEventImageButton);
  SCENE_HANDLER(OnlineScene, OnStageListDetailDoneButton);
  SCENE_HANDLER(OnlineScene, OnStageListDetailCancelButton);
  SCENE_HANDLER(OnlineScene, OnStageListDetailPickUpItem);
  SCENE_HANDLER(OnlineScene, OnReLoginButton);
  SCENE_HANDLER(OnlineScene, OnReLoginCloseButton);
}

}  // namespace yorunagi
