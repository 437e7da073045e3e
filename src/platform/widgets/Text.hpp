#pragma once

#include <string>

#include "platform/text/TextRenderer.hpp"
#include "platform/widgets/Graphic.hpp"

namespace yorunagi::platform {

// A text widget: rich text ("<color=lime>…</color>"), line breaks, alignment in its rectangle,
// size, wrapping at the rectangle's width, and an optional one-colour outline.
class Text : public ComponentOf<Text, Graphic> {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  int fontSize = 28;
  Alignment alignment = Alignment::UpperLeft;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool wrap = true;  // break lines at the rectangle's width
  int outlineWidth = 0;
  Color outlineColor = Color::Black();

  TextStyle Style() const;
  // Size of the whole text in pixels.
  Vector2 PreferredSize() const;
  // The text a player reads (tags removed).
  std::string PlainText() const;
  void DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) override;

  static bool ParseAlignment(const std::string& name, Alignment& out);
};

}  // namespace yorunagi::platform
