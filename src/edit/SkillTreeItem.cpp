/*
 * Colours a skill tree item by whether its id is in the list of opened ids, and tests its
 * prerequisites against the same kind of list. Neither method keeps the result, so the colours
 * have to be refreshed when the list changes.
 */
#include "edit/SkillTreeItem.hpp"

#include <algorithm>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

namespace {

const Color kClosedColor = Color::FromBytes(104, 104, 104);  // dim, yet dark pictures still read
const Color kClosedLineColor = Color::FromBytes(110, 104, 96);
const Color kOpenLineColor = Color::FromBytes(240, 200, 90);

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The lines follow this item's own state, not that of the prerequisites they come from.
void SkillTreeItem::CheckExistSkillTreeItem(const std::vector<int>& openIdList) {
  const bool isOpen = Contains(openIdList, skillTreeItemId);
  if (button != nullptr)
    if (auto* picture = button->gameObject().GetComponent<Image>())
      picture->color = isOpen ? Color::White() : kClosedColor;
  for (Image* line : requestLines)
    if (line != nullptr) line->color = isOpen ? kOpenLineColor : kClosedLineColor;
}

// Tests only the prerequisites, not whether the item itself is open or affordable. With
// prerequisites 2 and 5, a list of {2} fails and {2, 5} passes.
bool SkillTreeItem::CheckOpenSkillTreeItem(const std::vector<int>& openIdList) const {
  return std::all_of(requestSkillTreeIds.begin(), requestSkillTreeIds.end(),
                     [&](int id) { return Contains(openIdList, id); });
}

void SkillTreeItem::Register() {
  // The two enums are plain members, so their scene names are mapped to values here; a new enum
  // value needs its entry too.
  ComponentRegistry::Register<SkillTreeItem>("SkillTreeItem", [](SkillTreeItem& item, SceneFields& f) {
    f.Enum("treeItemType", item.treeItemType,
           {{"HpUp", TreeItemType::HpUp},
            {"SpUp", TreeItemType::SpUp},
            {"AtkUp", TreeItemType::AtkUp},
            {"DefUp", TreeItemType::DefUp},
            {"SpiritAtkUp", TreeItemType::SpiritAtkUp},
            {"SpiritDefUp", TreeItemType::SpiritDefUp},
            {"VariousUp", TreeItemType::VariousUp},
            {"GetSkill", TreeItemType::GetSkill}});
    f.Enum("openType", item.openType, {{"Passive", OpenSkillType::Passive}, {"Battle", OpenSkillType::Battle}});
  });
}

}  // namespace yorunagi
