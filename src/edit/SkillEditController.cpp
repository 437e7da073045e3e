/*
 * Builds one grid cell per skill number, shows the details of the tapped cell and puts that skill
 * into one of six slots, writing the loadout to the save store. Initialize must run first, because
 * it loads the loadout and fills the cells and slot flags that the handlers read. A tap sets
 * selectSkillIndex, the slot window opens for that choice, and OnSkillSetButton passes the chosen
 * slot to EquipSkill. Unlocked skills are read from the character panel at each check, while the
 * open state of slots 4 to 6 is cached by CheckSkillLimit. Grid cells and slot buttons count from
 * 0, skills and slots from 1.
 */
#include "edit/SkillEditController.hpp"

#include <algorithm>
#include <sstream>

#include "edit/CharacterEditController.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/OptionalWidgets.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;
// The picture of a skill still to learn and of a slot with no skill in it.
constexpr const char* kNoSkillPicture = "SkillIcons/skillnone";
// The normal-level stage clears that open slots 4, 5 and 6.
constexpr int kSlotOpeningStages[] = {101, 102, 103};

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Default stream formatting drops trailing zeros, so 3.0f gives "3" and 2.5f gives "2.5", where
// std::to_string would give "3.000000".
std::string PlainNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// ---- start ---------------------------------------------------------------------------------

void SkillEditController::Initialize() {
  characterEditController = CharacterEditController::Find();
  // The character open in the edit panel takes precedence; the saved selection is used only when
  // no such panel is found.
  useCharacterNo = characterEditController != nullptr ? characterEditController->useCharacterNo
                                                      : SaveData::Get(SaveKeys::SelectCharacter);
  skillSetting = SaveData::Get(SaveKeys::SkillSettingOf(useCharacterNo));
  selectSkillIndex = -1;
  modal.CloseWindow();
  SetActive(skillSetPanel, false);
  // The grid has to exist before the next two calls: one sets a picture on each cell, the other
  // hangs the slot badges on cells.
  BuildGrid();
  UpdateCanUseSkills();
  UpdateEquipSkillIcon();
  ResetSkillInfo();
  CheckSkillLimit();
}

void SkillEditController::BuildGrid() {
  for (GridSkill* cell : gridCells)
    if (cell != nullptr) GameObject::Destroy(&cell->gameObject());
  gridCells.clear();
  gridSkills.clear();
  // This pointed into the first cell, which has just been destroyed, so it must not survive an
  // early return below.
  gridSkillIcons = nullptr;
  if (firstSkillCell == nullptr || skillCell == nullptr || skillGridContent == nullptr) return;
  const Vector2 origin =
      firstSkillCell->rectTransform() != nullptr ? firstSkillCell->rectTransform()->anchoredPosition : Vector2{};
  // Keeps the modulo and division below from dividing by zero when the scene sets a row length of
  // 0.
  const int perRow = std::max(skillGridRow, 1);
  for (int index = 0; index < gridSkillMax; ++index) {
    GameObject* cell = GameObject::Instantiate(index == 0 ? *firstSkillCell : *skillCell, skillGridContent);
    cell->name = "GridSkill" + std::to_string(index);
    cell->SetActive(true);
    // Cells fill left to right, then down. With 5 per row and steps of 116 and -100, index 7 is
    // column 2, row 1, and lies 232 right of and 100 below the first cell.
    const int column = index % perRow;
    const int row = index / perRow;
    if (RectTransform* rect = cell->rectTransform())
      rect->anchoredPosition = {origin.x + float(column) * skillGridOneX, origin.y + float(row) * skillGridOneY};
    auto* gridSkill = cell->GetComponent<GridSkill>();
    // A cell without the component is still stored, as null, so that position i always belongs to
    // skill i + 1. Readers of gridCells therefore check for null.
    gridCells.push_back(gridSkill);
    if (gridSkill == nullptr) continue;
    gridSkills[cell->name] = gridSkill;
    if (index == 0) gridSkillIcons = cell->GetComponent<GridSkillIcons>();
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    if (gridSkill->skillButton != nullptr)
      gridSkill->skillButton->onClick.AddListener([this, index] { OnGridSkill(index); });
  }
  if (gridSkillIcons != nullptr) SetActive(gridSkillIcons->skillSelectCursor, false);
}

