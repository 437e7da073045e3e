#pragma once

namespace yorunagi {

// The edit area's panels, for the scenes that host them.
void RegisterEditComponents();

}  // namespace yorunagi
