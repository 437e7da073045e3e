#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.hpp"
#include "platform/widgets/Graphic.hpp"

namespace yorunagi::platform {

// A picture or a shape in the widget's rectangle. With a sprite it draws the sprite tinted
// by `color`; without one it draws a shape: a panel (optionally rounded), a vertical gradient
// from `color` (top) to `gradientColor` (bottom), and an optional border.
// Filled images show only `fillAmount` of themselves (bars, gauges, cool-down wipes).
class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };  // radial: shapes only

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0 = from left / bottom / top (radial), 1 = from right / top
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  float cornerRadius = 0.0f;
  bool gradient = false;
  Color gradientColor = Color::Black();
  float borderWidth = 0.0f;
  Color borderColor = Color::White();
  bool fillCenter = true;  // false = border only (frames)

  // Picture by resource path ("ItemIcons/item007"); an unknown path clears the sprite and
  // returns false.
  bool SetSprite(const std::string& resourcePath);
  const std::string& spritePath() const;

  void DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) override;
};

}  // namespace yorunagi::platform
