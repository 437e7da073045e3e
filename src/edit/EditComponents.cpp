#include "edit/EditComponents.hpp"

#include "edit/CharacterEditComponents.hpp"
#include "edit/EditParent.hpp"
#include "edit/ItemEditController.hpp"
#include "services/BuildUpEffect.hpp"

namespace yorunagi {

void RegisterEditComponents() {
  EditParent::Register();
  ItemEditController::Register();
  RegisterBuildUpEffect();            // the sparkle of the build-up window
  RegisterCharacterEditComponents();  // the character and skill panels
}

}  // namespace yorunagi
