#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/GridSkill.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/InputGate.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

class CharacterEditController;

// The skill panel: which of the character's unlocked skills go into the six battle slots.
// Slots 4 to 6 open with the first three stage clears on the normal level. Tagged "SkillEdit".
class SkillEditController : public platform::ComponentOf<SkillEditController> {
 public:
  static constexpr int kLimitedSlotFirst = 4;

  SkillSetting skillSetting;
  int useCharacterNo = 1;
  int selectSkillIndex = -1;  // skill number = index + 1
  platform::InputGate modal;
  std::map<std::string, GridSkill*> gridSkills;
  std::vector<GridSkill*> gridCells;  // the same cells by index
  SCENE_VALUE(int, skillGridRow, 5);
  SCENE_VALUE(float, skillGridOneX, 116.0f);
  SCENE_VALUE(float, skillGridOneY, -100.0f);
  SCENE_VALUE(int, gridSkillMax, 15);
  CharacterEditController* characterEditController = nullptr;

  SCENE_REFS(platform::Image, useSkillIcons);  // slot order
  SCENE_OBJECT(firstSkillCell);                // the first cell's template (with badges and cursor)
  SCENE_OBJECT(skillCell);                     // every other cell's template
  SCENE_OBJECT(skillGridContent);
  SCENE_REF(platform::Text, skillInfoName);
  SCENE_REF(platform::Text, skillInfoDescription);
  SCENE_REF(platform::Text, skillInfoCost);
  SCENE_REF(platform::Text, skillInfoCoolTime);
  SCENE_OBJECT(skillInfoSetButton);
  SCENE_OBJECT(skillSetPanel);
  SCENE_REF(platform::Text, skillSetName);
  SCENE_OBJECT(skillIconLimit4);
  SCENE_OBJECT(skillIconLimit5);
  SCENE_OBJECT(skillIconLimit6);
  SCENE_OBJECT(skillSetButtonLimit4);
  SCENE_OBJECT(skillSetButtonLimit5);
  SCENE_OBJECT(skillSetButtonLimit6);

  void Initialize();
  void ResetSkillEditUI();
  void UpdateCanUseSkills();

  void OnGridSkill(int indexNo);
  void OnShowSkillSetWindow();
  void OnSkillSetButton(int setButtonNo);
  void OnHideSkillSetWindow();

  // Slot 1 to 6 can take a skill (4 to 6 after their stage clears).
  bool IsSlotOpen(int slotNo) const;
  // The same from the save, for a panel that may ask before this one has started.
  static bool IsSlotOpenedByWorld(int slotNo);
  bool IsUnlocked(int skillNo) const;

  static SkillEditController* Find();
  static void Register();

 private:
  void BuildGrid();
  void UpdateEquipSkillIcon();
  void UpdateSkillInfo();
  void ResetSkillInfo();
  void CheckSkillLimit();
  void EquipSkill(int setButtonNo);
  int CheckOldSkillSetButton(int skillNo) const;
  std::string Label(int labelNo, const std::string& value) const;
  const std::vector<int>& BattleSkills() const;

  GridSkillIcons* gridSkillIcons = nullptr;
  bool slotOpen[3] = {false, false, false};  // slots 4 to 6
  std::vector<int> noSkills;
};

}  // namespace yorunagi
