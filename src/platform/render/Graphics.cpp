/*
 * Turns canvas-space fills, frames, gradients, wedges and pictures into SDL draw calls. Calls with
 * an axis-aligned map go to rectangle copies or cached textures; rotated maps, and shapes the
 * slices cannot serve, mostly end in Triangles as a mesh. Rounded shapes pass through DrawShape or
 * DrawRoundedGradient into DrawSlices, whose false result tells the caller to build that mesh
 * itself. Two pieces of state steer the drawing: the alpha stack, which fades what is drawn, and
 * warming_, which lets textures be made while nothing reaches the screen. BeginFrame has to run
 * once per frame, because it ages the cached layers and the record of recently requested shapes.
 */
#include "platform/render/Graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ScaledCopies.hpp"
#include "platform/render/ShapeRaster.hpp"
#include "platform/render/ShapeSlices.hpp"
#include "platform/render/WarmUp.hpp"
#include "platform/scene/Transform.hpp"

namespace yorunagi::platform {

namespace {

// The group's alpha is multiplied in before rounding to a byte, so a = 1 under a group alpha of
// 0.5 gives lround(127.5) = 128. Components outside 0..1 are clamped on the way.
SDL_Color ToSdl(Color c, float alpha) { return {c.R8(), c.G8(), c.B8(), c.WithAlpha(c.a * alpha).A8()}; }

constexpr int kCornerSegments = 8;
// Budgets are in bytes. A gradient texture is 1 x 256 pixels of 4 bytes, so 1024 bytes, and 256 of
// them fit here.
constexpr std::size_t kGradientBudget = std::size_t{256} << 10;
constexpr std::size_t kWedgeBudget = std::size_t{2} << 20;
// One layer takes 1334 x 750 x 4 = 4,002,000 bytes, so three fit into the 12,582,912 available and
// a fourth does not.
constexpr std::size_t kLayerBudget = std::size_t{12} << 20;  // three canvas-sized layers

void DestroyTexture(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
}

// Size charged to the cache budgets, at four bytes per pixel. A null texture or a failed query
// counts as 0.
std::size_t TextureBytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// Packs the colour in ARGB8888 order after rounding to bytes, so two colours that would look
// identical on screen also compare equal in shape keys.
std::uint32_t Bits(Color c) {
  return (static_cast<std::uint32_t>(c.A8()) << 24) | (static_cast<std::uint32_t>(c.R8()) << 16) |
         (static_cast<std::uint32_t>(c.G8()) << 8) | c.B8();
}

// Rounding to quarter pixels lets nearly equal radii share a key: 3.0 and 3.1 both give 12, while
// 3.2 gives 13.
int Quarters(float pixels) { return static_cast<int>(std::lround(pixels * 4.0f)); }

// A blending texture from a made picture; the picture is freed.
SDL_Texture* BlendingTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Freed whether or not the texture could be made, so callers hand the surface over in either
  // case.
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer)
    : renderer_(renderer),
      scaledCopies_(std::make_unique<ScaledCopies>(renderer)),
      slices_(std::make_unique<ShapeSlices>(renderer)),
      gradients_(kGradientBudget, DestroyTexture),
      wedges_(kWedgeBudget, DestroyTexture),
      layers_(kLayerBudget, [](Layer& layer) { DestroyTexture(layer.texture); }) {
  // A null renderer or a failed query leaves software_ false, which turns off the pixel-exact
  // path.
  SDL_RendererInfo info{};
  software_ =
      renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The callbacks capture this, so they must not outlive the caches they read; the destructor
  // drops them first.
  registrations_.push_back(CacheRegistry::Register("shapes", [this] { return slices_->Figures(); }));
  registrations_.push_back(CacheRegistry::Register("gradients", [this] { return gradients_.Figures(); }));
  registrations_.push_back(CacheRegistry::Register("wedges", [this] { return wedges_.Figures(); }));
  registrations_.push_back(CacheRegistry::Register("layers", [this] { return layers_.Figures(); }));
  registrations_.push_back(CacheRegistry::Register("scaled", [this] {
    const ScaledCopies::Limits limits = scaledCopies_->GetLimits();
    // These limits are counted in pixels; times four makes them bytes, like the figures of the
    // other caches.
    return CacheFigures{scaledCopies_->PixelCount() * 4, limits.maxPixels * 4, scaledCopies_->CopyCount(),
                        scaledCopies_->DroppedCount()};
  }));
}

// Each pair of 32-bit fields fills one 64-bit word. The lower field is cast to unsigned 32 bits
// first, so a negative value could not spread its sign into the upper half.
std::size_t Graphics::ShapeKeyHash::operator()(const ShapeKey& k) const {
  std::size_t h = 0;
  for (const std::uint64_t v : {static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height),
                                static_cast<std::uint64_t>(k.radius) << 32 | static_cast<std::uint32_t>(k.thickness),
                                static_cast<std::uint64_t>(k.top) << 32 | k.bottom})
    h = h * 0x9e3779b97f4a7c15ULL ^ std::hash<std::uint64_t>{}(v);
  return h;
}