// Returns a reference, so the fallback is an empty member rather than a temporary. Without a
// character panel every skill counts as locked.
const std::vector<int>& SkillEditController::BattleSkills() const {
  return characterEditController != nullptr ? characterEditController->skillTreeData.battleSkillList : noSkills;
}

bool SkillEditController::IsUnlocked(int skillNo) const { return Contains(BattleSkills(), skillNo); }

void SkillEditController::UpdateCanUseSkills() {
  for (std::size_t i = 0; i < gridCells.size(); ++i) {
    if (gridCells[i] == nullptr) continue;
    const int skillNo = static_cast<int>(i) + 1;
    SetPicture(gridCells[i]->skillImage,
               IsUnlocked(skillNo) ? GameUtility::GetSkillIconName(skillNo, useCharacterNo) : kNoSkillPicture);
  }
}

// ---- loadout display -----------------------------------------------------------------------

void SkillEditController::UpdateEquipSkillIcon() {
  for (int slot = 1; slot <= SkillSetting::kSlotCount; ++slot) {
    const int skillNo = skillSetting.Slot(slot);
    GameObject* badge = nullptr;
    // The template may carry fewer badges than there are slots; a slot beyond the list simply has
    // none.
    if (gridSkillIcons != nullptr && static_cast<std::size_t>(slot) <= gridSkillIcons->equipSkillIcons.size())
      badge = gridSkillIcons->equipSkillIcons[static_cast<std::size_t>(slot - 1)];
    Image* picture = static_cast<std::size_t>(slot) <= useSkillIcons.size() ? useSkillIcons[slot - 1] : nullptr;
    // A stored skill number with no cell (an edited save) shows as an empty slot.
    const bool hasCell = skillNo >= 1 && static_cast<std::size_t>(skillNo) <= gridCells.size() &&
                         gridCells[static_cast<std::size_t>(skillNo - 1)] != nullptr;
    if (!hasCell) {
      SetActive(badge, false);
      SetPicture(picture, kNoSkillPicture);
      continue;
    }
    if (badge != nullptr) {
      // Each slot owns one badge, and reparenting takes it off the cell of the slot's former
      // skill, so no old mark is left there.
      badge->SetParent(&gridCells[static_cast<std::size_t>(skillNo - 1)]->gameObject(), false);
      badge->SetActive(true);
    }
    SetPicture(picture, GameUtility::GetSkillIconName(skillNo, useCharacterNo));
  }
}

void SkillEditController::CheckSkillLimit() {
  const WorldStageData world = SaveData::Get(SaveKeys::WorldStages());
  GameObject* const marks[] = {skillIconLimit4, skillIconLimit5, skillIconLimit6};
  GameObject* const buttons[] = {skillSetButtonLimit4, skillSetButtonLimit5, skillSetButtonLimit6};
  // Entry i stands for slot i + 4: i = 1 is slot 5, opened by stage 102. The button and the limit
  // mark are always set to opposite states.
  for (int i = 0; i < 3; ++i) {
    slotOpen[i] = Contains(world.clearNormalStageList, kSlotOpeningStages[i]);
    SetActive(buttons[i], slotOpen[i]);
    SetActive(marks[i], !slotOpen[i]);
  }
}

bool SkillEditController::IsSlotOpenedByWorld(int slotNo) {
  if (slotNo < 1 || slotNo > SkillSetting::kSlotCount) return false;
  if (slotNo < kLimitedSlotFirst) return true;
  // Slot 6 gives index 6 - 4 = 2 and so looks for stage 103. The range check above keeps this
  // index inside the three entries.
  return Contains(SaveData::Get(SaveKeys::WorldStages()).clearNormalStageList,
                  kSlotOpeningStages[slotNo - kLimitedSlotFirst]);
}

