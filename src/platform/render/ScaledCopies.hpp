#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace yorunagi::platform {

// Pictures stretched once to the pixel size they are drawn at, for software renderers.
// There a scaled copy costs a bilinear stretch into a fresh surface plus a blend per pixel on
// every draw; a kept copy at the drawn size turns that into a plain 1:1 blend.
// A size is kept only once it is asked for a second time (this frame or the last one), so a
// size that changes every frame (a scale tween) never fills the cache and is drawn scaled as
// before. The least recently used copies go when the pixel or count budget is reached.
class ScaledCopies {
 public:
  struct Limits {
    std::size_t maxPixels = std::size_t{4} << 20;  // 16 MB of ARGB
    std::size_t maxCopies = 2048;
  };

  explicit ScaledCopies(SDL_Renderer* renderer);
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // Starts a frame: sizes asked in the frame before stay candidates for one more frame.
  void BeginFrame();
  struct Found {
    SDL_Texture* texture = nullptr;  // nullptr: draw the source scaled
    bool opaque = false;             // every pixel fully opaque: may be copied without blending
  };
  // The kept copy of `sourceRect` of `source` at `width` x `height` pixels, mirrored by
  // `flip` (SDL_RendererFlip bits).
  Found Find(SDL_Texture* source, const SDL_Rect& sourceRect, int width, int height, int flip);
  void Clear();

  void SetLimits(Limits limits);
  Limits GetLimits() const { return limits_; }
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  std::size_t CopyCount() const { return copies_.size(); }
  std::size_t PixelCount() const { return pixels_; }
  std::int64_t MadeCount() const { return made_; }
  std::int64_t DroppedCount() const { return dropped_; }

 private:
  struct Key {
    std::uintptr_t source;  // the source's own id, not its address: addresses are reused
    int x, y, w, h, width, height, flip;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Copy {
    Key key;
    Found found;
    std::size_t pixels;
  };

  static std::uintptr_t SourceId(SDL_Texture* source);
  Found Make(SDL_Texture* source, const SDL_Rect& sourceRect, int width, int height, int flip);
  bool IsOpaque(int width, int height);
  void Keep(const Key& key, Found found, std::size_t pixels);
  void DropOldest();

  SDL_Renderer* renderer_;
  bool enabled_ = false;
  Limits limits_;
  std::list<Copy> recent_;  // most recently used first
  std::unordered_map<Key, std::list<Copy>::iterator, KeyHash> copies_;
  std::unordered_set<Key, KeyHash> askedNow_;
  std::unordered_set<Key, KeyHash> askedBefore_;
  std::size_t pixels_ = 0;
  std::int64_t made_ = 0;
  std::int64_t dropped_ = 0;
  std::vector<std::uint32_t> readBack_;
};

}  // namespace yorunagi::platform