// Last frame's requests become askedBefore_ and collecting starts anew. A second call within a
// frame would leave askedBefore_ with only part of the requests, and painted shapes would fall
// back to tinting.
void Graphics::BeginFrame() {
  scaledCopies_->BeginFrame();
  askedBefore_.swap(askedNow_);
  askedNow_.clear();
  ++frame_;
  // A layer last drawn in frame 10 survives the start of frames 11 and 12 and is dropped at 13,
  // where 10 < 13 - 2. The counter is signed, so the subtraction stays correct in the first
  // frames.
  layers_.EraseIf([this](std::uint64_t, const Layer& layer) { return layer.lastFrame < frame_ - 2; });
}

// Finds or creates the layer's texture, repaints it if its version differs, then draws it like any
// picture. When no texture can be made or kept, paint runs directly on the current target, so
// paint must be able to run on any call.
void Graphics::DrawCachedLayer(std::uint64_t key, std::uint64_t version, bool opaque,
                               const std::function<void()>& paint) {
  if (!SDL_RenderTargetSupported(renderer_)) {
    paint();
    return;
  }
  const int width = static_cast<int>(RectTransform::kCanvasWidth);
  const int height = static_cast<int>(RectTransform::kCanvasHeight);
  Layer* kept = layers_.Find(key);
  if (kept == nullptr) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // version + 1: not painted yet
    if (texture != nullptr) kept = layers_.Put(key, {texture, version + 1, frame_}, TextureBytes(texture));
    if (kept == nullptr) {
      paint();
      return;
    }
  }
  Layer& layer = *kept;
  layer.lastFrame = frame_;
  if (layer.version != version) {
    // With no time left the stored version stays as it was, so a later call still sees the
    // mismatch and paints the layer.
    if (!WarmUp::HasTime()) return;
    // The drawing methods return early while warming_ is set; left on, paint would leave the
    // layer's texture empty.
    const bool warming = warming_;
    warming_ = false;  // the layer itself is painted for real
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // A target texture has no logical size: canvas pixels are its pixels, so the painting lands 1:1.
    SDL_SetRenderTarget(renderer_, layer.texture);
    // Starts from full transparency, so pixels that paint does not touch let the scene behind show
    // through when the layer is blended.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The group's alpha is set aside while painting and applied only by the final DrawTexture.
    // Otherwise a group at 0.5 would be baked into the layer, show at 0.25, and stay faded after
    // the group is opaque again.
    std::vector<float> alphas;
    alphas.swap(alphaStack_);
    paint();
    alphaStack_.swap(alphas);
    SDL_SetRenderTarget(renderer_, previous);
    layer.version = version;
    warming_ = warming;
  }
  // Even an opaque layer needs blending while its group fades, because an unblended copy would
  // replace what lies behind instead of mixing with it.
  SDL_SetTextureBlendMode(layer.texture, opaque && Alpha() >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  DrawTexture(layer.texture, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, Color::White());
}

// Defined here because ScaledCopies and ShapeSlices are only declared in the header, and their
// unique_ptr members need the full types to be destroyed. The SDL renderer must outlive this
// object.
Graphics::~Graphics() {
  // The caches destroy their textures before the renderer goes.
  registrations_.clear();
}

