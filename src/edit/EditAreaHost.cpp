/*
 * Gathers the scene's edit parts into an EditPanels value and forwards menu taps to it, with
 * menuType as the record of the panel shown.
 */
#include "edit/EditAreaHost.hpp"

namespace yorunagi {

void EditAreaHost::OnShowCharacter() { EditArea().Choose(menuType, MenuType::Character); }

void EditAreaHost::OnShowItemEdit() { EditArea().Choose(menuType, MenuType::ItemEdit); }

void EditAreaHost::OnShowSkillEdit() { EditArea().Choose(menuType, MenuType::SkillEdit); }

// Makes no sound and does not stop when type is already shown. Show needs the old menuType, so it
// is replaced afterwards.
void EditAreaHost::ShowMenu(MenuType type) {
  EditArea().Show(menuType, type);
  menuType = type;
}

EditPanels EditAreaHost::EditArea() const {
  return {editParent,  characterEditController, itemEditController, skillEditController, characterUI, itemEditUI,
          skillEditUI, characterEditButton,     itemEditButton,     skillEditButton};
}

}  // namespace yorunagi
