/*
 * Compares shapes drawn from slices with the same shapes drawn as one full-size texture, and
 * checks how many textures the slicing keeps. Both ways draw through software renderers onto
 * identical patterned canvases, whose pixels are then read back and counted where they differ. The
 * later tests draw many sizes and many colours, and watch the count, bytes and evictions of the
 * kept textures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ShapeRaster.hpp"
#include "platform/render/ShapeSlices.hpp"

namespace yorunagi::platform {
namespace {

// A software renderer on a surface with a busy background, so blending differences show.
class Canvas {
 public:
  Canvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into the surface, which is why the pixels can be read from it
    // later.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < height; ++y) {
      // The pitch is the row length in bytes and may exceed four times the width, so rows are
      // stepped in bytes before the cast.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
      // Red follows x and green follows y, so neighbouring pixels differ: x 10, y 10 gives red 70,
      // green 50 and blue 64.
      for (int x = 0; x < width; ++x) row[x] = 0xff000000u | ((x * 7) & 0xff) << 16 | ((y * 5) & 0xff) << 8 | 0x40;
    }
  }
  ~Canvas() {
    // The renderer goes first because it still refers to the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A copy would destroy the same renderer and surface a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  std::vector<std::uint32_t> Pixels() {
    // SDL may queue drawing commands; without the flush the surface could still lack the last
    // ones.
    SDL_RenderFlush(renderer_);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                               y * surface_->pitch);
      pixels.insert(pixels.end(), row, row + surface_->w);
    }
    return pixels;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// What a shape looked like as one texture of its whole size, copied 1:1.
void DrawWhole(SDL_Renderer* renderer, const ShapeSlices::Shape& shape, int x, int y, SDL_Color tint) {
  // The shape is rastered in white, so the colours can be painted on afterwards and the tint
  // multiplied in while drawing.
  SDL_Surface* surface =
      ShapeRaster::RoundedRect(shape.width, shape.height, shape.radius, shape.thickness, Color::White());
  if (!(shape.top == Color::White() && shape.bottom == Color::White()))
    ShapeRaster::Paint(surface, shape.top, shape.bottom);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const SDL_Rect to{x, y, shape.width, shape.height};
  SDL_RenderCopy(renderer, texture, nullptr, &to);
  SDL_DestroyTexture(texture);
}

// Expects both lists to be equally long, as they are for two canvases of one size.
std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

// Translucent, so a pixel covered by two overlapping slices would be blended twice and show up as
// a difference.
const Color kPanel{0.12f, 0.14f, 0.25f, 0.85f};
const Color kGold{0.91f, 0.76f, 0.42f, 1.0f};

TEST(ShapeSlicesTest, SlicedShapesPutDownThePixelsOfOneWholeTexture) {
  struct Case {
    std::string what;
    ShapeSlices::Shape shape;
    SDL_Color tint;
  };
  const SDL_Color none{255, 255, 255, 255};
  // The sizes are width, height, corner radius and border thickness. The pill's radius of 30 is
  // half its height of 60, so no straight part is left between its upper and lower corners; the
  // circle has none in either direction.
  const std::vector<Case> cases = {
      {"large translucent panel", {700, 260, 18.0f, 0.0f, kPanel, kPanel}, none},
      {"frame with a fractional border", {310, 190, 16.5f, 2.75f, kGold, kGold}, none},
      {"square frame", {150, 420, 0.0f, 5.5f, kGold, kGold}, none},
      {"pill (height not sliced)", {260, 60, 30.0f, 0.0f, kPanel, kPanel}, none},
      {"rounded gradient (height not sliced)", {220, 90, 26.0f, 0.0f, kGold, kPanel}, none},
      {"circle (whole)", {50, 50, 25.0f, 3.0f, kGold, kGold}, none},
      {"white shape tinted while drawn", {333, 127, 12.25f, 0.0f, Color::White(), Color::White()}, {40, 200, 90, 170}},
      {"middle longer than many slices", {1300, 700, 8.0f, 2.0f, kGold, kGold}, none},
  };
  for (const Case& c : cases) {
    // Fresh canvases for each case keep earlier blending out of the comparison. The largest shape,
    // 1300 by 700 at 17, 23, ends at 1317 by 723 and so is not clipped.
    Canvas whole(1334, 750), sliced(1334, 750);
    DrawWhole(whole.renderer(), c.shape, 17, 23, c.tint);
    // Declared after the canvas so that it is destroyed first, while the renderer still exists.
    ShapeSlices slices(sliced.renderer());
    ASSERT_TRUE(slices.DrawPixelExact(c.shape, 17, 23, c.tint)) << c.what;
    EXPECT_EQ(Differing(whole.Pixels(), sliced.Pixels()), 0u) << c.what;
  }
}

TEST(ShapeSlicesTest, KeptTexturesDoNotGrowWithTheSizesDrawn) {
  Canvas canvas(1334, 750);
  ShapeSlices slices(canvas.renderer());
  // A window scaling open, a bar filling: every size once.
  for (int width = 80; width <= 1200; width += 7) {
    // Widths 80 to 1200 in steps of 7 give 161 sizes, with heights from 60 to 340; each is drawn
    // once filled and once as a frame.
    slices.DrawPixelExact({width, 40 + width / 4, 14.0f, 0.0f, kPanel, kPanel}, 0, 0, {255, 255, 255, 255});
    slices.DrawPixelExact({width, 40 + width / 4, 14.0f, 2.0f, kGold, kGold}, 0, 0, {255, 255, 255, 255});
  }
  // One texture for the filled shape and one for the frame. The equal number made shows that
  // neither was dropped and built again.
  EXPECT_EQ(slices.Figures().count, 2u);
  EXPECT_EQ(slices.MadeCount(), 2);
  EXPECT_LT(slices.Figures().bytes, std::size_t{256} << 10);
}

TEST(ShapeSlicesTest, ManyColoursStayWithinTheBudget) {
  Canvas canvas(400, 300);
  constexpr std::size_t kBudget = std::size_t{1} << 20;
  ShapeSlices slices(canvas.renderer(), kBudget);
  for (int i = 0; i < 200; ++i) {
    // Only red changes, by 1/200 each time, which makes every shape a new one to the cache.
    const Color colour{static_cast<float>(i) / 200.0f, 0.5f, 0.5f, 1.0f};
    ASSERT_TRUE(slices.DrawPixelExact({300, 200, 20.0f, 0.0f, colour, colour}, 0, 0, {255, 255, 255, 255}));
    EXPECT_LE(slices.Figures().bytes, kBudget);
  }
  // At least one eviction proves that the budget was really reached; otherwise the byte checks in
  // the loop would show little.
  EXPECT_GT(slices.Figures().evictions, 0);
  // Each of the 200 colours made one entry, which is now either held or evicted.
  EXPECT_EQ(slices.Figures().count + static_cast<std::size_t>(slices.Figures().evictions), 200u);
}

}  // namespace
}  // namespace yorunagi::platform
