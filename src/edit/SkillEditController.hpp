#pragma once

#include <map>
#include <string>

#include "edit/EditParent.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// One cell of the skill grid: references only.
class GridSkill : public platform::ComponentOf<GridSkill> {
 public:
  SCENE_REF(platform::Image, skillImage);
  SCENE_REF(platform::Button, skillButton);
};

// The skill panel of the edit area: the character's fifteen skills, the six-slot loadout and
// the window that places the chosen skill into a slot.
class SkillEditController : public platform::ComponentOf<SkillEditController> {
 public:
  SkillSetting skillSetting;
  SkillTreeData skillTreeData;
  WorldStageData worldStageData;
  int selectSkillIndex = -1;
  bool isOpenSubWindow = false;
  std::map<std::string, GridSkill*> gridSkills;
  EditParent* editParent = nullptr;
  int useCharacterNo = 1;

  SCENE_VALUE(int, skillGridRow, 5);
  SCENE_VALUE(float, skillGridOneX, 116.0f);
  SCENE_VALUE(float, skillGridOneY, -100.0f);
  SCENE_VALUE(int, gridSkillMax, 15);
  SCENE_VALUE(std::string, gridSkillTemplate, "UI/Edit/SkillGridCell");

  SCENE_OBJECT(gridContent);
  SCENE_REFS(platform::Image, useSkillIcons);
  SCENE_OBJECTS(equipSkillIcons);
  SCENE_OBJECT(skillSelectCursor);
  SCENE_REF(platform::Text, skillInfoName);
  SCENE_REF(platform::Text, skillInfoDescription);
  SCENE_REF(platform::Text, skillInfoCost);
  SCENE_REF(platform::Text, skillInfoCoolTime);
  SCENE_OBJECT(skillInfoSetButton);
  SCENE_OBJECT(skillSetPanel);
  SCENE_REF(platform::Text, skillSetName);
  SCENE_OBJECTS(skillIconLimits);     // lock marks over slots 4..6
  SCENE_OBJECTS(skillSetButtonLimits);  // slot buttons 4..6

  void Initialize();
  void ResetSkillEditUI();
  void UpdateCanUseSkills();

  void OnGridSkill(int indexNo);
  void OnShowSkillSetWindow();
  void OnSkillSetButton(int setButtonNo);
  void OnHideSkillSetWindow();

  static void Register();

 private:
  void BuildGrid();
  void UpdateEquipSkillIcon();
  void UpdateSkillInfo();
  void ResetSkillInfo();
  void CheckSkillLimit();
  void EquipSkill(int slotIndex);
};

}  // namespace yorunagi
