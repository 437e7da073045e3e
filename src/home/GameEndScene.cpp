/*
 * Settles a finished run as soon as its scene starts, then waits for OK. Start copies the run's
 * values from the save, shows the won or lost layout, lets CollectRewards work out the payment and
 * puts points and statistics back with SaveData::Set. PlayRewardReveal then brings up the reward
 * list and the OK button. The write through SceneFlow::Save comes with OK, after the status has
 * been moved on to PlayerSelect. A status other than GameClear or GameEnd shows no result and pays
 * nothing.
 */
#include "home/GameEndScene.hpp"

#include <algorithm>
#include <climits>

#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "home/SceneFlow.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/OptionalWidgets.hpp"
#include "services/AudioManager.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using Status = GamePlayManager::GamePlayStatus;

// Totals never wrap around.
int AddClamped(int value, int add, int max) {
  // The sum is made in 64 bits because an int could overflow before the clamp. With a limit of
  // 99999, 99990 + 25 = 100015 comes back as 99999; a negative sum comes back as 0.
  const long long sum = static_cast<long long>(value) + add;
  return static_cast<int>(std::clamp<long long>(sum, 0, max));
}

// A picture without an animator (or without the state) stays still.
void PlayState(GameObject* object, const std::string& state) {
  if (object == nullptr) return;
  if (auto* animator = object->GetComponent<Animator>()) animator->Play(state);
}

}  // namespace

// Works from its arguments without reading the save, so a table other than the game's can be
// passed in.
GameEndScene::Rewards GameEndScene::CollectRewards(const Entity_ResultReward& table, int gameLv, int disasterCount,
                                                   const std::vector<int>& clearRandomStageList) {
  Rewards rewards;
  auto addLine = [&](const Entity_ResultReward::Param* row) {
    if (row == nullptr) return;
    rewards.sum = AddClamped(rewards.sum, row->Reward, INT_MAX);
    rewards.lines +=
        GamePlayManager::LocalizeText(row->TextKey) + " <color=lime>+ " + std::to_string(row->Reward) + "</color>\n";
  };
  // Counts down to 0 inclusive: a disasterCount of 2 looks up rows 2, 1 and 0, highest first. A
  // negative count looks up none.
  for (int k = disasterCount; k >= 0; --k) addLine(table.FindByDisasterCount(k, gameLv));
  // Lines follow the order of the list, and a stage number listed twice is paid twice.
  for (int randomNo : clearRandomStageList) addLine(table.FindByRandomNo(randomNo, gameLv));
  return rewards;
}

void GameEndScene::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopBGM();
  sumReward = 0;
  const int characterPoint = SaveData::Get(SaveKeys::CharacterPoint);
  const int gameLv = SaveData::Get(SaveKeys::GameLv);
  const int disasterCount = SaveData::Get(SaveKeys::DisasterCount);
  const int status = SaveData::Get(SaveKeys::GamePlayStatus);
  const int characterNo = SaveData::Get(SaveKeys::SelectCharacter);
  const WorldStageData worldStageData = SaveData::Get(SaveKeys::WorldStages());
  GameStatistics statistics = SaveData::Get(SaveKeys::Statistics());

  // Everything starts hidden; ShowRunEnd and PlayRewardReveal switch on the parts that belong to
  // this result.
  SetActive(scrollView, false);
  SetActive(okButton, false);
  SetActive(gameEndUI, false);
  SetActive(gameClearUI, false);
  if (status == static_cast<int>(Status::GameClear)) {
    GameUtility::RequestSE(GameUtility::SEType::GameClear);
    if (Camera* camera = Camera::main()) camera->backgroundColor = Color{0.39f, 0.78f, 0.94f, 1.0f};
    ShowRunEnd(true, characterNo);
    statistics.clearCount = AddClamped(statistics.clearCount, 1, INT_MAX);
  } else if (status == static_cast<int>(Status::GameEnd)) {
    GameUtility::RequestSE(GameUtility::SEType::GameEnd);
    ShowRunEnd(false, characterNo);
  } else {
    return;
  }

  const Entity_ResultReward& table =
      resultRewardMasterData != nullptr ? *resultRewardMasterData : DataTables::Shared().resultReward;
  const Rewards rewards = CollectRewards(table, gameLv, disasterCount, worldStageData.clearRandomStageList);
  sumReward = rewards.sum;
  if (scrollText != nullptr) scrollText->text = rewards.lines;
  if (sumRewardText != nullptr) sumRewardText->text = "<color=lime>+ " + std::to_string(sumReward) + "</color>";
  // The balance stops at kMaxCharacterPoint while the lifetime total takes the full sum: 99900
  // points plus 250 are stored as 99999, yet the total grows by 250.
  if (sumReward > 0) {
    statistics.totalGetCharacterPoint = AddClamped(statistics.totalGetCharacterPoint, sumReward, INT_MAX);
    SaveData::Set(SaveKeys::CharacterPoint, AddClamped(characterPoint, sumReward, kMaxCharacterPoint));
  }
  // Written even when the reward is 0, since a win has already raised clearCount.
  SaveData::Set(SaveKeys::Statistics(), statistics);
  PlayRewardReveal();
}

void GameEndScene::ShowRunEnd(bool isClear, int characterNo) {
  SetActive(isClear ? gameClearUI : gameEndUI, true);
  SetActive(shinyAnimator, isClear);
  const auto& pictures = isClear ? clearCharacterImages : downCharacterImages;
  Image* shown = isClear ? clearCharacterImage : downCharacterImage;
  // A stored character outside 1..3 keeps the picture set up in the scene.
  if (shown != nullptr && characterNo >= 1 && characterNo <= static_cast<int>(pictures.size()))
    shown->SetSprite(pictures[characterNo - 1]);
  // The animation state is named after the result and the character: a win with character 2 plays
  // "Clear2", a loss "Down2".
  if (shown != nullptr) PlayState(&shown->gameObject(), (isClear ? "Clear" : "Down") + std::to_string(characterNo));
  if (isClear) PlayState(shinyAnimator, "Shiny");
}

void GameEndScene::PlayRewardReveal() {
  // With nothing to animate there is no completion to wait for, so the list and OK must appear now
  // or the player could not go on.
  if (bonusPointObjects == nullptr) {
    SetActive(scrollView, true);
    SetActive(okButton, true);
    return;
  }
  bonusPointObjects->transform().localScale = {1.5f, 1.5f, 1.0f};
  Sequence reveal;
  // The bonus display shrinks from 1.5 to its normal size in 0.75 seconds; OK appears when that is
  // done and so cannot be tapped during it.
  reveal.Append(Tweens::Scale(*bonusPointObjects, {1.0f, 1.0f, 1.0f}, 0.75f)).OnComplete([this] {
    SetActive(scrollView, true);
    SetActive(okButton, true);
  });
  Tweens::Play(std::move(reveal), *this);
}

void GameEndScene::OnGameEndOkButton() {
  if (isDone) return;
  isDone = true;
  GameUtility::RequestSE(GameUtility::SEType::Tap5);
  // The status must change before the save: left at GameClear or GameEnd, the title would lead
  // back here and the run would be paid again.
  SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(Status::PlayerSelect));
  SceneFlow::Save();
  SceneFlow::LoadScene(SceneNames::PlayerSelect, 0.5f);
}

void GameEndScene::Register() {
  const std::string type = "GameEndScene";
  ComponentRegistry::Register<GameEndScene>(type);
  SCENE_HANDLER(GameEndScene, OnGameEndOkButton);
}

}  // namespace yorunagi
