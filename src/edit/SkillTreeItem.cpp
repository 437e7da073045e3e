/*
 * Colours a skill tree item by whether its id is in the open list, and tells whether its
 * prerequisites are all in that list. The list comes from the caller on every call and no result
 * is kept, so the colouring must be run again after the list changes. The rest pairs the enum
 * values with their names and registers the component.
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

void SkillTreeItem::CheckExistSkillTreeItem(const std::vector<int>& openIdList) {
  // For an item 5 that requires 2 and 3, the list {2} leaves it dim, {2, 3} adds the ring, and {2,
  // 3, 5} shows it in full colour without the ring.
  const bool isOpen = Contains(openIdList, skillTreeItemId);
  // What can be opened next (every prerequisite open) wears a gold ring among the grey ones.
  const bool isNext = !isOpen && CheckOpenSkillTreeItem(openIdList);
  if (button != nullptr) {
    if (auto* picture = button->gameObject().GetComponent<Image>())
      picture->color = isOpen ? Color::White() : kClosedColor;
    if (GameObject* ring = button->gameObject().FindChild("NextRing")) ring->SetActive(isNext);
  }
  // The lines follow this item's own state, so they stay grey while it is closed, even when its
  // prerequisites are open.
  for (Image* line : requestLines)
    if (line != nullptr) line->color = isOpen ? kOpenLineColor : kClosedLineColor;
}

// Looks at prerequisites only; whether the item is already open or its cost can be paid is not
// considered here.
bool SkillTreeItem::CheckOpenSkillTreeItem(const std::vector<int>& openIdList) const {
  return std::all_of(requestSkillTreeIds.begin(), requestSkillTreeIds.end(),
                     [&](int id) { return Contains(openIdList, id); });
}

// The parameter is unnamed because only its type matters: it selects the overload for this enum.
const platform::SceneEnumList<SkillTreeItem::TreeItemType>& SceneEnumNames(SkillTreeItem::TreeItemType) {
  using T = SkillTreeItem::TreeItemType;
  static const platform::SceneEnumList<T> names{{"HpUp", T::HpUp},
                                                {"SpUp", T::SpUp},
                                                {"AtkUp", T::AtkUp},
                                                {"DefUp", T::DefUp},
                                                {"SpiritAtkUp", T::SpiritAtkUp},
                                                {"SpiritDefUp", T::SpiritDefUp},
                                                {"VariousUp", T::VariousUp},
                                                {"GetSkill", T::GetSkill}};
  return names;
}

const platform::SceneEnumList<SkillTreeItem::OpenSkillType>& SceneEnumNames(SkillTreeItem::OpenSkillType) {
  using O = SkillTreeItem::OpenSkillType;
  static const platform::SceneEnumList<O> names{{"Passive", O::Passive}, {"Battle", O::Battle}};
  return names;
}

void SkillTreeItem::Register() { ComponentRegistry::Register<SkillTreeItem>("SkillTreeItem"); }

}  // namespace yorunagi
