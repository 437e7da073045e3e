#pragma once

#include <string>

#include "platform/scene/SceneField.hpp"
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

  // "style" (a text style of the style file) and "alignment" (by name) are read by the
  // engine's registration, which also checks the font size.
  SCENE_VALUE(std::string, text);
  SCENE_VALUE(int, fontSize, 28);
  Alignment alignment = Alignment::UpperLeft;
  SCENE_VALUE(float, lineSpacing, 1.0f);
  SCENE_VALUE(bool, richText, true);
  SCENE_VALUE(bool, wrap, true);  // break lines at the rectangle's width
  SCENE_VALUE(int, outlineWidth, 0);
  SCENE_VALUE(Color, outlineColor, Color::Black());

  TextStyle Style() const;
  // Size of the whole text in pixels.
  Vector2 PreferredSize() const;
  // The text a player reads (tags removed).
  std::string PlainText() const;
  void DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) override;

  static bool ParseAlignment(const std::string& name, Alignment& out);
};

}  // namespace yorunagi::platform
