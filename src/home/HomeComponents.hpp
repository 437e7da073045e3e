#pragma once

namespace yorunagi {

// Makes the home scene, its world map parts, the game end scene and the keyed labels usable in scene files.
void RegisterHomeComponents();

}  // namespace yorunagi
