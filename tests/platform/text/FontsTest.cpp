/*
 * Checks that text in many sizes and outlines is drawn from a few open fonts that are resized as
 * needed, and that resizing leaves no trace in the result. Rendered surfaces are turned into pixel
 * lists for comparison, and one measured width is held against a font opened separately through
 * SDL_ttf.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/MemoryLog.hpp"
#include "platform/text/Fonts.hpp"
#include "platform/text/TextRenderer.hpp"

namespace yorunagi::platform {
namespace {

// Takes over the surface and frees it. A null surface gives an empty list, which the callers can
// test for.
std::vector<std::uint32_t> Pixels(SDL_Surface* surface) {
  std::vector<std::uint32_t> pixels;
  if (surface == nullptr) return pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    pixels.insert(pixels.end(), row, row + surface->w);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

TextStyle Style(int size, int outline) {
  TextStyle style;
  style.fontSize = size;
  style.outlineWidth = outline;
  return style;
}

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip also keeps the test body from running, so a machine without the font reports no
    // failure.
    if (!std::filesystem::exists(Fonts::kTextFontPath)) GTEST_SKIP() << "no text font installed";
    ASSERT_TRUE(Fonts::EnsureInit());
  }
};

TEST_F(FontsTest, EverySizeAndOutlineShareTheOneOpenFace) {
  // Nine sizes with three outlines make 27 renders, far more than the fonts allowed to be open.
  for (const int size : {14, 18, 24, 28, 32, 40, 48, 64, 96})
    for (const int outline : {0, 1, 3})
      ASSERT_FALSE(Pixels(TextRenderer::RenderSurface("夜凪 Wave 3", Style(size, outline))).empty());
  const Fonts::Figures figures = Fonts::Stats();
  EXPECT_LE(figures.open, 3) << "plain, outlined and (if a picture needed it) the emoji font";
  const int files = MemoryLog::OpenFilesOf(Fonts::kTextFontPath);
  // A negative count is not checked, so the file limit applies only where a number is available.
  if (files >= 0) {
    EXPECT_LE(files, 2);
  }
  EXPECT_GT(figures.sizeChanges, 0);
}

TEST_F(FontsTest, AResizedFaceDrawsAsAFaceOpenedAtThatSize) {
  const char* text = "ヨルナギ 1234 <color=#ff0000>HP</color>";
  const auto first = Pixels(TextRenderer::RenderSurface(text, Style(24, 2)));
  Pixels(TextRenderer::RenderSurface(text, Style(57, 4)));
  Pixels(TextRenderer::RenderSurface(text, Style(13, 0)));
  // The renders in between changed both size and outline; a setting left over from them would
  // alter these pixels.
  EXPECT_EQ(Pixels(TextRenderer::RenderSurface(text, Style(24, 2))), first);
  // The size is really the one asked for: the width matches a face opened at it.
  TTF_Font* own = TTF_OpenFontIndex(Fonts::kTextFontPath, 31, Fonts::kTextFontFace);
  ASSERT_NE(own, nullptr);
  // Hinting can change glyph widths, so it is set before the reference text is measured.
  TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
  int width = 0, height = 0;
  TTF_SizeUTF8(own, "Night parade", &width, &height);
  TTF_CloseFont(own);
  const Vector2 measured = TextRenderer::Shared().Measure("Night parade", Style(31, 0));
  EXPECT_EQ(static_cast<int>(measured.x), width);
}

}  // namespace
}  // namespace yorunagi::platform
