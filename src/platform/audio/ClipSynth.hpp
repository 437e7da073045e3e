#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipRecipes.hpp"

namespace yorunagi::platform {

// Renders recipes into clips. Output depends only on the recipe (fixed seeds).
class ClipSynth {
 public:
  // A seamless loop: whatever rings past the end is folded back onto the start.
  static AudioClip RenderMusic(const MusicRecipe& recipe);
  static AudioClip RenderEffect(const EffectRecipe& recipe);
};

}  // namespace yorunagi::platform
