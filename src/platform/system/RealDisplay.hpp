#pragma once

namespace yorunagi::platform {

// True while a real window system runs (not headless, not the dummy or offscreen video
// drivers the tests use). System services like the browser and the clipboard are only
// touched then.
bool HasRealDisplay();

}  // namespace yorunagi::platform
