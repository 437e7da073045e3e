/*
 * Draws rounded panels and frames from small textures that shapes of many sizes can share. Lay
 * turns a shape into corner, middle and texture lengths for each axis, and Texture finds the
 * matching texture in the byte-budgeted cache or rasterises and keeps it. DrawPixelExact then
 * repeats the middle in whole-pixel copies, while DrawStretched pulls it out in one mesh. Both
 * must cut the drawn shape and the texture at the same corners, so they take every length from the
 * one Layout.
 */
#include "platform/render/ShapeSlices.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/ShapeRaster.hpp"

namespace yorunagi::platform {
namespace {

std::uint32_t Bits(Color c) {
  return (static_cast<std::uint32_t>(c.A8()) << 24) | (static_cast<std::uint32_t>(c.R8()) << 16) |
         (static_cast<std::uint32_t>(c.G8()) << 8) | c.B8();
}

// Sizes that round to the same quarter share a key: 12.1 gives 48 and 12.2 gives 49.
int Quarters(float pixels) { return static_cast<int>(std::lround(pixels * 4.0f)); }

// Where the parts of an axis go: drawn offset, texture offset, length.
struct Piece {
  int at, from, length;
};

}  // namespace

// Packs the six fields into three 64-bit words. The low halves are unsigned 32-bit values, so none
// can spread a sign bit over the half above it.
std::size_t ShapeSlices::KeyHash::operator()(const Key& k) const {
  std::size_t h = 0;
  for (const std::uint64_t v :
       {static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height),
        static_cast<std::uint64_t>(k.radiusQuarters) << 32 | static_cast<std::uint32_t>(k.thicknessQuarters),
        static_cast<std::uint64_t>(k.top) << 32 | k.bottom})
    h = h * 0x9e3779b97f4a7c15ULL ^ std::hash<std::uint64_t>{}(v);
  return h;
}

ShapeSlices::ShapeSlices(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), textures_(budgetBytes, [](SDL_Texture*& texture) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
      }) {}

ShapeSlices::Layout ShapeSlices::Lay(const Shape& shape) {
  // The rasteriser clamps the radius to the shape's half size; the slices must use the same one.
  const float radius = std::clamp(shape.radius, 0.0f, std::min(shape.width, shape.height) * 0.5f);
  // One pixel past the rounding and the border, every row of the middle is the same.
  const int corner = static_cast<int>(std::ceil(std::max(radius, shape.thickness))) + 1;
  // A gradient's rows each have their colour: its height is never sliced.
  const bool gradient = Bits(shape.top) != Bits(shape.bottom);
  // An axis is sliced only when something is left between its corners. Radius 12 with border 2
  // gives corner 13, so every length above 26 shares a 90 pixel slice (13 + 64 + 13), while a 24
  // pixel pill height stays whole. Setting corner equal to size marks the whole case for the code
  // below.
  const auto axis = [corner](int size, bool sliceable) {
    if (sliceable && 2 * corner < size) return Axis{size, corner, 2 * corner + kMiddle};
    return Axis{size, size, size};
  };
  // Keyed by quarter pixels (as shapes always were), made at the first asker's exact size.
  return {axis(shape.width, true), axis(shape.height, !gradient), Quarters(radius), Quarters(shape.thickness), radius,
          shape.thickness};
}

bool ShapeSlices::IsWhole(const Shape& shape) {
  const Layout layout = Lay(shape);
  return layout.x.corner == layout.x.size && layout.y.corner == layout.y.size;
}

// Tells whether a piece starting at `at` belongs to the middle. The far corner starts at size -
// corner, so that end is excluded, and an axis that is not sliced has no middle.
bool ShapeSlices::IsMiddle(const Axis& axis, int at) {
  return axis.corner < axis.size && at >= axis.corner && at < axis.size - axis.corner;
}

// The cache owns the texture, so callers draw with it and must not destroy it. On nullptr both
// draw methods return false before anything is put on screen.
SDL_Texture* ShapeSlices::Texture(const Layout& layout, const Shape& shape) {
  const Key key{layout.x.slice,           layout.y.slice,  layout.radiusQuarters,
                layout.thicknessQuarters, Bits(shape.top), Bits(shape.bottom)};
  if (SDL_Texture** kept = textures_.Find(key)) return *kept;
  SDL_Surface* surface =
      ShapeRaster::RoundedRect(layout.x.slice, layout.y.slice, layout.radius, layout.thickness, Color::White());
  if (surface == nullptr) return nullptr;
  // The raster is already white, so Paint is needed only when either end of the gradient has
  // another colour.
  if (key.top != 0xffffffffu || key.bottom != 0xffffffffu) ShapeRaster::Paint(surface, shape.top, shape.bottom);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++made_;
  const std::size_t bytes = static_cast<std::size_t>(layout.x.slice) * static_cast<std::size_t>(layout.y.slice) * 4;
  SDL_Texture** kept = textures_.Put(key, texture, bytes);
  return kept != nullptr ? *kept : nullptr;  // larger than the whole budget: the caller draws triangles
}

