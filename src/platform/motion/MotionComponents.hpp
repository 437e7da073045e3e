#pragma once

namespace yorunagi::platform {

// Registers Animator ("animationSetPath", "speed", "enabled") and TypewriterText for scene
// files. Safe to call more than once.
void RegisterMotionComponents();

}  // namespace yorunagi::platform
