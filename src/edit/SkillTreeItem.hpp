#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {

// One item of a skill tree page; its values are set on the page template.
class SkillTreeItem : public platform::ComponentOf<SkillTreeItem> {
 public:
  enum class TreeItemType : int {
    HpUp = 1,
    SpUp = 2,
    AtkUp = 3,
    DefUp = 4,
    SpiritAtkUp = 5,
    SpiritDefUp = 6,
    VariousUp = 7,
    GetSkill = 8
  };
  enum class OpenSkillType : int { Passive = 1, Battle = 2 };

  SCENE_VALUE(int, skillTreeItemIndex, 0);  // position in the page's item list
  SCENE_VALUE(TreeItemType, treeItemType, TreeItemType::HpUp);
  SCENE_VALUE(int, skillTreeItemId, 0);
  SCENE_REF(platform::Button, button);
  SCENE_VALUE(std::vector<int>, requestSkillTreeIds);
  SCENE_VALUE(OpenSkillType, openType, OpenSkillType::Passive);
  SCENE_VALUE(int, openSkillId, 0);           // battle skill number of a Battle item
  SCENE_VALUE(int, openCost, 0);              // character points
  SCENE_REFS(platform::Image, requestLines);  // the lines drawn from its prerequisites

  // Opened items show their picture and lines in full colour, the others grey.
  void CheckExistSkillTreeItem(const std::vector<int>& openIdList);
  // Every prerequisite is open (none: always).
  bool CheckOpenSkillTreeItem(const std::vector<int>& openIdList) const;

  static void Register();
};

const platform::SceneEnumList<SkillTreeItem::TreeItemType>& SceneEnumNames(SkillTreeItem::TreeItemType);
const platform::SceneEnumList<SkillTreeItem::OpenSkillType>& SceneEnumNames(SkillTreeItem::OpenSkillType);

}  // namespace yorunagi
