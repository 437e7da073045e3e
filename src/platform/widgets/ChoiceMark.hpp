#pragma once

#include "platform/widgets/Button.hpp"

namespace yorunagi::platform {

// The one look of "this is the current choice" for a row of choice buttons (sound on/off, game
// level, the featured item whose name shows): the chosen one ringed in the accent colour, bright
// and not tappable again; the others plain and dimmed. The colours are "ChoiceRing" and
// "ChoicePlain" in UI/Styles.json.
struct ChoiceMark {
  static constexpr float kRingWidth = 6.0f;

  static void Show(Button* button, bool chosen);
  // Whether Show marked the button as the chosen one.
  static bool IsChosen(const Button& button);
};

}  // namespace yorunagi::platform
