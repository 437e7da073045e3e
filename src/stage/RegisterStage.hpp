#pragma once

namespace yorunagi {

// Makes the stage's components and button handlers known to scene and layout files.
void RegisterStageComponents();

}  // namespace yorunagi
