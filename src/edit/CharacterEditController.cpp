#include "edit/CharacterEditController.hpp"

#include "foundation/SaveData.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

void CharacterEditController::Initialize() {
  useCharacterNo = SaveData::Get(SaveKeys::SelectCharacter);
  characterLv = SaveData::Get(SaveKeys::CharacterLv);
  characterExp = SaveData::Get(SaveKeys::CharacterExp);
  skillTreeData = SaveData::Get(SaveKeys::SkillTreeOf(useCharacterNo));
}

void CharacterEditController::UpdateEquipInfo() {}

void CharacterEditController::UpdateSkillInfo() {}

void CharacterEditController::UpdateStatusInfo() {}

CharacterEditController* CharacterEditController::Find() {
  if (GameObject* tagged = GameObject::FindWithTag("CharacterEdit"))
    if (auto* found = tagged->GetComponent<CharacterEditController>()) return found;
  return GameObject::FindObjectOfType<CharacterEditController>(true);
}

void CharacterEditController::Register() { ComponentRegistry::Register<CharacterEditController>("CharacterEditController"); }

}  // namespace yorunagi
