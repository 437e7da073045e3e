/*
 * Draws a widget's box either as a sprite or as a plain coloured shape. DrawGeometry works out the
 * fill fraction and the local box; FillUv turns the fraction into a part of the unit square, which
 * goes to the sprite as its uv or cuts the coloured box through Part.
 */
#include "platform/widgets/Image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Graphics.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

// A null result also replaces the earlier sprite, so the widget then draws as a coloured box.
bool Image::SetSprite(const std::string& resourcePath) {
  sprite = SpriteCatalog::Shared().Get(resourcePath);
  return sprite != nullptr;
}

const std::string& Image::spritePath() const {
  static const std::string none;
  return sprite ? sprite->path() : none;
}

namespace {

// Part of the unit square a horizontal or vertical fill shows.
Rect FillUv(Image::FillMethod method, int origin, float amount) {
  if (method == Image::FillMethod::Vertical)
    return origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
  // Origin 1 keeps the far end: amount 0.25 gives {0.75, 0, 0.25, 1}, the last quarter of the
  // width.
  return origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
}

Rect Part(Rect rect, Rect uv) {
  return {rect.x + rect.width * uv.x, rect.y + rect.height * uv.y, rect.width * uv.width, rect.height * uv.height};
}

}  // namespace

void Image::DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) {
  if (rectTransform() == nullptr) return;
  const float amount = imageType == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0.0f) return;
  const Color tint = colorOverride != nullptr ? *colorOverride : color;
  const Affine2D toCanvas = Affine2D::Translation(offset) * transform().LocalToWorld();
  Rect box = rectTransform()->LocalRect();
  if (sprite) {
    if (preserveAspect) {
      const Vector2 natural = sprite->size();
      // The smaller ratio keeps the whole sprite inside: a 50x50 sprite in a 200x100 box gets
      // min(4, 2) = 2, so it is drawn 100x100 and centred 50 in from the side.
      const float fit = std::min(box.width / natural.x, box.height / natural.y);
      box = {box.x + (box.width - natural.x * fit) * 0.5f, box.y + (box.height - natural.y * fit) * 0.5f,
             natural.x * fit, natural.y * fit};
    }
    const Rect uv = fillMethod == FillMethod::Radial360 ? Rect{0, 0, 1, 1} : FillUv(fillMethod, fillOrigin, amount);
    sprite->Draw(graphics, box, tint, toCanvas, uv);
    return;
  }
  if (imageType == Type::Filled && fillMethod == FillMethod::Radial360 && amount < 1.0f) {
    graphics.FillRadial(box, amount, tint, toCanvas);
    return;
  }
  // A Simple image or a full radial arrives with amount 1, for which FillUv gives the whole square
  // whatever the method or origin.
  const Rect shown = Part(box, FillUv(fillMethod, fillOrigin, amount));
  if (fillCenter) {
    // An override asks for one flat colour, so the gradient gives way to the tint.
    if (gradient && colorOverride == nullptr) {
      graphics.FillGradient(shown, color, gradientColor, toCanvas, cornerRadius);
    } else {
      graphics.FillRoundedRect(shown, cornerRadius, tint, toCanvas);
    }
  }
  if (borderWidth > 0.0f)
    graphics.DrawRoundedFrame(shown, cornerRadius, borderWidth, colorOverride ? *colorOverride : borderColor, toCanvas);
}

const SceneEnumList<Image::Type>& SceneEnumNames(Image::Type) {
  static const SceneEnumList<Image::Type> names{{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}};
  return names;
}

const SceneEnumList<Image::FillMethod>& SceneEnumNames(Image::FillMethod) {
  static const SceneEnumList<Image::FillMethod> names{{"Horizontal", Image::FillMethod::Horizontal},
                                                      {"Vertical", Image::FillMethod::Vertical},
                                                      {"Radial360", Image::FillMethod::Radial360}};
  return names;
}

}  // namespace yorunagi::platform
