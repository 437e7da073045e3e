#include "edit/EditComponents.hpp"

#include "edit/EditParent.hpp"
#include "edit/ItemEditController.hpp"
#include "edit/SkillEditController.hpp"

namespace yorunagi {

void RegisterEditComponents() {
  EditParent::Register();
  ItemEditController::Register();
  SkillEditController::Register();
}

}  // namespace yorunagi
