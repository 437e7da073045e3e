/*
 * Checks that a screen can be prepared without becoming visible, and that its first real frame
 * then needs no new text. A scene with a bordered panel, a gradient banner and an outlined title
 * is rendered in warm-up frames until the work is reported finished. The text build count and the
 * pixels of later frames then show whether anything was left to do.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/WarmUp.hpp"
#include "platform/text/TextRenderer.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

// The camera's background colour is what the test looks for in every warm-up frame, so the two
// must be changed together.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#000010ff"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [40, 40], "sizeDelta": [500, 300]},
     "components": [{"type": "Image", "color": "#203050d8", "cornerRadius": 18, "borderWidth": 3, "borderColor": "#e0c070ff"}]},
    {"name": "Banner", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [600, 40], "sizeDelta": [300, 100]},
     "components": [{"type": "Image", "color": "#2040ffff", "gradient": true, "gradientColor": "#20c040ff", "cornerRadius": 24}]},
    {"name": "Title", "rect": {"anchor": [0.5, 0.5], "anchoredPosition": [0, 100], "sizeDelta": [800, 80]},
     "components": [{"type": "Text", "text": "Night <color=#ffff00>parade</color> 夜凪", "fontSize": 48,
                     "alignment": "MiddleCenter", "outlineWidth": 2}]}
  ]}
]})";

std::vector<std::uint32_t> Pixels(SDL_Surface* surface) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    pixels.insert(pixels.end(), row, row + surface->w);
  }
  return pixels;
}

TEST(WarmUpTest, AWarmedScreenDrawsNothingThenShowsItsFirstFrameFromKeptTextures) {
  // Both are shared beyond this test; clearing them keeps earlier texts from passing as warmed
  // ones.
  WarmUp::Reset();
  TextRenderer::Shared().Clear();
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  driver.Frames(1);
  int warmFrames = 0;
  do {
    // The request is repeated before each render. The loop gives up after 20 renders, and the
    // assertion behind it then fails.
    WarmUp::RequestBelow(1000);  // the scene's canvas (order 0) lies beneath
    const auto warmed = Pixels(driver.Render());
    // The mask leaves alpha out and compares only red, green and blue with the background.
    for (const std::uint32_t pixel : warmed) ASSERT_EQ(pixel & 0xffffffu, 0x000010u) << "a warm frame drew something";
  } while (!WarmUp::LastFinished() && ++warmFrames < 20);
  ASSERT_TRUE(WarmUp::LastFinished());
  // Taken after the warm-up, so any text built by the next render raises the count.
  const std::int64_t builds = TextRenderer::Shared().BuildCount();
  const auto firstShown = Pixels(driver.Render());
  EXPECT_EQ(TextRenderer::Shared().BuildCount(), builds) << "the first shown frame rendered a text";
  // One more frame passes unchecked, so the first shown frame is compared with the third.
  driver.Render();
  EXPECT_EQ(Pixels(driver.Render()), firstShown) << "the first shown frame differs from later ones";
}

}  // namespace
}  // namespace yorunagi::platform
