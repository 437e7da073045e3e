#pragma once

#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

// Liveness checks for timers and sequences: false from the moment Destroy is called on the
// object or component (not only once it is gone at the end of the frame).
class MotionLinks {
 public:
  static std::function<bool()> Of(GameObject& object) {
    ObjectRef ref = object.Ref();
    return [ref] {
      const auto alive = ref.lock();
      return alive && !alive->IsDestroyed();
    };
  }
  static std::function<bool()> Of(Component& component) {
    ComponentRef<Component> ref = RefTo(&component);
    return [ref] {
      const auto alive = ref.lock();
      return alive && !alive->IsDestroyed();
    };
  }
};

}  // namespace yorunagi::platform
