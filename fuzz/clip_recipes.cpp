// Music and effect recipe files.
#include "platform/audio/ClipRecipes.hpp"
#include "support/FuzzInput.hpp"

// Feeds the same text to the music and effect parsers and to the note and scale look-ups. Separate
// try blocks let the effect parser run even after the music parser rejects the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::platform::ClipRecipes;
  using yorunagi::platform::RecipeError;
  const std::string text = yorunagi::fuzz::Text(data, size);
  try {
    for (const auto& track : ClipRecipes::ParseMusic(text, "music.json")) track.LoopSeconds();
  } catch (const RecipeError&) {
  }
  try {
    ClipRecipes::ParseEffects(text, "effects.json");
  } catch (const RecipeError&) {
  }
  ClipRecipes::NoteByName(text);
  ClipRecipes::ScaleByName(text);
  return 0;
}