// Answers from the flags of the last CheckSkillLimit, so slots 4 to 6 count as closed before
// Initialize, and a later stage clear shows only after it runs again.
bool SkillEditController::IsSlotOpen(int slotNo) const {
  if (slotNo < 1 || slotNo > SkillSetting::kSlotCount) return false;
  return slotNo < kLimitedSlotFirst || slotOpen[slotNo - kLimitedSlotFirst];
}

// ---- info ----------------------------------------------------------------------------------

std::string SkillEditController::Label(int labelNo, const std::string& value) const {
  // The number selects the heading's own text key: 1 reads Word_SkillInfoName1, used for the cost,
  // and 2 reads Word_SkillInfoName2, used for the cool time.
  return GamePlayManager::LocalizeFormat(
      "Word_SkillInfoHeading", GamePlayManager::LocalizeText("Word_SkillInfoName" + std::to_string(labelNo)), value);
}

void SkillEditController::OnGridSkill(int indexNo) {
  if (indexNo < 0 || indexNo >= gridSkillMax) return;
  // Locked skills can be selected too; UpdateSkillInfo then hides their details and the set
  // button.
  selectSkillIndex = indexNo;
  if (gridSkillIcons != nullptr && gridSkillIcons->skillSelectCursor != nullptr &&
      static_cast<std::size_t>(indexNo) < gridCells.size() && gridCells[indexNo] != nullptr) {
    gridSkillIcons->skillSelectCursor->SetParent(&gridCells[indexNo]->gameObject(), false);
    gridSkillIcons->skillSelectCursor->SetActive(true);
  }
  UpdateSkillInfo();
  GameUtility::RequestSE(SE::Tap1);
}

void SkillEditController::UpdateSkillInfo() {
  const int skillNo = selectSkillIndex + 1;
  const Entity_SkillData::Param* row =
      DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(skillNo, useCharacterNo));
  if (row == nullptr) return;
  if (!IsUnlocked(skillNo)) {
    const std::string unknown = GamePlayManager::LocalizeText("Word_SkillUnknown");
    const std::string unknownValue = GamePlayManager::LocalizeText("Word_SkillUnknownValue");
    SetText(skillInfoName, unknown);
    SetText(skillInfoDescription, unknown);
    SetText(skillInfoCost, Label(1, unknownValue));
    SetText(skillInfoCoolTime, Label(2, unknownValue));
    SetActive(skillInfoSetButton, false);
    return;
  }
  SetText(skillInfoName, GamePlayManager::LocalizeName(row->NameKey));
  SetText(skillInfoDescription, GamePlayManager::LocalizeText(row->TextKey));
  SetText(skillInfoCost, Label(1, std::to_string(row->Cost)));
  SetText(skillInfoCoolTime, Label(2, GamePlayManager::LocalizeFormat("Word_Seconds", PlainNumber(row->CoolTime))));
  SetActive(skillInfoSetButton, true);
}

void SkillEditController::ResetSkillInfo() {
  // Nothing chosen yet: say what to do rather than show blanks.
  SetText(skillInfoName, GamePlayManager::LocalizeText("Word_SkillInfoPick"));
  SetText(skillInfoDescription, "");
  SetText(skillInfoCost, Label(1, "-"));
  SetText(skillInfoCoolTime, Label(2, "-"));
  SetActive(skillInfoSetButton, false);
}

// Drops the selection and any open slot window but leaves the grid and the loadout as they are.
void SkillEditController::ResetSkillEditUI() {
  selectSkillIndex = -1;
  if (gridSkillIcons != nullptr) SetActive(gridSkillIcons->skillSelectCursor, false);
  if (modal.IsWindowOpen()) {
    modal.CloseWindow();
    SetActive(skillSetPanel, false);
  }
  ResetSkillInfo();
}

