#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/ByteBudgetLru.hpp"
#include "platform/render/Color.hpp"

namespace yorunagi::platform {

// Rounded panels and frames drawn from nine-slice textures. A slice texture holds the four
// corners of one radius, border and colour around a short middle; a shape of any size puts the
// corners down as they are and repeats (or stretches) the middle, whose rows and columns are
// all alike. So what is kept does not grow with the sizes drawn: only an axis too short to
// slice (a circle, a pill's height) or a vertical gradient (each row has its own colour) keeps
// its length in the key. The corners are wide enough that the middle starts where the
// rounding and the border have ended, so the pieces put down exactly the pixels one texture of
// the whole size would have.
class ShapeSlices {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{8} << 20;
  // Length of the middle part of a slice texture: a longer one needs fewer copies per shape.
  static constexpr int kMiddle = 64;

  struct Shape {
    int width = 0;  // pixels
    int height = 0;
    float radius = 0;            // pixels
    float thickness = 0;         // pixels; 0 fills
    Color top = Color::White();  // painted in; white when the draw tints it
    Color bottom = Color::White();
  };

  explicit ShapeSlices(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget);

  // Copies at whole pixels from `x`, `y` (renderer pixels, y down), the shape's own size.
  // Software renderers: every copy is 1:1, so it takes the plain blend.
  bool DrawPixelExact(const Shape& shape, int x, int y, SDL_Color tint);
  // One mesh over `target` (renderer coordinates, any size and position): the middle stretches.
  bool DrawStretched(const Shape& shape, const SDL_FRect& target, SDL_Color tint);

  // Too short to slice on both axes (a circle, a dot): one texture of the shape's own size,
  // drawn like any picture. nullptr when it cannot be made or kept.
  static bool IsWhole(const Shape& shape);
  // Makes (or keeps) the texture a shape is drawn from, drawing nothing.
  bool Prepare(const Shape& shape) { return shape.width > 0 && shape.height > 0 && Texture(Lay(shape), shape); }
  SDL_Texture* WholeTexture(const Shape& shape) { return Texture(Lay(shape), shape); }

  CacheFigures Figures() const { return textures_.Figures(); }
  std::int64_t MadeCount() const { return made_; }
  void Clear() { textures_.Clear(); }

 private:
  // One axis of a shape: its drawn length, the corner length at each end, and the texture's length.
  struct Axis {
    int size;
    int corner;  // == size when the axis is not sliced
    int slice;
  };
  struct Layout {
    Axis x, y;
    int radiusQuarters, thicknessQuarters;
    float radius, thickness;
  };
  struct Key {
    int width, height, radiusQuarters, thicknessQuarters;
    std::uint32_t top, bottom;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  static Layout Lay(const Shape& shape);
  SDL_Texture* Texture(const Layout& layout, const Shape& shape);
  static bool IsMiddle(const Axis& axis, int at);

  SDL_Renderer* renderer_;
  ByteBudgetLru<Key, SDL_Texture*, KeyHash> textures_;
  std::int64_t made_ = 0;
};

}  // namespace yorunagi::platform
