#include "edit/SkillEditController.hpp"

#include <fmt/format.h>

#include "edit/CharacterEditController.hpp"
#include "edit/SkillLoadout.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"

namespace yorunagi {
namespace {

using SE = GameUtility::SEType;
constexpr const char* kLockedSkill = "SkillIcons/skillnone";
constexpr const char* kHidden = "？？？？？";

std::string Label(const char* key) { return "【" + GamePlayManager::LocalizeText(key) + "】 "; }

platform::Vector2 CellPosition(int index, int row, float oneX, float oneY) {
  return {static_cast<float>(index % row) * oneX, static_cast<float>(index / row) * oneY};
}

}  // namespace

void SkillEditController::Initialize() {
  // The header may sit in a hidden window: the search includes inactive objects.
  if (editParent == nullptr) editParent = platform::GameObject::FindObjectOfType<EditParent>(true);
  useCharacterNo = editParent != nullptr ? editParent->useCharacterNo : SaveData::Get(SaveKeys::SelectCharacter);
  skillSetting = SaveData::Get(SaveKeys::SkillSettingOf(useCharacterNo));
  skillTreeData = SaveData::Get(SaveKeys::SkillTreeOf(useCharacterNo));
  worldStageData = SaveData::Get(SaveKeys::WorldStages());
  BuildGrid();
  skillSelectCursor->SetActive(false);
  skillSetPanel->SetActive(false);
  UpdateCanUseSkills();
  UpdateEquipSkillIcon();
  ResetSkillInfo();
  CheckSkillLimit();
}

void SkillEditController::BuildGrid() {
  if (!gridSkills.empty()) return;
  std::string error;
  const auto cellTemplate = platform::SceneFile::LoadTemplate(gridSkillTemplate, error);
  if (cellTemplate == nullptr) return;
  for (int index = 0; index < gridSkillMax; ++index) {
    platform::GameObject* cell = platform::GameObject::Instantiate(*cellTemplate, gridContent);
    cell->name = "GridSkill" + std::to_string(index);
    if (platform::RectTransform* rect = cell->rectTransform()) {
      rect->anchoredPosition = CellPosition(index, skillGridRow, skillGridOneX, skillGridOneY);
    }
    auto* gridSkill = cell->GetComponent<GridSkill>();
    if (gridSkill == nullptr) continue;
    gridSkills[cell->name] = gridSkill;
    gridSkill->skillButton->onClick.AddListener([this, index] { OnGridSkill(index); });
  }
  for (platform::GameObject* badge : equipSkillIcons) badge->SetAsLastSibling();
  skillSelectCursor->SetAsLastSibling();
}

void SkillEditController::UpdateCanUseSkills() {
  skillTreeData = SaveData::Get(SaveKeys::SkillTreeOf(useCharacterNo));
  for (int index = 0; index < gridSkillMax; ++index) {
    const auto found = gridSkills.find("GridSkill" + std::to_string(index));
    if (found == gridSkills.end()) continue;
    const bool unlocked = SkillLoadout::IsUnlocked(index + 1, skillTreeData);
    found->second->skillImage->SetSprite(unlocked ? GameUtility::GetSkillIconName(index + 1, useCharacterNo)
                                                  : kLockedSkill);
  }
}

void SkillEditController::UpdateEquipSkillIcon() {
  for (int slot = 1; slot <= SkillLoadout::kSlotCount; ++slot) {
    const int skillNo = skillSetting.Slot(slot);
    // A stored skill number outside the grid shows as an empty slot.
    const bool shown = skillNo >= 1 && skillNo <= gridSkillMax;
    if (slot <= static_cast<int>(equipSkillIcons.size())) {
      platform::GameObject* badge = equipSkillIcons[static_cast<std::size_t>(slot - 1)];
      badge->SetActive(shown);
      if (shown && badge->rectTransform() != nullptr) {
        badge->rectTransform()->anchoredPosition = CellPosition(skillNo - 1, skillGridRow, skillGridOneX, skillGridOneY);
      }
    }
    if (slot <= static_cast<int>(useSkillIcons.size())) {
      useSkillIcons[static_cast<std::size_t>(slot - 1)]->SetSprite(
          shown ? GameUtility::GetSkillIconName(skillNo, useCharacterNo) : kLockedSkill);
    }
  }
}

void SkillEditController::CheckSkillLimit() {
  for (int slot = 4; slot <= SkillLoadout::kSlotCount; ++slot) {
    const bool open = SkillLoadout::IsSlotOpen(slot, worldStageData);
    const auto at = static_cast<std::size_t>(slot - 4);
    if (at < skillIconLimits.size()) skillIconLimits[at]->SetActive(!open);
    if (at < skillSetButtonLimits.size()) skillSetButtonLimits[at]->SetActive(open);
  }
}

void SkillEditController::ResetSkillInfo() {
  skillInfoName->text = "-";
  skillInfoDescription->text = "-";
  skillInfoCost->text = Label("Word_SkillInfoName1") + "-";
  skillInfoCoolTime->text = Label("Word_SkillInfoName2") + "-";
  skillInfoSetButton->SetActive(false);
}

void SkillEditController::ResetSkillEditUI() {
  selectSkillIndex = -1;
  skillSelectCursor->SetActive(false);
  if (isOpenSubWindow) {
    isOpenSubWindow = false;
    skillSetPanel->SetActive(false);
  }
  ResetSkillInfo();
}

void SkillEditController::OnGridSkill(int indexNo) {
  if (isOpenSubWindow || indexNo < 0 || indexNo >= gridSkillMax) return;
  selectSkillIndex = indexNo;
  skillSelectCursor->rectTransform()->anchoredPosition =
      CellPosition(indexNo, skillGridRow, skillGridOneX, skillGridOneY);
  skillSelectCursor->SetActive(true);
  UpdateSkillInfo();
  GameUtility::RequestSE(SE::Tap1);
}

void SkillEditController::UpdateSkillInfo() {
  const int skillNo = selectSkillIndex + 1;
  const auto* row = DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(skillNo, useCharacterNo));
  if (row == nullptr) return;
  if (!SkillLoadout::IsUnlocked(skillNo, skillTreeData)) {
    skillInfoName->text = kHidden;
    skillInfoDescription->text = kHidden;
    skillInfoCost->text = Label("Word_SkillInfoName1") + "？？";
    skillInfoCoolTime->text = Label("Word_SkillInfoName2") + "？？";
    skillInfoSetButton->SetActive(false);
    return;
  }
  skillInfoName->text = GamePlayManager::LocalizeName(row->NameKey);
  skillInfoDescription->text = GamePlayManager::LocalizeText(row->TextKey);
  skillInfoCost->text = Label("Word_SkillInfoName1") + std::to_string(row->Cost);
  skillInfoCoolTime->text = Label("Word_SkillInfoName2") + fmt::format("{}", row->CoolTime);
  skillInfoSetButton->SetActive(true);
}

