/*
 * Finds the stage by its tag, then tests its components with dynamic_cast and returns the first
 * live one that implements the interface.
 */
#include "battle/StageLink.hpp"

#include "platform/scene/GameObject.hpp"

namespace yorunagi {

StageLink* FindStageLink() {
  platform::GameObject* stage = platform::GameObject::FindWithTag("StageScene");
  if (stage == nullptr) return nullptr;
  for (const auto& component : stage->Components())
    if (auto* link = dynamic_cast<StageLink*>(component.get()); link != nullptr && !component->IsDestroyed())
      return link;
  return nullptr;
}

}  // namespace yorunagi
