#pragma once

namespace yorunagi::platform {

// Game time is summed from float frame steps, so a moment like 1.5 s can land a hair
// below its exact value after 75 steps of 0.02 s. Scheduled moments count as reached
// within this tolerance, so they fire on the frame they belong to, never one late.
inline constexpr double kTimeTolerance = 1e-5;

inline bool TimeReached(double elapsed, double moment) { return elapsed + kTimeTolerance >= moment; }

}  // namespace yorunagi::platform
