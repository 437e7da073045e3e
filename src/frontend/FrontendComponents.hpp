#pragma once

namespace yorunagi {

// Makes the title, options, character select and story controllers usable in scene files.
void RegisterFrontendComponents();

}  // namespace yorunagi
