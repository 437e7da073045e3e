#pragma once

namespace yorunagi::test_support {

// Puts every engine-wide state back as a fresh process has it, so no test sees what an
// earlier one left: destroys all objects (the kept services too), drops timers, tweens,
// per-frame systems, scene builders and load listeners, reseeds the random source and
// resets the clock, input, data folder override, assets folder and command line options.
// Component registrations stay: they are the same in every test.
void ResetGlobals();

}  // namespace yorunagi::test_support
