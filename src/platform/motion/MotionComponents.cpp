/*
 * Ties two motion component types to their scene names, with a field callback for Animator alone.
 */
#include "platform/motion/MotionComponents.hpp"

#include "platform/motion/Animator.hpp"
#include "platform/motion/TypewriterText.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi::platform {

void RegisterMotionComponents() {
  ComponentRegistry::Register<Animator>("Animator", [](Animator& c, SceneFields& f) {
    // Speed sits behind accessors, so a local copy carries it through Value and SetSpeed stores
    // the result.
    float speed = c.Speed();
    f.Value("speed", speed);
    c.SetSpeed(speed);
    f.Value("enabled", c.enabled);
  });
  ComponentRegistry::Register<TypewriterText>("TypewriterText");
}

}  // namespace yorunagi::platform
