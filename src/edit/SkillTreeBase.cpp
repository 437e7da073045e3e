/*
 * Connects a page's items to the character panel: InitSkillTreeBase colours each item and binds
 * its button, and a press passes that item's values on to the panel's detail window.
 */
#include "edit/SkillTreeBase.hpp"

#include "edit/CharacterEditController.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

void SkillTreeBase::InitSkillTreeBase(CharacterEditController& panel, const std::vector<int>& openIdList) {
  characterEditController = &panel;
  for (SkillTreeItem* item : skillTreeItems) {
    if (item == nullptr) continue;
    item->CheckExistSkillTreeItem(openIdList);
    if (item->button == nullptr) continue;
    // The listener keeps the item pointer and reads its fields at the press, so later changes to
    // them count. Every call adds another listener, so a page is meant to be initialized once.
    item->button->onClick.AddListener([this, item] {
      OnSkillTreeItemSelect(item->skillTreeItemIndex, item->skillTreeItemId, item->treeItemType, item->openType,
                            item->openSkillId, item->openCost);
    });
  }
}

void SkillTreeBase::OnSkillTreeItemSelect(int index, int id, SkillTreeItem::TreeItemType itemType,
                                          SkillTreeItem::OpenSkillType openType, int openSkillId, int openCost) {
  if (characterEditController == nullptr) return;
  characterEditController->OnShowSkillTreeItemDetailWindow(index, id, itemType, openType, openSkillId, openCost);
}

SkillTreeItem* SkillTreeBase::ItemAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= skillTreeItems.size()) return nullptr;
  return skillTreeItems[static_cast<std::size_t>(index)];
}

void SkillTreeBase::Register() { ComponentRegistry::Register<SkillTreeBase>("SkillTreeBase"); }

}  // namespace yorunagi
