#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/core/Math.hpp"

namespace yorunagi::test_support {

// Reading rendered pictures (ARGB8888 surfaces such as SceneDriver::Render) in canvas
// coordinates: y up from the bottom-left corner, as layout rectangles use.
struct Pixel {
  int r, g, b;
};

inline Pixel PixelAt(SDL_Surface* s, int x, int canvasY) {
  const int y = s->h - 1 - canvasY;
  const auto value = static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
  return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
          static_cast<int>(value & 0xff)};
}

// How many pixels of a canvas area satisfy `predicate(Pixel)`.
template <class Predicate>
int CountPixels(SDL_Surface* s, platform::Rect area, Predicate predicate) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
      n += predicate(PixelAt(s, x, y)) ? 1 : 0;
  return n;
}

}  // namespace yorunagi::test_support
