#pragma once

#include <cstdint>
#include <string>

#include "platform/core/ByteBudgetLru.hpp"
#include "platform/core/CacheFigures.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace yorunagi::platform {

// How a block of text is set: size, base colour, line alignment, wrapping and outline.
struct TextStyle {
  enum class HorizontalAlign { Left, Center, Right };
  int fontSize = 28;
  Color color = Color::White();  // alpha is applied when drawing, not baked in
  HorizontalAlign align = HorizontalAlign::Left;
  float lineSpacing = 1.0f;
  float wrapWidth = 0.0f;  // 0 = break only at "\n"
  bool richText = true;
  int outlineWidth = 0;  // pixels, 0 = none
  Color outlineColor = Color::Black();

  bool operator==(const TextStyle&) const = default;
};

// Renders text to textures and keeps them within a byte budget: the same text in the same
// style costs nothing the next frame. Entries not drawn for a while are dropped, and the least
// recently drawn go first when the budget is reached.
class TextRenderer {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  static constexpr std::size_t kDefaultBudget = std::size_t{4} << 20;

  static TextRenderer& Shared();
  TextRenderer();

  // The texture for `text` in `style` on `renderer` (built on first use). Empty text or a
  // missing font gives an empty result.
  const Rendered& Get(SDL_Renderer* renderer, const std::string& text, const TextStyle& style);
  // Size the text would take, in pixels, without drawing.
  Vector2 Measure(const std::string& text, const TextStyle& style);
  // Drops entries unused for `maxIdleFrames` frames; call once per drawn frame.
  void EndFrame(int maxIdleFrames = 300);
  // Drops everything (the renderer is going away).
  void Clear();
  std::size_t CachedCount() const { return cache_.Count(); }
  CacheFigures Figures() const { return cache_.Figures(); }
  void SetBudget(std::size_t bytes) { cache_.SetBudget(bytes); }
  std::int64_t BuildCount() const { return builds_; }

  // Renders to a new surface (caller frees); nullptr for empty text or missing font.
  static SDL_Surface* RenderSurface(const std::string& text, const TextStyle& style);

 private:
  struct Entry {
    Rendered rendered;
    SDL_Renderer* renderer = nullptr;
    std::int64_t lastUsedFrame = 0;
  };
  static std::string Key(const std::string& text, const TextStyle& style);

  ByteBudgetLru<std::string, Entry> cache_;
  CacheRegistry::Token registration_;
  std::int64_t frame_ = 0;
  std::int64_t builds_ = 0;
};

}  // namespace yorunagi::platform
