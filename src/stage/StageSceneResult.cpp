// The end of a stage run: the result after the last wave, game over, and the rewarded video.
#include <algorithm>

#include "foundation/SaveKeys.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "services/AdManager.hpp"
#include "services/AudioManager.hpp"
#include "stage/StageReward.hpp"
#include "stage/StageScene.hpp"

namespace yorunagi {

using namespace platform;

namespace {

// Does nothing when no AudioManager instance exists, so callers need no check of their own.
void StopMusic() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopBGM();
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Top edge of a widget in its parent's frame (y up).
float TopEdge(const RectTransform& rect) {
  // Adds the rect's local top to the pivot: a pivot at y 100 with a local rect from -20 and 40
  // high gives 100 - 20 + 40 = 120.
  const Rect local = rect.LocalRect();
  return rect.PivotInParent().y + local.y + local.height;
}

constexpr float kRevealStep = 0.5f;

}  // namespace

// Runs once the stage is won. The parts of the result are hidden before the panel is switched on,
// so that the timers in RevealStageResult can bring them up one by one. RecordStageClear has to
// come before SaveFile, which writes its changes out, and before the last two calls, which need to
// know whether it announced anything. A run that keeps no progress skips the recording, so opened
// stays false.
void StageScene::ShowStageResultUI() {
  StopMusic();
  GameUtility::RequestSE(GameUtility::SEType::StageClear);
  LoadMovieAd();
  LoadStageResult();
  stageResultSoulObjects->SetActive(false);
  stageResultItemObjects->SetActive(false);
  stageResultOpenInfo->SetActive(false);
  stageResultOkButton->SetActive(false);
  stageResultUI->SetActive(true);
  bool opened = false;
  if (StageRun::Current().KeepsProgress()) RecordStageClear(opened);
  SaveFile();
  FitResultPanel(opened);
  RevealStageResult(opened);
}

// Without an announcement the panel closes up over its place: the rows hang from its top and the
// OK button comes up with its bottom, so no empty band is left above the button.
void StageScene::FitResultPanel(bool opened) {
  GameObject* panel = stageResultOpenInfo->parent();
  RectTransform* panelRect = panel != nullptr ? panel->rectTransform() : nullptr;
  const RectTransform* info = stageResultOpenInfo->rectTransform();
  const RectTransform* ok = stageResultOkButton->rectTransform();
  if (panelRect == nullptr || info == nullptr || ok == nullptr) return;
  // A negative height means the layout has not been measured. Measuring again after a shrink would
  // take the shortened panel as the original and shrink it further.
  if (resultPanelHeight_ < 0.0f) {  // the layout as set up, read once
    resultPanelHeight_ = panelRect->sizeDelta.y;
    // The gap between the two top edges, which makes sense only while both widgets sit in the same
    // parent frame. With tops at 120 and 40 it is 80, so a 600 high panel becomes 520 without an
    // announcement and returns to 600 with one.
    resultPanelCloseUp_ = TopEdge(*info) - TopEdge(*ok);
  }
  panelRect->sizeDelta.y = resultPanelHeight_ - (opened ? 0.0f : resultPanelCloseUp_);
}

void StageScene::LoadStageResult() {
  stageResultSoulText->text = "+ " + std::to_string(Play().stageSoulCount);
  stageResultItemText->text = "x " + std::to_string(Play().stageItemCount);
  // The count is of every item found; a full bag's finds are said apart.
  const int lost = Play().stageLostItemCount;
  // This text is optional in the layout, so a missing one is skipped.
  if (stageResultItemLostText != nullptr)
    stageResultItemLostText->text =
        lost > 0 ? GamePlayManager::LocalizeFormat("Word_ItemsLeftBehind", std::to_string(lost)) : "";
}

// Writes the clear into the save data by stage mode and sets opened when a reward is announced;
// opened is otherwise left as the caller set it. Nothing is flushed here: the caller runs SaveFile
// afterwards.
void StageScene::RecordStageClear(bool& opened) {
  GamePlayManager& play = Play();
  WorldStageData world = SaveData::Get(SaveKeys::WorldStages());
  // Points into the local copy of the world data, so a push_back counts only once world is handed
  // back to SaveData::Set. For a level other than Normal or Hard it is null, and no clear is
  // listed or announced through it.
  std::vector<int>* clears = gameLv == GameLv::Normal ? &world.clearNormalStageList
                             : gameLv == GameLv::Hard ? &world.clearHardStageList
                                                      : nullptr;
  const auto announce = [&](int id) {
    stageResultOpenInfoText->text = StageReward::GetStageRewardText(id);
    opened = true;
  };
  switch (play.stageMode) {
    case StageMode::Stage: {
      SaveData::Set(SaveKeys::RandomEvent, 0);
      const int id = GameUtility::GetStageIdByGameLv(play.selectStageNo, gameLv);
      // The list holds the plain stage number, while the reward is looked up by the id for the
      // level. Only a first clear gets this far, so replaying a stage announces nothing.
      if (clears != nullptr && !Contains(*clears, play.selectStageNo)) {
        clears->push_back(play.selectStageNo);
        SaveData::Set(SaveKeys::WorldStages(), world);
        if (StageReward::CheckStageReward(id)) announce(id);
      }
      break;
    }
    case StageMode::Random:
      SaveData::Set(SaveKeys::RandomEvent, 0);
      // No duplicate check here: each clear of a random stage adds another entry.
      world.clearRandomStageList.push_back(play.selectStageNo);
      SaveData::Set(SaveKeys::WorldStages(), world);
      break;
    case StageMode::Disaster: {
      SaveData::Set(SaveKeys::RandomEvent, 0);
      // Raised before the comparison below, so the count already includes this clear.
      // OnStageResultOkButton compares the same raised value to pick the next scene.
      disasterCount += 1;
      SaveData::Set(SaveKeys::DisasterCount, disasterCount);
      const int id = GameUtility::GetDisasterStageIdByGameLv(play.selectStageNo, gameLv);
      if (disasterCount < GameUtility::MaxDisasterCount) {
        SaveData::Set(SaveKeys::DaysLeft, 3);
      } else {
        // Must stay in step with the EndingFlg test in OnStageResultOkButton: the status saved
        // here and the scene opened there describe the same outcome.
        const bool endingSeen = SaveData::Get(SaveKeys::EndingFlg) > 0;
        const auto status =
            endingSeen ? GamePlayManager::GamePlayStatus::GameClear : GamePlayManager::GamePlayStatus::Ending;
        SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(status));
      }
      // Disaster clears are listed by id, not by stage number, and only when the id carries a
      // reward.
      if (StageReward::CheckStageReward(id) && clears != nullptr && !Contains(*clears, id)) {
        clears->push_back(id);
        SaveData::Set(SaveKeys::WorldStages(), world);
        announce(id);
      }
      break;
    }
    case StageMode::Online: break;
  }
}

