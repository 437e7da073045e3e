/*
 * Handles the buttons of the options panel. At most one of its two windows is open at a time:
 * showing one needs isWindow to be clear, and hiding it clears the flag again. The two ways out of
 * the scene both go through BeginFade, after which every button method here returns at once and
 * the home scene takes no more input, so a scene change is started only once.
 */
#include "home/OptionController.hpp"

#include <tuple>

#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "home/HomeScene.hpp"
#include "home/SceneFlow.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/OptionalWidgets.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;

}  // namespace

// Joins label, separator and number into one line per total, each ended by a newline. A clearCount
// of 3 gives the Word_Total1 label followed by "     :  3". The last line shows the size of
// totalGetItemTypes, not a running total.
std::string OptionController::StatisticsText(const GameStatistics& s) {
  // Each label has its own padding before the colon.
  const std::tuple<const char*, const char*, std::string> lines[] = {
      {"Word_Total1", "     :  ", std::to_string(s.clearCount)},
      {"Word_Total2", "     :  ", std::to_string(s.totalGetCharacterPoint)},
      {"Word_Total3", "     :  ", std::to_string(s.totalGetSoul)},
      {"Word_Total4", " :  ", std::to_string(s.totalDefeatEnemy)},
      {"Word_Total5", "   :  ", std::to_string(s.totalGetItem)},
      {"Word_Total6", " :  ", std::to_string(s.totalGetItemTypes.size())},
  };
  std::string text;
  for (const auto& [key, separator, value] : lines)
    text += GamePlayManager::LocalizeText(key) + separator + value + "\n";
  return text;
}

void OptionController::ShowStatistics() {
  if (isWindow || isFade) return;
  isWindow = true;
  // Read from the save data at each opening and filled in before the window becomes active, so no
  // older numbers show.
  if (statisticsTexts != nullptr) statisticsTexts->text = StatisticsText(SaveData::Get(SaveKeys::Statistics()));
  SetActive(statisticsUI, true);
  GameUtility::RequestSE(SE::Tap1);
}

void OptionController::HideStatistics() {
  if (isFade || !isWindow) return;
  isWindow = false;
  SetActive(statisticsUI, false);
  // Without this note the second tap of a double tap could go on to close what lies beneath.
  if (homeScene != nullptr) homeScene->NoteWindowClosed();
}

void OptionController::ShowGiveUpWindow() {
  if (isWindow || isFade) return;
  isWindow = true;
  SetActive(giveUpWindow, true);
  GameUtility::RequestSE(SE::Tap1);
}

void OptionController::HideGiveUpWindow() {
  if (isFade || !isWindow) return;
  isWindow = false;
  SetActive(giveUpWindow, false);
  if (homeScene != nullptr) homeScene->NoteWindowClosed();
  GameUtility::RequestSE(SE::Cancel);
}

// Has to come before the scene load: isFade stops the buttons here, BeginLeaving those of the home
// scene.
void OptionController::BeginFade() {
  isFade = true;
  if (homeScene != nullptr) homeScene->BeginLeaving();
}

void OptionController::OnGiveUpDoneButton() {
  if (isFade) return;
  BeginFade();
  GameUtility::RequestSE(SE::Tap1);
  // Set before the save, so that the saved data already names player selection as the state of the
  // run.
  SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(GamePlayManager::GamePlayStatus::PlayerSelect));
  SceneFlow::Save();
  SceneFlow::LoadScene(SceneNames::PlayerSelect, 0.5f);
}

void OptionController::OnTitleBackButton() {
  if (isFade) return;
  BeginFade();
  GameUtility::RequestSE(SE::Tap1);
  // Unlike giving up, this way out leaves GamePlayStatus as it is.
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->FlgSave();
  SceneFlow::LoadScene(SceneNames::Title, 0.7f);
}

void OptionController::Register() {
  const std::string type = "OptionController";
  ComponentRegistry::Register<OptionController>(type);
  SCENE_HANDLER(OptionController, ShowGiveUpWindow);
  SCENE_HANDLER(OptionController, HideGiveUpWindow);
  SCENE_HANDLER(OptionController, OnGiveUpDoneButton);
  SCENE_HANDLER(OptionController, ShowStatistics);
  SCENE_HANDLER(OptionController, HideStatistics);
  SCENE_HANDLER(OptionController, OnTitleBackButton);
}

}  // namespace yorunagi
