#include "edit/EditComponents.hpp"

#include "edit/ItemEditController.hpp"

namespace yorunagi {

void RegisterEditComponents() { ItemEditController::Register(); }

}  // namespace yorunagi
