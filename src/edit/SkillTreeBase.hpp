#pragma once

#include <vector>

#include "edit/SkillTreeItem.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

class CharacterEditController;

// One page of a character's skill tree, made from its page template.
class SkillTreeBase : public platform::ComponentOf<SkillTreeBase> {
 public:
  SCENE_VALUE(int, skillTreeNo, 0);  // pages of a character are numbered 0.. in list order
  SCENE_REFS(SkillTreeItem, skillTreeItems);
  CharacterEditController* characterEditController = nullptr;

  // Links the page to the panel, colours its items by the open list and binds their buttons.
  void InitSkillTreeBase(CharacterEditController& panel, const std::vector<int>& openIdList);
  void OnSkillTreeItemSelect(int index, int id, SkillTreeItem::TreeItemType itemType,
                             SkillTreeItem::OpenSkillType openType, int openSkillId, int openCost);
  // The item at `index`, or nullptr when the page has none there.
  SkillTreeItem* ItemAt(int index) const;

  static void Register();
};

}  // namespace yorunagi
