#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.hpp"
#include "platform/scene/SceneField.hpp"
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

  SCENE_VALUE(std::shared_ptr<Sprite>, sprite);
  SCENE_VALUE(Type, imageType, Type::Simple);
  SCENE_VALUE(FillMethod, fillMethod, FillMethod::Horizontal);
  SCENE_VALUE(int, fillOrigin, 0);  // 0 = from left / bottom / top (radial), 1 = from right / top
  SCENE_VALUE(float, fillAmount, 1.0f);
  SCENE_VALUE(bool, preserveAspect, false);
  SCENE_VALUE(float, cornerRadius, 0.0f);
  SCENE_VALUE(bool, gradient, false);
  SCENE_VALUE(Color, gradientColor, Color::Black());
  SCENE_VALUE(float, borderWidth, 0.0f);
  SCENE_VALUE(Color, borderColor, Color::White());
  SCENE_VALUE(bool, fillCenter, true);  // false = border only (frames)

  // Picture by resource path ("ItemIcons/item007"); an unknown path clears the sprite and
  // returns false.
  bool SetSprite(const std::string& resourcePath);
  const std::string& spritePath() const;

  void DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) override;
};

const SceneEnumList<Image::Type>& SceneEnumNames(Image::Type);
const SceneEnumList<Image::FillMethod>& SceneEnumNames(Image::FillMethod);

}  // namespace yorunagi::platform
