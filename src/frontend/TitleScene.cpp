/*
 * Answers taps on the title screen by switching panels, storing the sound setting or requesting
 * the next scene. Start reads the save to set the screen up; from then on the handlers are held in
 * check by flags. isOpenWindow is shared by the option and quit windows, so one keeps the other
 * from opening, and isOpenSubWindow does the same for help and credits. isHelpDetailWindow guards
 * the page opened from the help list. isDone is set once a scene load or a quit has been
 * requested, after which start, options, quit and the back key are refused.
 */
#include "frontend/TitleScene.hpp"

#include "BuildSettings.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveNotices.hpp"
#include "home/SceneFlow.hpp"
#include "platform/input/Input.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/system/AppInfo.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/system/WebLink.hpp"
#include "platform/widgets/ChoiceMark.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "services/AudioManager.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;
using Status = GamePlayManager::GamePlayStatus;

}  // namespace

void TitleScene::Start() {
  if (versionText != nullptr) versionText->text = "Ver:" + AppInfo::Version();
  // One cleared run in the statistics is enough to show the figures; GameEndScene raises that
  // count on a win.
  const bool hasWon = SaveData::Get(SaveKeys::Statistics()).clearCount > 0;
  for (GameObject* figure : {chara1, chara2, chara3}) SetActive(figure, hasWon);
  // Muting is settled before the music is requested, so a player who turned sound off does not
  // hear the opening theme start.
  ApplySoundSetting();
  Timers::Invoke(*this, "OpeningMusic", 0.2f, [] { GameUtility::RequestBGM(GameUtility::BGMType::Opening); });
  ShowSaveNotice();
}

void TitleScene::ShowSaveNotice() {
  // An empty text means there is nothing to tell: the panel stays hidden and the label keeps its
  // content.
  const std::string notice = SaveNotices::StartText(SaveData::LastLoad());
  SetActive(saveNoticePanel, !notice.empty());
  if (saveNoticeText != nullptr && !notice.empty()) saveNoticeText->text = notice;
}

