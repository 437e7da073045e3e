#pragma once

#include "platform/render/Color.hpp"

struct SDL_Surface;

namespace yorunagi::platform {

// Shapes and pictures drawn on the CPU once and kept as textures: rounded panels and frames
// with smooth edges, and glyphs scaled onto them. Surfaces are ARGB8888 with straight alpha.
class ShapeRaster {
 public:
  // A w x h surface holding a rounded rectangle in `color`; thickness > 0 draws only a frame.
  static SDL_Surface* RoundedRect(int width, int height, float radius, float thickness, Color color);
  // Colours a white shape in place: each row gets the colour between `top` and `bottom`, and
  // its alpha is multiplied as a tinted draw would (so painting ahead matches tinting).
  static void Paint(SDL_Surface* whiteShape, Color top, Color bottom);
  // A w x h surface with the part swept clockwise from straight up by `amount` (0..1) of a turn.
  static SDL_Surface* RadialWedge(int width, int height, float amount, Color color);
  // Draws a rounded rectangle into `target` over what is there.
  static void BlendRoundedRect(SDL_Surface* target, float x, float y, float width, float height, float radius,
                               float thickness, Color color);
  // Scales `source` (bilinear) into the given box of `target`, multiplied by `tint`, over what is there.
  static void BlendScaled(SDL_Surface* source, SDL_Surface* target, float x, float y, float width, float height,
                          Color tint);
};

}  // namespace yorunagi::platform