namespace {

// Splits an axis into near corner, middle runs of at most kMiddle, and far corner. Size 300,
// corner 13 and slice 90 give middles at 13, 77, 141, 205 and 269, the last only 18 long, then the
// far corner at 287 read from texture offset 77.
std::vector<Piece> Pieces(int size, int corner, int slice) {
  if (corner >= size) return {{0, 0, size}};
  std::vector<Piece> pieces{{0, 0, corner}};
  const int middleEnd = size - corner;
  for (int at = corner; at < middleEnd; at += ShapeSlices::kMiddle)
    pieces.push_back({at, corner, std::min(ShapeSlices::kMiddle, middleEnd - at)});
  pieces.push_back({middleEnd, slice - corner, corner});
  return pieces;
}

// The four cuts of an axis (two when it is not sliced): drawn and texture positions.
struct Cuts {
  float at[4];
  float from[4];
  int count;
};

// Gives the same split for a stretched target, with texture positions as fractions. Size 300 drawn
// 600 long with corner 13 and slice 90 cuts at 0, 26, 574 and 600 from the start, and at 0, 13/90,
// 77/90 and 1 in the texture.
Cuts CutsOf(int size, int corner, int slice, float start, float length) {
  const float perPixel = length / static_cast<float>(size);
  const auto s = static_cast<float>(slice);
  if (corner >= size) return {{start, start + length}, {0.0f, 1.0f}, 2};
  const auto c = static_cast<float>(corner);
  return {{start, start + c * perPixel, start + length - c * perPixel, start + length},
          {0.0f, c / s, (s - c) / s, 1.0f},
          4};
}

}  // namespace

bool ShapeSlices::DrawPixelExact(const Shape& shape, int x, int y, SDL_Color tint) {
  if (shape.width <= 0 || shape.height <= 0) return false;
  const Layout layout = Lay(shape);
  SDL_Texture* texture = Texture(layout, shape);
  if (texture == nullptr) return false;
  // The tint is state on a texture other shapes may share, so it is set again before every draw.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const bool hollow = shape.thickness > 0.0f;
  for (const Piece& row : Pieces(layout.y.size, layout.y.corner, layout.y.slice)) {
    const bool middleRow = IsMiddle(layout.y, row.at);
    for (const Piece& column : Pieces(layout.x.size, layout.x.corner, layout.x.slice)) {
      if (hollow && middleRow && IsMiddle(layout.x, column.at)) continue;  // a frame's empty middle
      const SDL_Rect from{column.from, row.from, column.length, row.length};
      const SDL_FRect to{static_cast<float>(x + column.at), static_cast<float>(y + row.at),
                         static_cast<float>(column.length), static_cast<float>(row.length)};
      SDL_RenderCopyF(renderer_, texture, &from, &to);
    }
  }
  return true;
}

bool ShapeSlices::DrawStretched(const Shape& shape, const SDL_FRect& target, SDL_Color tint) {
  if (shape.width <= 0 || shape.height <= 0) return false;
  const Layout layout = Lay(shape);
  SDL_Texture* texture = Texture(layout, shape);
  if (texture == nullptr) return false;
  const Cuts xs = CutsOf(layout.x.size, layout.x.corner, layout.x.slice, target.x, target.w);
  const Cuts ys = CutsOf(layout.y.size, layout.y.corner, layout.y.slice, target.y, target.h);
  std::vector<SDL_Vertex> vertices;
  // The tint travels in each vertex here, because SDL_RenderGeometry ignores the texture's colour
  // and alpha modulation.
  for (int j = 0; j < ys.count; ++j)
    for (int i = 0; i < xs.count; ++i) vertices.push_back({{xs.at[i], ys.at[j]}, tint, {xs.from[i], ys.from[j]}});
  std::vector<int> indices;
  const bool hollow = shape.thickness > 0.0f;
  for (int j = 0; j + 1 < ys.count; ++j) {
    for (int i = 0; i + 1 < xs.count; ++i) {
      // Cell 1,1 of the 3 x 3 grid is a frame's empty inside. With an axis left whole there is no
      // such cell, and everything is drawn.
      if (hollow && xs.count == 4 && ys.count == 4 && i == 1 && j == 1) continue;
      // Two triangles share the diagonal a to d. With four columns, cell i = 1, j = 0 uses
      // vertices 1, 2, 5 and 6.
      const int a = j * xs.count + i, b = a + 1, c = a + xs.count, d = c + 1;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  return true;
}

}  // namespace yorunagi::platform
