#include "edit/EditComponents.hpp"

#include "edit/CharacterEditComponents.hpp"
#include "edit/EditParent.hpp"
#include "edit/ItemEditController.hpp"

namespace yorunagi {

void RegisterEditComponents() {
  EditParent::Register();
  ItemEditController::Register();
  RegisterCharacterEditComponents();  // the character and skill panels
}

}  // namespace yorunagi