// Parts appear half a second apart: souls at 0.5, items at 1.0, OK at 1.5. With an announcement,
// that takes the 1.5 slot and OK moves to 2.0, so the button still comes last.
void StageScene::RevealStageResult(bool opened) {
  Timers::Invoke(*this, "ShowResultSoul", kRevealStep, [this] { stageResultSoulObjects->SetActive(true); });
  Timers::Invoke(*this, "ShowResultItem", 2 * kRevealStep, [this] { stageResultItemObjects->SetActive(true); });
  float okAt = 3 * kRevealStep;
  if (opened) {
    Timers::Invoke(*this, "ShowResultOpenInfo", okAt, [this] { stageResultOpenInfo->SetActive(true); });
    okAt += kRevealStep;
  }
  Timers::Invoke(*this, "ShowResultOkButton", okAt, [this] { stageResultOkButton->SetActive(true); });
}

// The result and game-over OK buttons count once; a run that keeps no progress plays the fight again.
// True when the press goes on to the next scene.
bool StageScene::PressClosingButton() {
  // isDone is set before anything else happens, so a second press ends here. False therefore means
  // either an ignored press or a replay already under way, and the caller must do nothing more in
  // both cases.
  if (isDone || isLeaving) return false;
  isDone = true;
  GameUtility::RequestSE(GameUtility::SEType::Tap2);
  if (StageRun::Current().KeepsProgress()) return true;
  LeaveTo("StageScene", 0.5f);
  return false;
}

