/*
 * Lets the player pick a character and a level, then writes the starting values of a new run and
 * moves on to Home, or goes back to Title without writing them. Start reads the saved stages and
 * last character first, because the shown character and the availability of Hard follow from them.
 * The arrows and level buttons change just this scene's state and widgets; the save data is first
 * written on OK. isFade, set on leaving either way, makes the handlers ignore later presses while
 * the scene changes.
 */
#include "frontend/PlayerSelectScene.hpp"

#include <algorithm>

#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "home/SceneFlow.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/ChoiceMark.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;

// One row per character, number 1 first, and one column per gauge from paramImage1 to paramImage4:
// character 2 fills them to 0.7, 0.5, 0.7 and 0.4.
constexpr float kGauges[3][4] = {{0.8f, 0.3f, 1.0f, 0.3f}, {0.7f, 0.5f, 0.7f, 0.4f}, {0.4f, 0.8f, 0.3f, 1.0f}};

}  // namespace

void PlayerSelectScene::Start() {
  GameUtility::RequestBGM(GameUtility::BGMType::Opening);
  worldStageData = SaveData::Get(SaveKeys::WorldStages());
  lastCharacterNo = SaveData::Get(SaveKeys::LastCharacter);
  // No stored character (0) starts on 1. Any other number is forced into 1 to 3, so a stored 7
  // starts on 3.
  selectCharacterNo = lastCharacterNo == 0 ? 1 : std::clamp(lastCharacterNo, 1, MaxCharacterNo);
  ApplyCharacterChange(selectCharacterNo);
  CheckOpenGameLvSelect();
}

void PlayerSelectScene::ApplyCharacterChange(int selectNo) {
  if (selectNo >= 1 && selectNo <= MaxCharacterNo) {
    if (characterName != nullptr)
      characterName->text = GamePlayManager::LocalizeName("Character" + std::to_string(selectNo));
    Image* gauges[] = {paramImage1, paramImage2, paramImage3, paramImage4};
    for (int i = 0; i < 4; ++i)
      if (gauges[i] != nullptr) gauges[i]->fillAmount = kGauges[selectNo - 1][i];
  }
  PlayCharacterDisplay(selectNo);
}

void PlayerSelectScene::PlayCharacterDisplay(int selectNo) {
  // The state brings the character's picture and its entrance; an unknown one changes nothing.
  if (playerSelectAnimations != nullptr) playerSelectAnimations->Play("Character" + std::to_string(selectNo));
}

void PlayerSelectScene::CheckOpenGameLvSelect() {
  const auto& cleared = worldStageData.clearNormalStageList;
  const bool hardOpen = std::find(cleared.begin(), cleared.end(), kHardOpeningStageId) != cleared.end();
  if (gameLvSelects != nullptr) gameLvSelects->SetActive(hardOpen);
  // Where Hard is open it is preselected; otherwise the level is 0 and the hidden buttons need no
  // mark.
  selectGameLv = hardOpen ? 1 : 0;
  if (hardOpen) ShowGameLv(1);
}

void PlayerSelectScene::ShowGameLv(int lv) {
  platform::ChoiceMark::Show(gameLvNormalButton, lv == 0);
  platform::ChoiceMark::Show(gameLvHardButton, lv == 1);
}

void PlayerSelectScene::OnSelectLeftButton() {
  if (isFade) return;
  // Wraps round: left from 1 goes to 3.
  selectCharacterNo = selectCharacterNo <= 1 ? MaxCharacterNo : selectCharacterNo - 1;
  ApplyCharacterChange(selectCharacterNo);
  GameUtility::RequestSE(SE::Tap1);
}

void PlayerSelectScene::OnSelectRightButton() {
  if (isFade) return;
  selectCharacterNo = selectCharacterNo >= MaxCharacterNo ? 1 : selectCharacterNo + 1;
  ApplyCharacterChange(selectCharacterNo);
  GameUtility::RequestSE(SE::Tap1);
}

void PlayerSelectScene::OnGameLvSelectButton(int lv) {
  if (isFade) return;
  if (lv == 0 || lv == 1) {
    selectGameLv = lv;
    ShowGameLv(lv);
  }
  GameUtility::RequestSE(SE::Tap1);
}

void PlayerSelectScene::UnequipForNewCharacter() {
  auto inventory = SaveData::Get(SaveKeys::Inventory());
  bool changed = false;
  for (int slot = 1; slot <= EquipSearchCount; ++slot) {
    auto item =
        std::find_if(inventory.begin(), inventory.end(), [slot](const ItemData& i) { return i.equipNo == slot; });
    if (item == inventory.end()) continue;
    item->equipNo = ItemData::kNotEquipped;
    changed = true;
  }
  // An inventory with nothing equipped in slots 1 to 5 is not written back.
  if (changed) SaveData::Set(SaveKeys::Inventory(), inventory);
}

void PlayerSelectScene::Update(float) {
  if (Input::GetBackKeyDown()) OnBackButton();
}

void PlayerSelectScene::OnBackButton() {
  if (isFade) return;
  isFade = true;
  GameUtility::RequestSE(SE::Cancel);
  // Nothing of the run is stored: the title offers character select again (the stored status).
  SceneFlow::LoadScene(SceneNames::Title, 0.5f);
}

void PlayerSelectScene::OnSelectOkButton() {
  if (isFade) return;
  isFade = true;
  GameUtility::RequestSE(SE::Tap4);
  // Just the random stages are forgotten between runs. clearNormalStageList stays, so Hard, once
  // opened by it, is still offered in the next run.
  if (!worldStageData.clearRandomStageList.empty()) {
    worldStageData.clearRandomStageList.clear();
    SaveData::Set(SaveKeys::WorldStages(), worldStageData);
  }
  // Equipment stays on when the same character is picked again, and with no earlier character (0)
  // there is no change to react to.
  if (lastCharacterNo != 0 && lastCharacterNo != selectCharacterNo) UnequipForNewCharacter();
  // A stored level other than Normal or Hard never reaches a run.
  const int gameLv = selectGameLv == 1 ? 1 : 0;
  SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(GamePlayManager::GamePlayStatus::Playing));
  SaveData::Set(SaveKeys::LastCharacter, selectCharacterNo);
  SaveData::Set(SaveKeys::SelectCharacter, selectCharacterNo);
  SaveData::Set(SaveKeys::GameLv, gameLv);
  SaveData::Set(SaveKeys::CharacterLv, 1);
  SaveData::Set(SaveKeys::CharacterExp, 0);
  SaveData::Set(SaveKeys::DisasterCount, 0);
  SaveData::Set(SaveKeys::DaysLeft, 3);
  SaveData::Set(SaveKeys::RandomEvent, 0);
  // One save after the last Set, so it covers the whole new run, and before Home is loaded.
  SceneFlow::Save();
  SceneFlow::LoadScene(SceneNames::Home, 0.6f);
}

void PlayerSelectScene::Register() {
  const std::string type = "PlayerSelectScene";
  ComponentRegistry::Register<PlayerSelectScene>(type);
  SCENE_HANDLER(PlayerSelectScene, OnSelectLeftButton);
  SCENE_HANDLER(PlayerSelectScene, OnSelectRightButton);
  SCENE_HANDLER(PlayerSelectScene, OnGameLvSelectButton);
  SCENE_HANDLER(PlayerSelectScene, OnSelectOkButton);
  SCENE_HANDLER(PlayerSelectScene, OnBackButton);
}

}  // namespace yorunagi
