#pragma once

namespace yorunagi {

// The character panel, the skill tree pages and the skill loadout panel.
void RegisterCharacterEditComponents();

}  // namespace yorunagi
