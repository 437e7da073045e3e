#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/ByteBudgetLru.hpp"
#include "platform/core/CacheFigures.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace yorunagi::platform {

class ScaledCopies;
class ShapeSlices;

// Drawing on the 1334x750 canvas. Callers give canvas coordinates (y up, origin at the
// bottom-left corner, as layout rectangles use); Graphics turns them into renderer pixels.
// Everything is drawn as triangles, so rotated and scaled widgets come out right.
class Graphics {
 public:
  explicit Graphics(SDL_Renderer* renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  // Call once before drawing a frame.
  void BeginFrame();
  // Pictures kept at their drawn size (software renderers only).
  ScaledCopies& scaledCopies() { return *scaledCopies_; }

  // Between these, nothing is drawn: every call only makes the textures it would draw from,
  // while the warm-up's time lasts (see WarmUp).
  void BeginWarming();
  void EndWarming();
  bool IsWarming() const { return warming_; }

  // Multiplies every colour's alpha (transparency groups push and pop it).
  void PushAlpha(float alpha);
  void PopAlpha();
  float Alpha() const { return alphaStack_.empty() ? 1.0f : alphaStack_.back(); }

  void Clear(Color color);
  // A quad given by its four canvas corners (bottom-left, bottom-right, top-right, top-left).
  void FillQuad(const Vector2 corners[4], Color color);
  void FillRect(Rect rect, Color color, const Affine2D& toCanvas = {});
  // Vertical gradient, top colour to bottom colour, with rounded corners when radius > 0.
  void FillGradient(Rect rect, Color top, Color bottom, const Affine2D& toCanvas = {}, float radius = 0.0f);
  void FillRoundedRect(Rect rect, float radius, Color color, const Affine2D& toCanvas = {});
  void DrawRoundedFrame(Rect rect, float radius, float thickness, Color color, const Affine2D& toCanvas = {});
  void FillCircle(Vector2 center, float radius, Color color, const Affine2D& toCanvas = {});
  // The part of `rect` swept clockwise from straight up by `amount` of a turn (cool-down wipes).
  void FillRadial(Rect rect, float amount, Color color, const Affine2D& toCanvas = {});
  // Texture stretched over `rect` (local coordinates mapped by toCanvas); uv = part of the
  // texture (0..1, v up) to show, for fill amounts.
  void DrawTexture(SDL_Texture* texture, Rect rect, Color tint, const Affine2D& toCanvas = {},
                   Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});

  // A canvas-sized layer painted once by `paint` and drawn from then on; painted again when
  // `version` changes. Layers not drawn for a few frames are dropped. Without render-to-texture
  // support it paints directly every time. For backgrounds that rarely change (stage scenery).
  // An opaque layer (every pixel painted fully) is copied without blending, which is much cheaper.
  void DrawCachedLayer(std::uint64_t key, std::uint64_t version, bool opaque, const std::function<void()>& paint);
  // Canvas point -> renderer pixel (renderer's logical size is the canvas).
  static Vector2 ToPixel(Vector2 canvasPoint);

 private:
  void Triangles(const std::vector<Vector2>& canvasPoints, const std::vector<Color>& colors,
                 const std::vector<int>& indices, SDL_Texture* texture = nullptr, const std::vector<Vector2>& uvs = {});
  static std::vector<Vector2> RoundedOutline(Rect rect, float radius);
  // A rounded shape of a pixel size (radius and thickness in quarter pixels), in its colours.
  struct ShapeKey {
    int width, height, radius, thickness;
    std::uint32_t top, bottom;
    bool operator==(const ShapeKey&) const = default;
  };
  struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const;
  };
  // Whether a shape is drawn from slices painted in its colours: once asked for in two frames
  // running. A tinted white shape costs the software renderer's slow modulating blend on every
  // pixel, a painted one the fast plain blend; colours that change every frame (tweens) stay
  // tinted, and so do small shapes (particles, dots), whose many passing colours would only
  // crowd the cache.
  bool PaintsShape(const ShapeKey& key);
  // What a warm-up makes for a shape: the painted slices it will be drawn from once shown.
  static bool PaintedOnceShown(const ShapeKey& key);
  SDL_Texture* GradientTexture(Color top, Color bottom);
  bool DrawShape(Rect rect, float radius, float thickness, Color color, const Affine2D& toCanvas);
  bool DrawRoundedGradient(Rect rect, float radius, Color top, Color bottom, const Affine2D& toCanvas);
  // Puts a shape down: pixel for pixel on software renderers at canvas scale, else one stretched mesh.
  bool DrawSlices(Rect rect, const Affine2D& toCanvas, float radius, float thickness, Color top, Color bottom,
                  SDL_Color tint);
  bool CopiesPixelExact(const Affine2D& toCanvas) const;

  SDL_Renderer* renderer_;
  bool software_ = false;
  bool warming_ = false;
  std::unique_ptr<ScaledCopies> scaledCopies_;
  std::unique_ptr<ShapeSlices> slices_;
  std::vector<float> alphaStack_;
  ByteBudgetLru<std::uint64_t, SDL_Texture*> gradients_;
  ByteBudgetLru<std::uint64_t, SDL_Texture*> wedges_;
  std::unordered_set<ShapeKey, ShapeKeyHash> askedNow_;
  std::unordered_set<ShapeKey, ShapeKeyHash> askedBefore_;
  struct Layer {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::int64_t lastFrame = 0;
  };
  ByteBudgetLru<std::uint64_t, Layer> layers_;
  std::vector<CacheRegistry::Token> registrations_;
  std::int64_t frame_ = 0;
};

}  // namespace yorunagi::platform
