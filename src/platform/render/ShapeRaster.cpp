/*
 * Draws shapes and scaled pictures pixel by pixel into 32-bit ARGB surfaces with straight alpha.
 * Rounded shapes turn a signed distance into edge coverage, wedges compare angles, and scaled
 * pictures average source pixels; the two Blend functions mix their result into the target through
 * Over. Positions are sampled at pixel centres, hence the many + 0.5 terms. Targets are not
 * converted, so they must already be ARGB8888. Surfaces returned from here belong to the caller,
 * who frees them.
 */
#include "platform/render/ShapeRaster.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace yorunagi::platform {
namespace {

struct Argb {
  float a, r, g, b;  // 0..1, straight alpha
};

Argb Read(std::uint32_t v) {
  return {static_cast<float>(v >> 24) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
          static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

// Clamping keeps a value above 1 from spilling into the neighbouring channel when Write shifts it.
// Rounds to nearest: 0.5 becomes 128.
std::uint32_t ToByte(float f) { return static_cast<std::uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

std::uint32_t Write(Argb c) { return (ToByte(c.a) << 24) | (ToByte(c.r) << 16) | (ToByte(c.g) << 8) | ToByte(c.b); }

// Straight-alpha "over".
std::uint32_t Over(std::uint32_t dst, Argb s) {
  // Also keeps the division below away from zero, since past this point the resulting alpha is
  // above 0.
  if (s.a <= 0.0f) return dst;
  const Argb d = Read(dst);
  // Half-opaque white over half-opaque black: alpha 0.5 + 0.5 * 0.5 = 0.75, and each channel (1 *
  // 0.5 + 0) / 0.75 = 0.67.
  const float a = s.a + d.a * (1.0f - s.a);
  const auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1.0f - s.a)) / a; };
  return Write({a, mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b)});
}

// The pitch counts bytes and may exceed four times the width, so the step is taken on a byte
// pointer.
std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// A fully transparent ARGB picture, at least 1x1.
SDL_Surface* TransparentSurface(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) SDL_FillRect(surface, nullptr, 0);
  return surface;
}

// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
// The target's pixels a rectangle touches, clipped to the target.
struct PixelArea {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// x 2.3 with width 4 touches columns 2 to 6, so x0 is 2 and x1 is 7. A rectangle wholly off the
// target gives an end at or below its start, and the callers' loops do not run.
PixelArea Covered(const SDL_Surface* target, float x, float y, float width, float height) {
  return {std::max(0, static_cast<int>(std::floor(x))), std::max(0, static_cast<int>(std::floor(y))),
          std::min(target->w, static_cast<int>(std::ceil(x + width))),
          std::min(target->h, static_cast<int>(std::ceil(y + height)))};
}

// Measures to the box shrunk by the radius, then subtracts the radius, which rounds the corners.
// With half sizes 10 and radius 4, the point (12, 0) gives 6 - 4 = 2 and the centre gives -6 - 4 =
// -10.
float RoundedDistance(float px, float py, float halfW, float halfH, float radius) {
  const float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
  // hypot of a zero and x is |x| exactly; only corner pixels need the real one.
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = ox == 0.0f ? oy : oy == 0.0f ? ox : std::hypot(ox, oy);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void ShapeRaster::BlendRoundedRect(SDL_Surface* target, float x, float y, float width, float height, float radius,
                                   float thickness, Color color) {
  if (target == nullptr || width <= 0 || height <= 0) return;
  const float halfW = width * 0.5f, halfH = height * 0.5f;
  // At half the shorter side the ends become full semicircles; a larger radius would turn the
  // inner box inside out.
  radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
  const float cx = x + halfW, cy = y + halfH;
  const bool white = color.r == 1.0f && color.g == 1.0f && color.b == 1.0f;
  SDL_LockSurface(target);
  const PixelArea area = Covered(target, x, y, width, height);
  for (int py = area.y0; py < area.y1; ++py) {
    std::uint32_t* row = Row(target, py);
    for (int px = area.x0; px < area.x1; ++px) {
      const float d =
          RoundedDistance(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy, halfW, halfH, radius);
      // The edge fades over one pixel: distance -0.5 is fully covered, 0 half and 0.5 not at all.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // Fades out again on the inner side of a frame. With thickness 2, distance -1 stays full, -2
      // is half and -3 is empty.
      if (thickness > 0.0f) coverage = std::min(coverage, std::clamp(d + thickness + 0.5f, 0.0f, 1.0f));
      if (coverage <= 0.0f) continue;
      // White over nothing is white at the coverage's alpha (what Over gives, without its arithmetic).
      if (white && row[px] == 0) {
        row[px] = (ToByte(color.a * coverage) << 24) | 0xffffffu;
        continue;
      }
      row[px] = Over(row[px], {color.a * coverage, color.r, color.g, color.b});
    }
  }
  SDL_UnlockSurface(target);
}

// A width or height of zero or less still gives a transparent surface, because BlendRoundedRect
// then draws nothing.
SDL_Surface* ShapeRaster::RoundedRect(int width, int height, float radius, float thickness, Color color) {
  SDL_Surface* surface = TransparentSurface(width, height);
  if (surface == nullptr) return nullptr;
  BlendRoundedRect(surface, 0, 0, static_cast<float>(width), static_cast<float>(height), radius, thickness, color);
  return surface;
}

void ShapeRaster::Paint(SDL_Surface* whiteShape, Color top, Color bottom) {
  if (whiteShape == nullptr) return;
  SDL_LockSurface(whiteShape);
  const int h = whiteShape->h;
  for (int y = 0; y < h; ++y) {
    // Runs from 0 on the first row to 1 on the last; a shape one row high takes the top colour and
    // avoids dividing by zero.
    const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
    const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                  top.a + (bottom.a - top.a) * t};
    const std::uint32_t alpha = c.A8(), rgb = (static_cast<std::uint32_t>(c.R8()) << 16) | (c.G8() << 8) | c.B8();
    std::uint32_t* row = Row(whiteShape, y);
    // Just the alpha of the shape is read; its colour is replaced. The integer division rounds
    // down: 128 * 128 / 255 gives 64.
    for (int x = 0; x < whiteShape->w; ++x) row[x] = (((row[x] >> 24) * alpha / 255) << 24) | rgb;
  }
  SDL_UnlockSurface(whiteShape);
}

SDL_Surface* ShapeRaster::RadialWedge(int width, int height, float amount, Color color) {
  SDL_Surface* surface = TransparentSurface(width, height);
  if (surface == nullptr) return nullptr;
  constexpr float kPi = std::numbers::pi_v<float>;
  const float sweep = std::clamp(amount, 0.0f, 1.0f) * 2.0f * kPi;
  const std::uint32_t pixel = Write({color.a, color.r, color.g, color.b});
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    std::uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      // Angle clockwise from up; rows run downwards.
      const float dx = static_cast<float>(x) + 0.5f - width * 0.5f, dy = height * 0.5f - (static_cast<float>(y) + 0.5f);
      // The arguments are swapped from the usual (y, x), which makes up zero and right a quarter
      // turn. Left comes out as -pi/2 and is lifted to 3/2 pi below, so an amount of 0.25 fills
      // the upper right quarter.
      float angle = std::atan2(dx, dy);
      if (angle < 0) angle += 2.0f * kPi;
      if (angle <= sweep) row[x] = pixel;
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

void ShapeRaster::BlendScaled(SDL_Surface* source, SDL_Surface* target, float x, float y, float width, float height,
                              Color tint) {
  if (source == nullptr || target == nullptr || width <= 0 || height <= 0) return;
  // Read needs ARGB8888, so another format is converted into a temporary copy; if that fails, the
  // target stays untouched.
  SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? source
                         : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (src == nullptr) return;
  SDL_LockSurface(src);
  SDL_LockSurface(target);
  const float sx = static_cast<float>(src->w) / width, sy = static_cast<float>(src->h) / height;
  // Box filter when shrinking a lot (emoji glyphs are large), bilinear otherwise.
  const int box = std::max(1, static_cast<int>(std::floor(std::min(sx, sy))));
  const PixelArea area = Covered(target, x, y, width, height);
  for (int py = area.y0; py < area.y1; ++py) {
    std::uint32_t* row = Row(target, py);
    for (int px = area.x0; px < area.x1; ++px) {
      const float fx = (static_cast<float>(px) + 0.5f - x) * sx - 0.5f * box;
      const float fy = (static_cast<float>(py) + 0.5f - y) * sy - 0.5f * box;
      float a = 0, r = 0, g = 0, b = 0, weight = 0;
      auto add = [&](int sxi, int syi, float w) {
        // Samples beyond the border repeat the edge pixel.
        const Argb c = Read(Row(src, std::clamp(syi, 0, src->h - 1))[std::clamp(sxi, 0, src->w - 1)]);
        // Premultiplied, so transparent pixels do not darken the edges.
        a += c.a * w;
        r += c.r * c.a * w;
        g += c.g * c.a * w;
        b += c.b * c.a * w;
        weight += w;
      };
      if (box > 1) {
        const int bx = static_cast<int>(std::lround(fx)), by = static_cast<int>(std::lround(fy));
        for (int oy = 0; oy < box; ++oy)
          for (int ox = 0; ox < box; ++ox) add(bx + ox, by + oy, 1.0f);
      } else {
        // Source pixel centres also lie at half positions. At double size the first column gives
        // 0.25 - 0.5 = -0.25, so it mixes columns -1 and 0, both of which clamp to column 0.
        const float cx = (static_cast<float>(px) + 0.5f - x) * sx - 0.5f,
                    cy = (static_cast<float>(py) + 0.5f - y) * sy - 0.5f;
        const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
        const float tx = cx - static_cast<float>(ix), ty = cy - static_cast<float>(iy);
        add(ix, iy, (1 - tx) * (1 - ty));
        add(ix + 1, iy, tx * (1 - ty));
        add(ix, iy + 1, (1 - tx) * ty);
        add(ix + 1, iy + 1, tx * ty);
      }
      if (weight <= 0.0f) continue;
      a /= weight;
      r /= weight;
      g /= weight;
      b /= weight;
      // An empty result must not reach the division that undoes the premultiplication.
      if (a <= 0.0f) continue;
      const Argb c{a * tint.a, r / a * tint.r, g / a * tint.g, b / a * tint.b};
      row[px] = Over(row[px], c);
    }
  }
  SDL_UnlockSurface(target);
  SDL_UnlockSurface(src);
  // The caller's own surface is left alone; just the temporary copy is freed.
  if (src != source) SDL_FreeSurface(src);
}

}  // namespace yorunagi::platform
