/*
 * Turns the widget's fields into a TextStyle, has the shared TextRenderer build or reuse a texture
 * for it, and places that texture in the widget's rectangle. Measuring and drawing both start from
 * Style(), so they agree on size, wrapping and spacing. The alignment's column is used twice: for
 * the lines inside the texture and for the texture inside the rectangle.
 */
#include "platform/widgets/Text.hpp"

#include <array>

#include "platform/render/Graphics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/text/RichText.hpp"

namespace yorunagi::platform {

TextStyle Text::Style() const {
  TextStyle style;
  style.fontSize = fontSize;
  // Alpha is left out of the style and applied in DrawGeometry, so a text that fades keeps the
  // same style from frame to frame.
  style.color = color.WithAlpha(1.0f);
  // Alignment runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 is the right column
  // and 5 / 3 = 1 the middle row.
  const int column = static_cast<int>(alignment) % 3;
  style.align = column == 0   ? TextStyle::HorizontalAlign::Left
                : column == 1 ? TextStyle::HorizontalAlign::Center
                              : TextStyle::HorizontalAlign::Right;
  style.lineSpacing = lineSpacing;
  style.richText = richText;
  style.outlineWidth = outlineWidth;
  style.outlineColor = outlineColor;
  if (wrap && rectTransform() != nullptr) style.wrapWidth = rectTransform()->Size().x;
  return style;
}

Vector2 Text::PreferredSize() const { return TextRenderer::Shared().Measure(text, Style()); }

std::string Text::PlainText() const { return richText ? RichText::Plain(text) : text; }

void Text::DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) {
  if (text.empty() || rectTransform() == nullptr) return;
  TextStyle style = Style();
  if (colorOverride != nullptr) {
    // One colour for every part: tags are dropped so the copy is uniform.
    style.color = colorOverride->WithAlpha(1.0f);
    style.outlineColor = style.color;
    style.richText = false;
  }
  const std::string& shown = colorOverride != nullptr && richText ? RichText::Plain(text) : text;
  const auto& rendered = TextRenderer::Shared().Get(graphics.Renderer(), shown, style);
  // Besides a missing font, this catches an override copy of text that is empty once its tags are
  // gone.
  if (rendered.texture == nullptr) return;
  const Rect box = rectTransform()->LocalRect();
  const float w = static_cast<float>(rendered.width), h = static_cast<float>(rendered.height);
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.x + box.width - w;
  // Rows count from the top; canvas y grows upwards.
  const float y = row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) * 0.5f : box.y;
  // The colours are already in the texture, so the tint is white and carries only the alpha.
  const Color tint = Color::White().WithAlpha(colorOverride != nullptr ? colorOverride->a : color.a);
  const Affine2D toCanvas = Affine2D::Translation(offset) * transform().LocalToWorld();
  // Rounding puts the texture on whole pixels in the widget's own space; centring an odd
  // difference would otherwise land on a half.
  graphics.DrawTexture(rendered.texture, {std::round(x), std::round(y), w, h}, tint, toCanvas);
}

bool Text::ParseAlignment(const std::string& name, Alignment& out) {
  // The position in this table is cast to Alignment, so the names must stay in the enum's order.
  static const std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) {
      out = static_cast<Alignment>(i);
      return true;
    }
  }
  // An unknown name leaves out as it was.
  return false;
}

}  // namespace yorunagi::platform