// ---- slot choice ---------------------------------------------------------------------------

void SkillEditController::OnShowSkillSetWindow() {
  // With nothing selected the index is -1, so this asks for skill 0, which is refused unless the
  // unlocked list holds 0.
  if (modal.IsWindowOpen() || !IsUnlocked(selectSkillIndex + 1)) return;
  const Entity_SkillData::Param* row =
      DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(selectSkillIndex + 1, useCharacterNo));
  modal.OpenWindow();
  SetText(skillSetName, GameUtility::LabelText(row != nullptr ? GamePlayManager::LocalizeName(row->NameKey) : ""));
  SetActive(skillSetPanel, true);
  GameUtility::RequestSE(SE::Tap1);
}

void SkillEditController::OnSkillSetButton(int setButtonNo) {
  if (!modal.AcceptsWindowTap()) return;
  // A closed slot or a skill still locked takes nothing, whatever pressed the button.
  if (!IsSlotOpen(setButtonNo + 1) || !IsUnlocked(selectSkillIndex + 1)) {
    // The window stays open after a refusal, so another slot can be tried at once.
    GameUtility::RequestSE(SE::Cancel);
    return;
  }
  modal.CloseWindow();
  SetActive(skillSetPanel, false);
  EquipSkill(setButtonNo);
  GameUtility::RequestSE(SE::Tap3);
}

void SkillEditController::OnHideSkillSetWindow() {
  if (!modal.AcceptsWindowTap()) return;
  modal.CloseWindow();
  SetActive(skillSetPanel, false);
  GameUtility::RequestSE(SE::Cancel);
}

// Returns a button number from 0, not a slot number, or -1 when the skill is in no slot. If a
// loaded setting holds the skill twice, the higher slot is found.
int SkillEditController::CheckOldSkillSetButton(int skillNo) const {
  for (int slot = SkillSetting::kSlotCount; slot >= 1; --slot)
    if (skillSetting.Slot(slot) == skillNo) return slot - 1;
  return -1;
}

void SkillEditController::EquipSkill(int setButtonNo) {
  const int skillNo = selectSkillIndex + 1;
  // Both reads must come before the write. Searching afterwards could find the slot just filled,
  // and the swap would be skipped, leaving the skill in two slots.
  const int old = CheckOldSkillSetButton(skillNo);
  const int previous = skillSetting.Slot(setButtonNo + 1);
  skillSetting.SetSlot(setButtonNo + 1, skillNo);
  // With skill 7 in slot 2 and skill 3 in slot 5, button 4 puts 7 into slot 5 and 3 into slot 2. A
  // skill that was in no slot just replaces the previous one, which leaves the loadout.
  if (old >= 0 && old != setButtonNo) skillSetting.SetSlot(old + 1, previous);
  UpdateEquipSkillIcon();
  if (characterEditController != nullptr) characterEditController->UpdateSkillInfo();
  SaveData::Set(SaveKeys::SkillSettingOf(useCharacterNo), skillSetting);
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->isFlgSave = true;
}

// ---- registration --------------------------------------------------------------------------

SkillEditController* SkillEditController::Find() {
  // The search by type covers both a missing tag and a tagged object without this component.
  if (GameObject* tagged = GameObject::FindWithTag("SkillEdit"))
    if (auto* found = tagged->GetComponent<SkillEditController>()) return found;
  return GameObject::FindObjectOfType<SkillEditController>(true);
}

void SkillEditController::Register() {
  const std::string type = "SkillEditController";
  using C = SkillEditController;
  ComponentRegistry::Register<C>(type);
  // OnGridSkill is not listed because BuildGrid binds the cell buttons in code.
  SCENE_HANDLER(C, OnShowSkillSetWindow);
  SCENE_HANDLER(C, OnSkillSetButton);
  SCENE_HANDLER(C, OnHideSkillSetWindow);
}

}  // namespace yorunagi
