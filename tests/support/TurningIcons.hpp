#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/LoadingIcon.hpp"

namespace yorunagi::test_support {

// The loading icons of the loaded scenes that, turned to some angle of their turn, reach out of
// their parent's box (a panel's border). One line per icon and angle.
inline std::vector<std::string> LoadingIconsLeavingTheirParent() {
  constexpr float kSlack = 1.0f;
  std::vector<std::string> found;
  for (const auto& root : platform::SceneManager::Instance().SceneRoots()) {
    for (LoadingIcon* icon : root->GetComponentsInChildren<LoadingIcon>(true)) {
      platform::GameObject& object = icon->gameObject();
      const platform::GameObject* parent = object.parent();
      if (object.rectTransform() == nullptr || parent == nullptr || parent->rectTransform() == nullptr) continue;
      const platform::Rect box = parent->rectTransform()->CanvasBounds();
      const float kept = object.transform().localRotation;
      for (float angle = 0.0f; angle < 360.0f; angle += 15.0f) {
        object.transform().localRotation = angle;
        const platform::Rect turned = object.rectTransform()->CanvasBounds();
        if (turned.x >= box.x - kSlack && turned.y >= box.y - kSlack &&
            turned.x + turned.width <= box.x + box.width + kSlack &&
            turned.y + turned.height <= box.y + box.height + kSlack)
          continue;
        std::ostringstream line;
        line << object.name << " at " << angle << " degrees";
        found.push_back(line.str());
      }
      object.transform().localRotation = kept;
    }
  }
  return found;
}

}  // namespace yorunagi::test_support
