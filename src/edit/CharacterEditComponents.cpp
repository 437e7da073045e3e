#include "edit/CharacterEditComponents.hpp"

#include "edit/CharacterEditController.hpp"

namespace yorunagi {

void RegisterCharacterEditComponents() { CharacterEditController::Register(); }

}  // namespace yorunagi
