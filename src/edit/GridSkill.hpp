#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {

// One cell of the skill grid.
class GridSkill : public platform::ComponentOf<GridSkill> {
 public:
  SCENE_REF(platform::Image, skillImage);
  SCENE_REF(platform::Button, skillButton);

  static void Register();
};

// The first cell also carries the loadout badges (one per slot) and the selection cursor.
class GridSkillIcons : public platform::ComponentOf<GridSkillIcons> {
 public:
  SCENE_OBJECTS(equipSkillIcons);  // slot 1 to 6
  SCENE_OBJECT(skillSelectCursor);

  static void Register();
};

}  // namespace yorunagi
