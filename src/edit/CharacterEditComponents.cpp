/*
 * Registers the edit screens' component types in one call; a new component for these panels needs
 * its own Register line here to be included.
 */
#include "edit/CharacterEditComponents.hpp"

#include "edit/CharacterEditController.hpp"
#include "edit/GridSkill.hpp"
#include "edit/SkillEditController.hpp"
#include "edit/SkillTreeBase.hpp"
#include "edit/SkillTreeItem.hpp"

namespace yorunagi {

void RegisterCharacterEditComponents() {
  CharacterEditController::Register();
  SkillTreeBase::Register();
  SkillTreeItem::Register();
  SkillEditController::Register();
  GridSkill::Register();
  GridSkillIcons::Register();
}

}  // namespace yorunagi
