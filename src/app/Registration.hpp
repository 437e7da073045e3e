#pragma once

namespace yorunagi {

// Registers every component type scene files may name (engine widgets and each subsystem's
// controllers). Each subsystem adds one call here. Safe to call more than once.
void RegisterAllComponents();

}  // namespace yorunagi