// Flat colours need an area of at least 1024 pixels: 32 x 32 qualifies, 31 x 33 = 1023 does not.
bool Graphics::PaintedOnceShown(const ShapeKey& key) {
  constexpr std::size_t kSmallestPainted = 32 * 32;
  return key.top != key.bottom ||
         static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) >= kSmallestPainted;
}

bool Graphics::PaintsShape(const ShapeKey& key) {
  if (key.top != key.bottom) return true;  // gradients are always painted
  if (!PaintedOnceShown(key)) return false;
  // Recorded even when the answer is false: a colour first asked for in one frame is tinted there
  // and painted in the next. A tween whose colour bytes change each frame never finds its key in
  // askedBefore_. Warming skips the wait, so the painted version is ready in advance.
  askedNow_.insert(key);
  return askedBefore_.contains(key) || warming_;
}

void Graphics::BeginWarming() {
  warming_ = true;
  WarmUp::Begin();
}

void Graphics::EndWarming() {
  WarmUp::End();
  warming_ = false;
}

void Graphics::PushAlpha(float alpha) { alphaStack_.push_back(Alpha() * std::clamp(alpha, 0.0f, 1.0f)); }

void Graphics::PopAlpha() {
  if (!alphaStack_.empty()) alphaStack_.pop_back();
}

Vector2 Graphics::ToPixel(Vector2 canvasPoint) { return {canvasPoint.x, RectTransform::kCanvasHeight - canvasPoint.y}; }

// The colour's alpha is ignored; the target is filled fully opaque.
void Graphics::Clear(Color color) {
  if (warming_) return;
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), 255);
  SDL_RenderClear(renderer_);
}

// Points are in canvas coordinates. Colours may be fewer than points, since the last one repeats,
// but at least one is required; a single entry colours the whole mesh. uvs is either empty or has
// one entry per point.
void Graphics::Triangles(const std::vector<Vector2>& canvasPoints, const std::vector<Color>& colors,
                         const std::vector<int>& indices, SDL_Texture* texture, const std::vector<Vector2>& uvs) {
  const float alpha = Alpha();
  if (warming_ || alpha <= 0.0f || canvasPoints.empty()) return;
  std::vector<SDL_Vertex> vertices(canvasPoints.size());
  for (std::size_t i = 0; i < canvasPoints.size(); ++i) {
    const Vector2 p = ToPixel(canvasPoints[i]);
    vertices[i].position = {p.x, p.y};
    vertices[i].color = ToSdl(colors[std::min(i, colors.size() - 1)], alpha);
    // Texture v runs down; ours runs up.
    vertices[i].tex_coord = uvs.empty() ? SDL_FPoint{0, 0} : SDL_FPoint{uvs[i].x, 1.0f - uvs[i].y};
  }
  // One winding for every triangle: the software renderer drops some of the other kind.
  std::vector<int> ordered(indices);
  for (std::size_t t = 0; t + 2 < ordered.size(); t += 3) {
    const SDL_FPoint a = vertices[ordered[t]].position, b = vertices[ordered[t + 1]].position,
                     c = vertices[ordered[t + 2]].position;
    // The sign of the cross product tells the winding. The y flip in ToPixel reverses it: canvas
    // points (0,0), (1,0), (1,1) give -1, so their last two indices are swapped. Mirrored maps are
    // evened out the same way.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) std::swap(ordered[t + 1], ordered[t + 2]);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), ordered.data(),
                     static_cast<int>(ordered.size()));
}

// The corners must run around the outline in order, because the quad is split along the diagonal
// from corner 0 to corner 2.
void Graphics::FillQuad(const Vector2 corners[4], Color color) {
  Triangles({corners[0], corners[1], corners[2], corners[3]}, {color}, {0, 1, 2, 0, 2, 3});
}

