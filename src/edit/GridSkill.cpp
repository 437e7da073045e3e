/*
 * Registers the skill grid's two cell components under the names their scene templates use.
 */
#include "edit/GridSkill.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

void GridSkill::Register() { platform::ComponentRegistry::Register<GridSkill>("GridSkill"); }

void GridSkillIcons::Register() { platform::ComponentRegistry::Register<GridSkillIcons>("GridSkillIcons"); }

}  // namespace yorunagi