void SkillEditController::OnShowSkillSetWindow() {
  if (isOpenSubWindow || selectSkillIndex < 0) return;
  const auto* row =
      DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(selectSkillIndex + 1, useCharacterNo));
  isOpenSubWindow = true;
  skillSetName->text = "【" + (row != nullptr ? GamePlayManager::LocalizeName(row->NameKey) : std::string("-")) + "】";
  CheckSkillLimit();
  skillSetPanel->SetActive(true);
  GameUtility::RequestSE(SE::Tap1);
}

void SkillEditController::OnSkillSetButton(int setButtonNo) {
  if (!isOpenSubWindow) return;
  isOpenSubWindow = false;
  skillSetPanel->SetActive(false);
  EquipSkill(setButtonNo);
  GameUtility::RequestSE(SE::Tap3);
}

void SkillEditController::OnHideSkillSetWindow() {
  if (!isOpenSubWindow) return;
  isOpenSubWindow = false;
  skillSetPanel->SetActive(false);
  GameUtility::RequestSE(SE::Cancel);
}

void SkillEditController::EquipSkill(int slotIndex) {
  // The slot's opening and the skill's unlock are checked again here, not only by the buttons.
  if (!SkillLoadout::Place(skillSetting, slotIndex + 1, selectSkillIndex + 1, skillTreeData, worldStageData)) return;
  UpdateEquipSkillIcon();
  SaveData::Set(SaveKeys::SkillSettingOf(useCharacterNo), skillSetting);
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->isFlgSave = true;
  if (CharacterEditController* character = CharacterEditController::Find()) character->UpdateSkillInfo();
}

void SkillEditController::Register() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<GridSkill>("GridSkill");
  const std::string type = "SkillEditController";
  ComponentRegistry::Register<SkillEditController>(type);
  using C = SkillEditController;
  ComponentRegistry::Handler<C>(type, "OnShowSkillSetWindow", &C::OnShowSkillSetWindow);
  ComponentRegistry::Handler<C>(type, "OnSkillSetButton", &C::OnSkillSetButton);
  ComponentRegistry::Handler<C>(type, "OnHideSkillSetWindow", &C::OnHideSkillSetWindow);
}

}  // namespace yorunagi