namespace {

// Axis-aligned maps (no rotation or shear) can use the renderer's rectangle paths, which are
// much faster than triangles on the software renderer.
bool AxisAligned(const Affine2D& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// Minimum and absolute value are needed because the y flip, or a mirrored map, swaps which corner
// comes first. Unscaled, the rect (10, 20, 100, 50) has pixel corners (10, 730) and (110, 680),
// giving (10, 680, 100, 50). It holds only for axis-aligned maps.
SDL_FRect PixelRect(Rect rect, const Affine2D& m) {
  const Vector2 a = Graphics::ToPixel(m.Apply(rect.Min()));
  const Vector2 b = Graphics::ToPixel(m.Apply(rect.Max()));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The corners of `rect` on the canvas, counter-clockwise from the bottom-left.
std::vector<Vector2> CanvasCorners(Rect rect, const Affine2D& m) {
  return {m.Apply(rect.Min()), m.Apply({rect.x + rect.width, rect.y}), m.Apply(rect.Max()),
          m.Apply({rect.x, rect.y + rect.height})};
}

}  // namespace

void Graphics::FillRect(Rect rect, Color color, const Affine2D& toCanvas) {
  if (warming_) return;
  if (AxisAligned(toCanvas)) {
    const float alpha = Alpha();
    if (alpha <= 0.0f) return;
    const SDL_Color c = ToSdl(color, alpha);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r = PixelRect(rect, toCanvas);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const Vector2 corners[4] = {toCanvas.Apply(rect.Min()), toCanvas.Apply({rect.x + rect.width, rect.y}),
                              toCanvas.Apply(rect.Max()), toCanvas.Apply({rect.x, rect.y + rect.height})};
  FillQuad(corners, color);
}

// The key is both colours rounded to bytes, eight bytes in all. The returned texture belongs to
// the cache, so callers must not destroy it; null means it could not be made or kept.
SDL_Texture* Graphics::GradientTexture(Color top, Color bottom) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(top.R8()) << 56) | (static_cast<std::uint64_t>(top.G8()) << 48) |
      (static_cast<std::uint64_t>(top.B8()) << 40) | (static_cast<std::uint64_t>(top.A8()) << 32) |
      (static_cast<std::uint64_t>(bottom.R8()) << 24) | (static_cast<std::uint64_t>(bottom.G8()) << 16) |
      (static_cast<std::uint64_t>(bottom.B8()) << 8) | bottom.A8();
  if (SDL_Texture** kept = gradients_.Find(key)) return *kept;
  constexpr int kSteps = 256;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, kSteps, 32, SDL_PIXELFORMAT_ARGB8888)) {
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int y = 0; y < kSteps; ++y) {
      // Dividing by 255 rather than 256 makes the last row exactly the bottom colour: row 0 has t
      // = 0, row 255 has t = 1.
      const float t = static_cast<float>(y) / (kSteps - 1);
      const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    top.a + (bottom.a - top.a) * t};
      // The pitch is in bytes and may include padding, so a quarter of it is the step from row to
      // row in pixels.
      pixels[y * (surface->pitch / 4)] =
          (static_cast<std::uint32_t>(c.A8()) << 24) | (c.R8() << 16) | (c.G8() << 8) | c.B8();
    }
    texture = BlendingTexture(renderer_, surface);
    if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  if (texture == nullptr) return nullptr;
  SDL_Texture** kept = gradients_.Put(key, texture, TextureBytes(texture));
  return kept != nullptr ? *kept : nullptr;
}

void Graphics::FillGradient(Rect rect, Color top, Color bottom, const Affine2D& toCanvas, float radius) {
  if (radius > 0.5f) {
    if (AxisAligned(toCanvas) && DrawRoundedGradient(rect, radius, top, bottom, toCanvas)) return;
    // A fan whose rim takes the colour of its height.
    std::vector<Vector2> points{rect.Center()};
    for (const Vector2& p : RoundedOutline(rect, radius)) points.push_back(p);
    std::vector<Color> colors;
    std::vector<int> indices;
    const int rim = static_cast<int>(points.size()) - 1;
    for (Vector2& p : points) {
      // Taken from the local y before the point is mapped on the next lines, so the gradient turns
      // with a rotated rect. A rect without height takes the bottom colour throughout.
      const float t = rect.height > 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
      colors.push_back({bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                        bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t});
      p = toCanvas.Apply(p);
    }
    // Point 0 is the centre. The modulo closes the fan: with 36 rim points the last triangle is 0,
    // 36, 1.
    for (int i = 0; i < rim; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
    Triangles(points, colors, indices);
    return;
  }
  if (AxisAligned(toCanvas)) {
    if (SDL_Texture* texture = GradientTexture(top, bottom)) {
      DrawTexture(texture, rect, Color::White(), toCanvas);
      return;
    }
  }
  // Reached for rotated maps or when no texture is available. The colours follow the corner order
  // of CanvasCorners: two at the bottom, then two at the top.
  Triangles(CanvasCorners(rect, toCanvas), {bottom, bottom, top, top}, {0, 1, 2, 0, 2, 3});
}

// Gives 4 x 9 = 36 points for any rect and radius; DrawRoundedFrame pairs two outlines by index
// and relies on this. The radius is held to half the shorter side, so 100 x 40 with radius 30 gets
// 20 and becomes a pill. Straight edges arise between the end of one arc and the start of the
// next.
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
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float angle = (start + 90.0f * static_cast<float>(s) / kCornerSegments) * 3.14159265f / 180.0f;
      points.push_back({centers[corner].x + radius * std::cos(angle), centers[corner].y + radius * std::sin(angle)});
    }
  }
  return points;
}

