/*
 * Draws filled shapes, frames and textures through an SDL renderer, from points on a canvas whose
 * y axis runs up. Each shape lists its points in its own coordinates, maps them with toCanvas and
 * passes them with colours and indices to Triangles, which flips y, applies the current alpha and
 * makes one SDL_RenderGeometry call. PushAlpha and PopAlpha must be paired around the drawing they
 * affect; Clear ignores alpha.
 */
#include "platform/Graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Transform.hpp"

namespace yorunagi::platform {

namespace {

SDL_Color ToSdl(Color c, float alpha) {
  return {c.R8(), c.G8(), c.B8(), c.WithAlpha(c.a * alpha).A8()};
}

constexpr int kCornerSegments = 8;

}  // namespace

// Stores the product, not the bare factor: with Alpha() at 0.5, pushing 0.5 stores 0.25. Nested
// groups thus fade together, and a pop undoes only the innermost.
void Graphics::PushAlpha(float alpha) { alphaStack_.push_back(Alpha() * std::clamp(alpha, 0.0f, 1.0f)); }

void Graphics::PopAlpha() {
  if (!alphaStack_.empty()) alphaStack_.pop_back();
}

Vector2 Graphics::ToPixel(Vector2 canvasPoint) { return {canvasPoint.x, RectTransform::kCanvasHeight - canvasPoint.y}; }

void Graphics::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), 255);
  SDL_RenderClear(renderer_);
}

// colors needs at least one entry, uvs is either empty or as long as canvasPoints, and indices
// count positions in canvasPoints.
void Graphics::Triangles(const std::vector<Vector2>& canvasPoints, const std::vector<Color>& colors,
                         const std::vector<int>& indices, SDL_Texture* texture, const std::vector<Vector2>& uvs) {
  const float alpha = Alpha();
  if (alpha <= 0.0f || canvasPoints.empty()) return;
  std::vector<SDL_Vertex> vertices(canvasPoints.size());
  for (std::size_t i = 0; i < canvasPoints.size(); ++i) {
    const Vector2 p = ToPixel(canvasPoints[i]);
    vertices[i].position = {p.x, p.y};
    // The last colour serves all remaining vertices, so a one-entry list paints the whole shape.
    vertices[i].color = ToSdl(colors[std::min(i, colors.size() - 1)], alpha);
    // Texture v runs down; ours runs up.
    vertices[i].tex_coord = uvs.empty() ? SDL_FPoint{0, 0} : SDL_FPoint{uvs[i].x, 1.0f - uvs[i].y};
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Graphics::FillQuad(const Vector2 corners[4], Color color) {
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must follow the
  // outline in order or the quad folds over itself.
  Triangles({corners[0], corners[1], corners[2], corners[3]}, {color}, {0, 1, 2, 0, 2, 3});
}

void Graphics::FillRect(Rect rect, Color color, const Affine2D& toCanvas) {
  const Vector2 corners[4] = {toCanvas.Apply(rect.Min()), toCanvas.Apply({rect.x + rect.width, rect.y}),
                              toCanvas.Apply(rect.Max()), toCanvas.Apply({rect.x, rect.y + rect.height})};
  FillQuad(corners, color);
}

void Graphics::FillGradient(Rect rect, Color top, Color bottom, const Affine2D& toCanvas) {
  Triangles({toCanvas.Apply(rect.Min()), toCanvas.Apply({rect.x + rect.width, rect.y}), toCanvas.Apply(rect.Max()),
             toCanvas.Apply({rect.x, rect.y + rect.height})},
            {bottom, bottom, top, top}, {0, 1, 2, 0, 2, 3});
}

// Returns 36 points, nine per corner, whatever the radius; DrawRoundedFrame relies on this to pair
// two outlines. The radius is held to half the shorter side, so 30 on a 100 by 40 rect becomes 20.
std::vector<Vector2> Graphics::RoundedOutline(Rect rect, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  const Vector2 centers[4] = {{rect.x + rect.width - radius, rect.y + radius},
                              {rect.x + rect.width - radius, rect.y + rect.height - radius},
                              {rect.x + radius, rect.y + rect.height - radius},
                              {rect.x + radius, rect.y + radius}};
  std::vector<Vector2> points;
  points.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // Counter-clockwise from the bottom-right corner.
    const float start = -90.0f + 90.0f * static_cast<float>(corner);
    // Both ends of each arc are included, so the straight sides arise from joining one corner's
    // last point to the next corner's first.
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float angle = (start + 90.0f * static_cast<float>(s) / kCornerSegments) * 3.14159265f / 180.0f;
      points.push_back({centers[corner].x + radius * std::cos(angle), centers[corner].y + radius * std::sin(angle)});
    }
  }
  return points;
}

void Graphics::FillRoundedRect(Rect rect, float radius, Color color, const Affine2D& toCanvas) {
  if (radius <= 0.5f) return FillRect(rect, color, toCanvas);
  std::vector<Vector2> points{toCanvas.Apply(rect.Center())};
  for (const Vector2& p : RoundedOutline(rect, radius)) points.push_back(toCanvas.Apply(p));
  std::vector<int> indices;
  const int rim = static_cast<int>(points.size()) - 1;
  // A fan around point 0, the centre, which works because the outline is convex. The modulo closes
  // it: with 36 rim points the last triangle is 0, 36, 1.
  for (int i = 0; i < rim; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
  Triangles(points, {color}, indices);
}

void Graphics::DrawRoundedFrame(Rect rect, float radius, float thickness, Color color, const Affine2D& toCanvas) {
  thickness = std::clamp(thickness, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (thickness <= 0.0f) return;
  const auto outer = RoundedOutline(rect, radius);
  // Taking the thickness off the radius keeps both arcs on the same centres and the band evenly
  // wide: radius 12 and thickness 4 give 8 inside. A thickness above the radius gives square inner
  // corners.
  const auto inner = RoundedOutline({rect.x + thickness, rect.y + thickness, rect.width - 2 * thickness,
                                     rect.height - 2 * thickness},
                                    std::max(0.0f, radius - thickness));
  std::vector<Vector2> points;
  for (const Vector2& p : outer) points.push_back(toCanvas.Apply(p));
  for (const Vector2& p : inner) points.push_back(toCanvas.Apply(p));
  const int n = static_cast<int>(outer.size());
  std::vector<int> indices;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Inner points start at n, and equal positions lie at equal angles, so each step fills the
    // strip between two neighbouring pairs.
    indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
  }
  Triangles(points, {color}, indices);
}

void Graphics::FillCircle(Vector2 center, float radius, Color color, const Affine2D& toCanvas) {
  // A square whose radius is half its side; at a radius of 0.5 or less it is drawn as that square.
  FillRoundedRect({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, color, toCanvas);
}

void Graphics::DrawTexture(SDL_Texture* texture, Rect rect, Color tint, const Affine2D& toCanvas, Rect uv) {
  // SDL_RenderGeometry accepts a null texture and would fill the rect with the plain tint.
  if (texture == nullptr) return;
  Triangles({toCanvas.Apply(rect.Min()), toCanvas.Apply({rect.x + rect.width, rect.y}), toCanvas.Apply(rect.Max()),
             toCanvas.Apply({rect.x, rect.y + rect.height})},
            {tint}, {0, 1, 2, 0, 2, 3}, texture,
            {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}});
}

}  // namespace yorunagi::platform