void TitleScene::OnSaveNoticeCloseButton() {
  SetActive(saveNoticePanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

// The back key opens the quit window but does not close one: with the option or quit window
// already open, or the title being left, the press is dropped.
void TitleScene::Update(float) {
  if (!Input::GetBackKeyDown() || isDone || isOpenWindow) return;
  isOpenWindow = true;
  SetActive(appEndPanel, true);
  GameUtility::RequestSE(SE::Tap2);
}

void TitleScene::OnStartButton() {
  if (isDone) return;
  GamePlayManager* manager = GamePlayManager::Instance();
  // The status is read at the tap, not at Start, so the choice follows what the save holds at that
  // moment.
  const int status = SaveData::Get(SaveKeys::GamePlayStatus);
  switch (static_cast<Status>(status)) {
    // Prologue and ending play in the same Story scene, so loadStoryType has to be set before the
    // load to tell them apart.
    case Status::Prologue:
      if (manager != nullptr) manager->loadStoryType = GamePlayManager::StoryType::Prologue;
      SceneFlow::LoadScene(SceneNames::Story, 0.5f);
      break;
    case Status::PlayerSelect: SceneFlow::LoadScene(SceneNames::PlayerSelect, 0.5f); break;
    case Status::Playing: SceneFlow::LoadScene(SceneNames::Home, 0.6f); break;
    // Lost and won runs share one scene too; GameEndScene reads the stored status again to choose
    // its layout.
    case Status::GameEnd:
    case Status::GameClear: SceneFlow::LoadScene(SceneNames::GameEnd, 0.5f); break;
    case Status::Ending:
      if (manager != nullptr) manager->loadStoryType = GamePlayManager::StoryType::Ending;
      SceneFlow::LoadScene(SceneNames::Story, 0.5f);
      break;
    default:
      // A status this game never writes: the title stays usable.
      GameUtility::RequestSE(SE::Cancel);
      return;
  }
  // Reached only when a load was requested. The default case returns earlier, which leaves isDone
  // false and the button open to another tap.
  isDone = true;
  GameUtility::RequestSE(SE::Tap5);
}

// --- title menu -----------------------------------------------------------------------------

void TitleScene::OnTitleOptionButton() {
  if (isDone || isOpenWindow) return;
  isOpenWindow = true;
  SetActive(titleOptionPanel, true);
  GameUtility::RequestSE(SE::Tap1);
}

void TitleScene::OnTitleOptionCloseButton() {
  if (!isOpenWindow) return;
  isOpenWindow = false;
  SetActive(titleOptionPanel, false);
}

void TitleScene::OnReviewButton() { OpenLink(build_settings::kStoreUrl); }
void TitleScene::OnPrivacyPolicyButton() { OpenLink(build_settings::kPrivacyUrl); }
void TitleScene::OnMoreAppsButton() { OpenLink(build_settings::kMakerUrl); }

// A link that could not be opened says so for a moment instead of doing nothing.
void TitleScene::OpenLink(const std::string& url) {
  // The link is tried first in either case; a scene without the notice label just gets no message
  // when it fails.
  if (WebLink::Open(url) || linkNoticeText == nullptr) return;
  linkNoticeText->text = GamePlayManager::LocalizeText("Word_LinkFailed");
  Timers::Invoke(*this, "HideLinkNotice", 2.5f, [this] { linkNoticeText->text.clear(); });
}

// Brings the buttons and the audio in line with the stored setting without writing it back. Values
// above 0 mean muted; 0 and below mean sound on.
void TitleScene::ApplySoundSetting() {
  soundSetting = SaveData::Get(SaveKeys::SoundFlg);
  const bool muted = soundSetting > 0;
  platform::ChoiceMark::Show(soundOffButton, muted);
  platform::ChoiceMark::Show(soundOnButton, !muted);
  if (AudioManager* audio = AudioManager::Instance()) audio->MuteSound(muted);
}

// Stores and saves the choice at once, then updates marks and audio. The two callers pass 0 for
// sound on and 1 for muted.
void TitleScene::SetSound(int setting) {
  soundSetting = setting;
  SaveData::Set(SaveKeys::SoundFlg, setting);
  SceneFlow::Save();
  platform::ChoiceMark::Show(soundOffButton, setting != 0);
  platform::ChoiceMark::Show(soundOnButton, setting == 0);
  if (AudioManager* audio = AudioManager::Instance()) audio->MuteSound(setting != 0);
}

void TitleScene::OnSoundOnButton() {
  // A tap on the choice already in force ends here, which spares a needless write of the save.
  if (soundSetting <= 0) return;
  SetSound(0);
}

void TitleScene::OnSoundOffButton() {
  if (soundSetting > 0) return;
  SetSound(1);
}

// --- help -----------------------------------------------------------------------------------

void TitleScene::FillHelpTitles() {
  const int code = GamePlayManager::LocalizeCode();
  const Entity_HelpData& help = DataTables::Shared().helpData;
  for (std::size_t i = 0; i < helpItemTitles.size(); ++i) {
    // Help topics count from 1 and the labels from 0, so label 0 takes topic 1. A missing row or
    // label is skipped and the rest are still filled.
    const auto* row = help.FindHelp(static_cast<int>(i) + 1);
    if (row == nullptr || helpItemTitles[i] == nullptr) continue;
    if (code == Localize::kJapaneseCode) helpItemTitles[i]->text = row->HelpTitleJp;
    if (code == Localize::kEnglishCode) helpItemTitles[i]->text = row->HelpTitleEn;
  }
}

void TitleScene::OnHelpButton() {
  if (isOpenSubWindow) return;
  isOpenSubWindow = true;
  // The titles are filled on the first opening and kept; a language change after that would not
  // reach them unless isHelpLoaded is reset.
  if (!isHelpLoaded) {
    isHelpLoaded = true;
    FillHelpTitles();
  }
  SetActive(helpPanel, true);
  GameUtility::RequestSE(SE::Tap2);
}

void TitleScene::OnHelpCloseButton() {
  if (!isOpenSubWindow) return;
  isOpenSubWindow = false;
  SetActive(helpPanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

void TitleScene::OnHelpDetailButton(int no) {
  if (isHelpDetailWindow) return;
  // Look the page up first: a panel without a page would have no way to close it.
  const auto* row = DataTables::Shared().helpData.FindHelp(no);
  const int code = GamePlayManager::LocalizeCode();
  // Every refusal comes before the flag is set. A language other than Japanese or English has no
  // page text and opens nothing.
  if (row == nullptr || (code != Localize::kJapaneseCode && code != Localize::kEnglishCode)) return;
  isHelpDetailWindow = true;
  SetActive(helpDetailPanel, true);
  GameUtility::RequestSE(SE::Tap1);
  const std::string& page = code == Localize::kEnglishCode ? row->HelpTextEn : row->HelpTextJp;
  // Topic 2 uses the first text and scroll view with helpStateDetailWindow; topic 1 or 3, for
  // example, uses the second pair with helpDetailWindow.
  const bool states = no == kStateHelpId;
  Text* text = states ? helpDetailText1 : helpDetailText2;
  ScrollView* scroll = states ? helpDetailScroll1 : helpDetailScroll2;
  if (text != nullptr) text->text = page;
  SetActive(states ? helpStateDetailWindow : helpDetailWindow, true);
  // The two windows share one panel flag, so the one not in use is switched off to keep a single
  // page in view.
  SetActive(states ? helpDetailWindow : helpStateDetailWindow, false);
  // The scroll view serves one opening after another; without this a page could open at the place
  // where the last one was left.
  if (scroll != nullptr) scroll->ScrollToTop();
}

// Each detail window has its own close button, which passes its window here. isOpenSubWindow is
// left alone, so the help list behind stays open.
void TitleScene::CloseHelpDetail(GameObject* window) {
  if (!isHelpDetailWindow) return;
  isHelpDetailWindow = false;
  SetActive(window, false);
  SetActive(helpDetailPanel, false);
}

void TitleScene::OnHelpDetailCloseButton() { CloseHelpDetail(helpDetailWindow); }
void TitleScene::OnHelpStateDetailCloseButton() { CloseHelpDetail(helpStateDetailWindow); }

// --- credits and quitting -------------------------------------------------------------------

void TitleScene::OnCreditButton() {
  // While help is open this tap is refused, as both panels go by the same flag.
  if (isOpenSubWindow) return;
  isOpenSubWindow = true;
  SetActive(creditInfoPanel, true);
  GameUtility::RequestSE(SE::Tap2);
}

void TitleScene::OnCreditCloseButton() {
  if (!isOpenSubWindow) return;
  isOpenSubWindow = false;
  SetActive(creditInfoPanel, false);
}

void TitleScene::OnAppEndButton() {
  if (isDone) return;
  // Set before the request, so a second tap cannot ask again and the start button no longer loads
  // a scene.
  isDone = true;
  QuitRequest::Request();
}

void TitleScene::OnAppEndCancelButton() {
  if (!isOpenWindow) return;
  isOpenWindow = false;
  SetActive(appEndPanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

void TitleScene::Register() {
  const std::string type = "TitleScene";
  ComponentRegistry::Register<TitleScene>(type);
  SCENE_HANDLER(TitleScene, OnStartButton);
  SCENE_HANDLER(TitleScene, OnTitleOptionButton);
  SCENE_HANDLER(TitleScene, OnTitleOptionCloseButton);
  SCENE_HANDLER(TitleScene, OnReviewButton);
  SCENE_HANDLER(TitleScene, OnPrivacyPolicyButton);
  SCENE_HANDLER(TitleScene, OnMoreAppsButton);
  SCENE_HANDLER(TitleScene, OnSoundOnButton);
  SCENE_HANDLER(TitleScene, OnSoundOffButton);
  SCENE_HANDLER(TitleScene, OnHelpButton);
  SCENE_HANDLER(TitleScene, OnHelpCloseButton);
  SCENE_HANDLER(TitleScene, OnHelpDetailButton);
  SCENE_HANDLER(TitleScene, OnHelpDetailCloseButton);
  SCENE_HANDLER(TitleScene, OnHelpStateDetailCloseButton);
  SCENE_HANDLER(TitleScene, OnCreditButton);
  SCENE_HANDLER(TitleScene, OnCreditCloseButton);
  SCENE_HANDLER(TitleScene, OnAppEndButton);
  SCENE_HANDLER(TitleScene, OnAppEndCancelButton);
  SCENE_HANDLER(TitleScene, OnSaveNoticeCloseButton);
}

}  // namespace yorunagi