// Corners of half a pixel or less are drawn square. DrawShape also returns true when nothing is
// visible or only a warm-up ran, so the mesh below is for rotated maps and shapes it declined.
void Graphics::FillRoundedRect(Rect rect, float radius, Color color, const Affine2D& toCanvas) {
  if (radius <= 0.5f) return FillRect(rect, color, toCanvas);
  if (AxisAligned(toCanvas) && DrawShape(rect, radius, 0.0f, color, toCanvas)) return;
  std::vector<Vector2> points{toCanvas.Apply(rect.Center())};
  for (const Vector2& p : RoundedOutline(rect, radius)) points.push_back(toCanvas.Apply(p));
  std::vector<int> indices;
  const int rim = static_cast<int>(points.size()) - 1;
  for (int i = 0; i < rim; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
  Triangles(points, {color}, indices);
}

void Graphics::DrawRoundedFrame(Rect rect, float radius, float thickness, Color color, const Affine2D& toCanvas) {
  thickness = std::clamp(thickness, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (thickness <= 0.0f) return;
  if (AxisAligned(toCanvas) && DrawShape(rect, radius, thickness, color, toCanvas)) return;
  const auto outer = RoundedOutline(rect, radius);
  // Shrinking the radius by the thickness keeps the band equally wide around the corners: radius
  // 10 and thickness 4 leave an inner radius of 6.
  const auto inner =
      RoundedOutline({rect.x + thickness, rect.y + thickness, rect.width - 2 * thickness, rect.height - 2 * thickness},
                     std::max(0.0f, radius - thickness));
  std::vector<Vector2> points;
  points.reserve(outer.size() + inner.size());
  for (const Vector2& p : outer) points.push_back(toCanvas.Apply(p));
  for (const Vector2& p : inner) points.push_back(toCanvas.Apply(p));
  const int n = static_cast<int>(outer.size());
  std::vector<int> indices;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Two triangles per step join the outer ring (0 to n - 1) to the inner ring (from n). With n =
    // 36, step 0 gives 0, 1, 37 and 0, 37, 36.
    indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
  }
  Triangles(points, {color}, indices);
}

// Requires a map without mirroring and a render scale of exactly 1, so that one canvas unit is one
// output pixel. Rotation is not checked here; callers test AxisAligned first.
bool Graphics::CopiesPixelExact(const Affine2D& toCanvas) const {
  if (!software_ || toCanvas.a < 0 || toCanvas.d < 0) return false;
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return scaleX == 1.0f && scaleY == 1.0f;
}

// top and bottom are painted into the slices, while tint is applied when they are drawn and must
// already include the group's alpha. The map must be axis-aligned. False means nothing was drawn.
bool Graphics::DrawSlices(Rect rect, const Affine2D& toCanvas, float radius, float thickness, Color top, Color bottom,
                          SDL_Color tint) {
  const float sx = std::fabs(toCanvas.a), sy = std::fabs(toCanvas.d);
  const float scale = std::min(sx, sy);
  const SDL_FRect target = PixelRect(rect, toCanvas);
  ShapeSlices::Shape shape{static_cast<int>(std::lround(rect.width * sx)),
                           static_cast<int>(std::lround(rect.height * sy)),
                           radius * scale,
                           thickness * scale,
                           top,
                           bottom};
  if (shape.width <= 0 || shape.height <= 0 || shape.width > 2048 || shape.height > 2048) return false;
  if (warming_) {
    // Prepares the size the pixel-exact path will ask for later: a width of 100.6 rounds to 101
    // but is drawn truncated to 100, so slices made for 101 would not match.
    if (CopiesPixelExact(toCanvas) && !ShapeSlices::IsWhole(shape)) {
      shape.width = static_cast<int>(target.w);
      shape.height = static_cast<int>(target.h);
    }
    if (WarmUp::HasTime()) slices_->Prepare(shape);
    // True even when time ran out, so the caller does not go on to build a mesh.
    return true;
  }
  if (ShapeSlices::IsWhole(shape)) {
    // Circles and dots: one texture of their size, copied like any picture (pre-stretched when needed).
    SDL_Texture* texture = slices_->WholeTexture(shape);
    if (texture == nullptr) return false;
    std::vector<float> alphas;
    alphas.swap(alphaStack_);  // the tint carries the group's alpha already
    DrawTexture(texture, rect, {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f}, toCanvas);
    alphaStack_.swap(alphas);
    return true;
  }
  if (CopiesPixelExact(toCanvas)) {
    // The size the renderer would have copied a whole texture at: it truncates.
    shape.width = static_cast<int>(target.w);
    shape.height = static_cast<int>(target.h);
    // Checked again because truncation can reach zero: a width of 0.6 rounds to 1 above but
    // becomes 0 here.
    if (shape.width <= 0 || shape.height <= 0 || shape.width > 2048 || shape.height > 2048) return false;
    return slices_->DrawPixelExact(shape, static_cast<int>(target.x), static_cast<int>(target.y), tint);
  }
  // The target rectangle has no negative sizes, so the mirroring has to be carried by the colours;
  // the outline itself is symmetric.
  if (toCanvas.d < 0) std::swap(shape.top, shape.bottom);  // mirrored upside down
  return slices_->DrawStretched(shape, target, tint);
}

// Chooses between slices painted in the final colour with a neutral tint and white slices tinted
// while drawing. The size test comes first, so shapes that cannot be drawn this way are not
// recorded by PaintsShape.
bool Graphics::DrawShape(Rect rect, float radius, float thickness, Color color, const Affine2D& toCanvas) {
  const float sx = std::fabs(toCanvas.a), sy = std::fabs(toCanvas.d);
  const int w = static_cast<int>(std::lround(rect.width * sx)), h = static_cast<int>(std::lround(rect.height * sy));
  if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return false;
  const float alpha = Alpha();
  // A fading group's alpha goes into the painted colour: drawn at full alpha it keeps the fast blend.
  const Color shown = color.WithAlpha(color.a * alpha);
  if (shown.A8() == 0) return true;  // invisible
  const float scale = std::min(sx, sy);
  const ShapeKey key{w, h, Quarters(radius * scale), Quarters(thickness * scale), Bits(shown), Bits(shown)};
  if (PaintsShape(key)) return DrawSlices(rect, toCanvas, radius, thickness, shown, shown, {255, 255, 255, 255});
  return DrawSlices(rect, toCanvas, radius, thickness, Color::White(), Color::White(), ToSdl(color, alpha));
}

bool Graphics::DrawRoundedGradient(Rect rect, float radius, Color top, Color bottom, const Affine2D& toCanvas) {
  // Ends that round to the same bytes are a flat colour and share the painted slices of plain
  // shapes.
  if (Bits(top) == Bits(bottom)) return DrawShape(rect, radius, 0.0f, top, toCanvas);
  const float alpha = Alpha();
  if (alpha <= 0.0f) return true;
  // Here the group's alpha goes into the tint, unlike in DrawShape, so a fading gradient keeps the
  // same painted colours at every step.
  return DrawSlices(rect, toCanvas, radius, 0.0f, top, bottom, ToSdl(Color::White(), alpha));
}

void Graphics::FillRadial(Rect rect, float amount, Color color, const Affine2D& toCanvas) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (amount >= 1.0f) return FillRect(rect, color, toCanvas);
  // Made on the CPU in 256 steps per turn and kept: triangle fans come out wrong on the
  // software renderer.
  const int w = static_cast<int>(std::lround(rect.width * std::fabs(toCanvas.a)));
  const int h = static_cast<int>(std::lround(rect.height * std::fabs(toCanvas.d)));
  // The size limit also keeps the key's fields apart: height (up to 1024) and step (up to 256)
  // each fit into 16 bits.
  if (!AxisAligned(toCanvas) || w <= 0 || h <= 0 || w > 1024 || h > 1024) return;
  // An amount of 0.3 becomes lround(76.8) = 77, so close amounts share one texture. The wedge is
  // white and coloured by the tint below, so a colour change needs no new one.
  const auto step = static_cast<std::uint64_t>(std::lround(amount * 256.0f));
  const std::uint64_t key = (static_cast<std::uint64_t>(w) << 32) | (static_cast<std::uint64_t>(h) << 16) | step;
  SDL_Texture** kept = wedges_.Find(key);
  if (kept == nullptr) {
    SDL_Texture* texture =
        BlendingTexture(renderer_, ShapeRaster::RadialWedge(w, h, static_cast<float>(step) / 256.0f, Color::White()));
    if (texture == nullptr) return;
    kept = wedges_.Put(key, texture, TextureBytes(texture));
  }
  if (kept != nullptr) DrawTexture(*kept, rect, color, toCanvas);
}

