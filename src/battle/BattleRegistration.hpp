#pragma once

namespace yorunagi {

// Makes the battle's components known to scene and template files. Safe to call more than once.
void RegisterBattleComponents();

}  // namespace yorunagi