void StageScene::OnStageResultOkButton() {
  if (!PressClosingButton()) return;
  GamePlayManager& play = Play();
  switch (play.stageMode) {
    case StageMode::Stage:
    case StageMode::Random: LeaveTo("HomeScene", 0.6f); break;
    case StageMode::Online: LeaveTo("OnlineScene", 0.7f); break;
    case StageMode::Disaster:
      if (disasterCount < GameUtility::MaxDisasterCount) {
        LeaveTo("HomeScene", 0.6f);
      } else if (SaveData::Get(SaveKeys::EndingFlg) > 0) {
        LeaveTo("GameEndScene", 0.5f);
      } else {
        // Set before leaving, so that the story type is in place when StoryScene is requested.
        play.loadStoryType = GamePlayManager::StoryType::Ending;
        LeaveTo("StoryScene", 0.5f);
      }
      break;
  }
}

// The isWaveOver_ guard keeps a second call from reporting the defeat and starting the timers
// again. Losing a disaster that keeps progress ends the whole game through ApplyGameEnd, without
// the game-over panel; other defeats show the panel. Both wait 1.25 seconds.
void StageScene::GameOver() {
  if (isWaveOver_) return;
  isWaveOver_ = true;
  StopMusic();
  GameUtility::RequestSE(GameUtility::SEType::StageGameOver);
  LoadMovieAd();
  ReportWaveOver(false);
  if (Play().stageMode == StageMode::Disaster && StageRun::Current().KeepsProgress())
    Timers::Invoke(*this, "ApplyGameEnd", 1.25f, [this] { ApplyGameEnd(); });
  else Timers::Invoke(*this, "ShowGameOverUI", 1.25f, [this] { ShowGameOverUI(); });
}

void StageScene::ApplyGameEnd() {
  SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(GamePlayManager::GamePlayStatus::GameEnd));
  SaveFile();
  LeaveTo("GameEndScene", 0.5f);
}

void StageScene::ShowGameOverUI() {
  const StageMode mode = Play().stageMode;
  if (mode == StageMode::Stage || mode == StageMode::Random) {
    SaveData::Set(SaveKeys::RandomEvent, 0);
    SaveFile();
  }
  gameOverUI->SetActive(true);
}

void StageScene::OnGameOverOkButton() {
  if (!PressClosingButton()) return;
  if (Play().stageMode == StageMode::Online) LeaveTo("OnlineScene", 0.7f);
  else LeaveTo("HomeScene", 0.6f);
}

// Called at both ends of a stage, win or loss. isMovieAdLoad remembers that a request was made,
// isMovieAdReward that a reward is outstanding. A first call with both clear sets the load flag
// and asks for a video; a second call while that video is Loading returns early.
void StageScene::LoadMovieAd() {
  GamePlayManager& play = Play();
  AdManager* ads = AdManager::Instance();
  if (play.isMovieAdLoad) {
    // A request that failed (or a video already spent) is no request: ask again below.
    const auto* video = ads != nullptr ? ads->rewardedAd.get() : nullptr;
    const bool pending = video != nullptr && (video->GetState() == RewardedAd::State::Loading ||
                                              video->GetState() == RewardedAd::State::Loaded ||
                                              video->GetState() == RewardedAd::State::Showing);
    // Without an ad manager the flag is kept and nothing is asked. Once one exists and holds no
    // video, pending is false and the request is made.
    if (pending || ads == nullptr) return;
    play.isMovieAdLoad = false;
  }
  if (!play.isMovieAdReward) {
    play.isMovieAdLoad = true;
    if (ads != nullptr) ads->CreateAndLoadRewardedAd();
  } else {
    // An outstanding reward is used up here instead of asking for a video, so the next call is the
    // one that requests again.
    play.isMovieAdReward = false;
  }
}

}  // namespace yorunagi