// A square whose corner radius is half its side. With a radius of 0.5 or less it comes out as a
// plain tiny square.
void Graphics::FillCircle(Vector2 center, float radius, Color color, const Affine2D& toCanvas) {
  FillRoundedRect({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, color, toCanvas);
}

void Graphics::DrawTexture(SDL_Texture* texture, Rect rect, Color tint, const Affine2D& toCanvas, Rect uv) {
  if (texture == nullptr || warming_) return;
  if (AxisAligned(toCanvas)) {
    const float alpha = Alpha();
    if (alpha <= 0.0f) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // uv has v up; texture rows run down.
    SDL_Rect source{static_cast<int>(std::lround(uv.x * w)),
                    static_cast<int>(std::lround((1.0f - uv.y - uv.height) * h)),
                    std::max(1, static_cast<int>(std::lround(uv.width * w))),
                    std::max(1, static_cast<int>(std::lround(uv.height * h)))};
    const SDL_FRect target = PixelRect(rect, toCanvas);
    // PixelRect drops the sign of the scale, so mirroring is passed on as flip flags.
    int flip = (toCanvas.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (toCanvas.d < 0 ? SDL_FLIP_VERTICAL : 0);
    // The renderer truncates the scaled target size the same way.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const int width = static_cast<int>(target.w * scaleX), height = static_cast<int>(target.h * scaleY);
    const SDL_Color c = ToSdl(tint, alpha);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    // Only blending makes zero alpha invisible; in other modes the copy could still change the
    // target, so it goes ahead.
    if (c.a == 0 && mode == SDL_BLENDMODE_BLEND) return;  // blends to nothing
    if (width != source.w || height != source.h || flip != 0) {
      if (const auto copy = scaledCopies_->Find(texture, source, width, height, flip); copy.texture != nullptr) {
        texture = copy.texture;
        // The copy is already cut out, scaled and flipped, so it is used whole; keeping the flip
        // would mirror it a second time.
        source = {0, 0, width, height};
        flip = 0;
        // Opaque over anything is the picture itself: a plain copy, without the per-pixel blend.
        SDL_SetTextureBlendMode(texture, copy.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      }
    }
    // SDL keeps these on the texture, and cached textures are shared between draws, so both are
    // set each time to replace the previous tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // The plain copy: software renderers take a slow path for any "Ex" call, even unrotated.
    if (flip == 0) {
      SDL_RenderCopyF(renderer_, texture, &source, &target);
    } else {
      SDL_RenderCopyExF(renderer_, texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // The uv corners are listed in the same order as CanvasCorners, from the bottom-left
  // counter-clockwise.
  Triangles(CanvasCorners(rect, toCanvas), {tint}, {0, 1, 2, 0, 2, 3}, texture,
            {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}});
}

}  // namespace yorunagi::platform
