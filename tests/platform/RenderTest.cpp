#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/IconLibrary.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/text/TextRenderer.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "support/Pictures.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

using test_support::CountPixels;
using test_support::Pixel;
using test_support::PixelAt;

// The pixel positions in the tests are worked out from this layout on a canvas of 1334 by 750, so
// moving or resizing an object means changing them too. An anchor and pivot of 0 measure from the
// bottom left corner: the panel covers x 40 to 240 and y 40 to 140. The emblem and the title are
// placed from the centre.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#000010ff"}]},
  {"name": "WorldMoon", "transform": {"position": [-5, 2.5, 0]}, "components": [{"type": "SpriteRenderer", "sprite": "Title/Moon"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [40, 40], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "color": "#ff0000ff", "cornerRadius": 20}]},
    {"name": "Gauge", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [300, 40], "sizeDelta": [200, 40]},
     "components": [{"type": "Image", "color": "#00ff00ff", "imageType": "Filled", "fillAmount": 0.25}]},
    {"name": "Banner", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [600, 40], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "color": "#0000ffff", "gradient": true, "gradientColor": "#00ff00ff",
                     "cornerRadius": 20, "borderWidth": 3, "borderColor": "#ffffffff"}]},
    {"name": "Emblem", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [200, 200]},
     "components": [{"type": "Image", "sprite": "Title/Emblem"}]},
    {"name": "Title", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [800, 80]},
     "components": [{"type": "Text", "text": "夜凪 <color=yellow>Yorunagi</color>", "fontSize": 48,
                     "alignment": "MiddleCenter", "outlineWidth": 2}]}
  ]}
]})";

TEST(RenderTest, OffscreenFrameShowsShapesTextEmojiAndWorldSprites) {
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  driver.Frames(1);
  SDL_Surface* picture = driver.Render();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->w, 1334);
  ASSERT_EQ(picture->h, 750);
  SDL_LockSurface(picture);
  // The background has a blue of 16, so the limit of 24 leaves a little room and still tells it
  // from every shape.
  const auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  const auto background = [](Pixel p) { return p.r < 8 && p.g < 8 && p.b < 24; };
  // Rounded panel: centre filled, the very corner left as background.
  EXPECT_TRUE(red(PixelAt(picture, 140, 90)));
  // The corner's arc has its centre at (60, 60) and a radius of 20. This point is about 27 pixels
  // away from it, so it lies outside the shape.
  EXPECT_TRUE(background(PixelAt(picture, 41, 41)));
  // Gauge filled to a quarter.
  EXPECT_GT(PixelAt(picture, 320, 60).g, 200);
  // The gauge runs from 300 to 500, and a quarter of it ends at 350: 320 is filled and 400 is not.
  EXPECT_TRUE(background(PixelAt(picture, 400, 60)));
  // Gradient banner: blue at the top, green at the bottom, rounded like a plain panel.
  EXPECT_GT(PixelAt(picture, 700, 130).b, 180);
  EXPECT_GT(PixelAt(picture, 700, 50).g, 180);
  EXPECT_TRUE(background(PixelAt(picture, 601, 41)));
  // The opposite corner has its arc centre at (780, 120), about 25 pixels from this point, so
  // neither the fill nor the border may reach it.
  EXPECT_TRUE(background(PixelAt(picture, 798, 138)));
  // Text: white and yellow glyph pixels inside the title box, background between them.
  const Rect title{667 - 400, 375 - 100 - 40, 800, 80};
  EXPECT_GT(CountPixels(picture, title, [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }), 200);
  EXPECT_GT(CountPixels(picture, title, [](Pixel p) { return p.r > 220 && p.g > 220 && p.b < 60; }), 200);
  // The box holds 64000 pixels. Demanding 10000 of background rules out a solid block in place of
  // letters.
  EXPECT_GT(CountPixels(picture, title, background), 10000);
  // Emoji lantern on its backing: saturated red/orange pixels in the middle.
  const Rect emblem{667 - 60, 375 + 100 - 60, 120, 120};
  EXPECT_GT(CountPixels(picture, emblem, [](Pixel p) { return p.r > 180 && p.b < 90; }), 500);
  // World sprite at (-5, 2.5) units: 500 px left of and 250 px above the centre.
  const Rect moon{667 - 500 - 30, 375 + 250 - 30, 60, 60};
  // One unit is 100 pixels and the camera looks at the origin, which puts the moon's centre at
  // (167, 625).
  EXPECT_GT(CountPixels(picture, moon, [](Pixel p) { return p.r > 180 && p.g > 150; }), 1000);
  SDL_UnlockSurface(picture);
}

// A vector picture is rasterised at the pixels it covers: drawn small and large in one frame,
// its texture is at least as large as the larger drawing, and the large one shows the icon.
TEST(RenderTest, VectorPicturesAreNeverDrawnLargerThanTheirPixels) {
  if (IconLibrary::FileOf("game-icons:katana").empty())
    GTEST_SKIP() << "icon libraries not installed (scripts/setup.sh)";
  constexpr const char* kIcons = R"({"objects": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#000010ff"}]},
    {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Small", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [64, 64]},
       "components": [{"type": "Image", "sprite": "ItemIcons/item001"}]},
      {"name": "Large", "rect": {"anchor": [0, 0], "pivot": [0, 0], "anchoredPosition": [300, 20], "sizeDelta": [600, 600]},
       "components": [{"type": "Image", "sprite": "ItemIcons/item001"}]}
    ]}
  ]})";
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kIcons));
  driver.Frames(1);
  SDL_Surface* picture = driver.Render();
  ASSERT_NE(picture, nullptr);
  const auto sprite = SpriteCatalog::Shared().Get("ItemIcons/item001");
  ASSERT_NE(sprite, nullptr);
  EXPECT_GE(sprite->TextureSide(), 600);
  EXPECT_LE(sprite->TextureSide(), 640) << "grown in small steps, not far beyond the size drawn";
  const auto side = static_cast<std::size_t>(sprite->TextureSide());
  EXPECT_EQ(sprite->TextureBytes(), side * side * 4);
  EXPECT_GE(SpriteCatalog::Shared().Figures().bytes, sprite->TextureBytes());
  SDL_LockSurface(picture);
  // The blade in its light tint over the dark backing, in the large picture.
  const Rect large{300, 750 - 20 - 600, 600, 600};
  EXPECT_GT(CountPixels(picture, large, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 180; }), 5000);
  SDL_UnlockSurface(picture);
}

// On a high-DPI or enlarged window the canvas is scaled up: a picture is made at the window's pixels.
TEST(RenderTest, VectorPicturesFollowTheWindowScale) {
  if (IconLibrary::FileOf("game-icons:katana").empty())
    GTEST_SKIP() << "icon libraries not installed (scripts/setup.sh)";
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 2668, 1500, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(window, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  ASSERT_NE(renderer, nullptr);
  SDL_RenderSetLogicalSize(renderer, 1334, 750);  // as the game's window does: twice the canvas
  {
    Graphics graphics(renderer);
    auto& catalog = SpriteCatalog::Shared();
    std::string error;
    ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"Test/HiDpi": {"icon": "game-icons:katana", "size": 64}}})",
                                    "Sprites/test.json", error))
        << error;
    const auto sprite = catalog.Get("Test/HiDpi");
    ASSERT_NE(sprite, nullptr);
    graphics.BeginFrame();
    sprite->Draw(graphics, {100, 100, 100, 100}, Color::White(), Affine2D{});
    EXPECT_GE(sprite->TextureSide(), 200) << "100 canvas pixels are 200 window pixels";
    sprite->ReleaseTexture();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
}

// Pictures' textures share one byte budget: a new texture that does not fit takes the place of
// the least recently drawn, and a picture given back is made again when drawn.
TEST(RenderTest, PictureTexturesStayWithinTheirByteBudget) {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(window, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  ASSERT_NE(renderer, nullptr);
  {
    Graphics graphics(renderer);
    auto& catalog = SpriteCatalog::Shared();
    std::string error;
    ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"Budget/A": {"size": 64, "backing": "circle"},
                                                    "Budget/B": {"size": 64, "backing": "circle"},
                                                    "Budget/C": {"size": 64, "backing": "circle"}}})",
                                    "Sprites/budget.json", error))
        << error;
    const auto a = catalog.Get("Budget/A"), b = catalog.Get("Budget/B"), c = catalog.Get("Budget/C");
    ASSERT_TRUE(a && b && c);
    const auto draw = [&](Sprite& sprite) { sprite.Draw(graphics, {0, 0, 64, 64}, Color::White(), Affine2D{}); };
    graphics.BeginFrame();
    draw(*a);
    draw(*b);
    const std::size_t one = a->TextureBytes();
    ASSERT_GT(one, 0u);
    const CacheFigures before = Sprite::TextureBudgetFigures();
    Sprite::SetTextureBudget(before.bytes);  // room for what is kept now, no more
    draw(*a);                                // A drawn last: B is now the oldest
    draw(*c);
    EXPECT_EQ(b->TextureBytes(), 0u) << "the least recently drawn gave its texture back";
    EXPECT_EQ(a->TextureBytes(), one);
    EXPECT_EQ(c->TextureBytes(), one);
    EXPECT_LE(Sprite::TextureBudgetFigures().bytes, before.bytes);
    EXPECT_EQ(Sprite::TextureBudgetFigures().evictions, before.evictions + 1) << "one at a time";
    draw(*b);
    EXPECT_EQ(b->TextureBytes(), one) << "made again when drawn";
    Sprite::SetTextureBudget(Sprite::kTextureBudgetBytes);
    catalog.ReleaseTextures();
    EXPECT_EQ(Sprite::TextureBudgetFigures().bytes, 0u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
}

// Shapes are tinted on first sight and painted in their colours once they stay: both must look the same.
TEST(RenderTest, KeptShapesDrawLikeTheFirstFrame) {
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  driver.Frames(1);
  // The frames are copied so that each keeps its own pixels whatever later renders do. The copies
  // belong to the test, which frees them at the end.
  const auto copy = [](SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0); };
  SDL_Surface* first = copy(driver.Render());
  // The frame in between gives the shapes time to count as staying; the one after it is compared.
  driver.Render();
  SDL_Surface* later = copy(driver.Render());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(later, nullptr);
  int worst = 0;
  for (int y = 0; y < first->h; ++y)
    for (int x = 0; x < first->w; ++x) {
      const Pixel a = PixelAt(first, x, y), b = PixelAt(later, x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  // The largest difference over all pixels and channels decides, so a single wrong pixel fails.
  // One step out of 255 is allowed for rounding.
  EXPECT_LE(worst, 1);
  SDL_FreeSurface(first);
  SDL_FreeSurface(later);
}

TEST(RenderTest, UnchangedTextIsNotRenderedAgain) {
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  driver.Render();
  auto& cache = TextRenderer::Shared();
  // The cache is shared with the other tests, so only the change from this count means anything.
  // It is read after a first render has built the scene's texts.
  const auto builds = cache.BuildCount();
  driver.Render();
  driver.Render();
  EXPECT_EQ(cache.BuildCount(), builds);
  driver.Get<Text>("Title")->text = "HP 120";
  driver.Render();
  // Exactly one more: the new text is built once.
  EXPECT_EQ(cache.BuildCount(), builds + 1);
  driver.Get<Text>("Title")->color = Color::White().WithAlpha(0.5f);  // alpha is applied when drawing
  driver.Render();
  EXPECT_EQ(cache.BuildCount(), builds + 1);
}

TEST(RenderTest, TextWrapsAtItsWidthAndBreaksLines) {
  TextStyle style;
  style.fontSize = 24;
  const Vector2 oneLine = TextRenderer::Shared().Measure("あいうえお", style);
  const Vector2 twoLines = TextRenderer::Shared().Measure("あいうえお\nかきくけこ", style);
  EXPECT_GT(oneLine.x, 100);
  // Two lines need not be exactly twice as high as one, so the factor stays a little below 2.
  EXPECT_GT(twoLines.y, oneLine.y * 1.8f);
  // Six tenths of the width cannot hold all five characters, so at least one break is needed.
  style.wrapWidth = oneLine.x * 0.6f;  // no spaces: breaks between characters
  const Vector2 wrapped = TextRenderer::Shared().Measure("あいうえお", style);
  EXPECT_LE(wrapped.x, style.wrapWidth);
  EXPECT_GT(wrapped.y, oneLine.y * 1.8f);
  // There is room for "Attack up" and two pixels more, not for the next word, so the break has to
  // come at the space before "by".
  style.wrapWidth = TextRenderer::Shared().Measure("Attack up", style).x + 2;
  EXPECT_LE(TextRenderer::Shared().Measure("Attack up by ten", style).x, style.wrapWidth);  // at the space
  EXPECT_EQ(TextRenderer::Shared().Measure("", style).x, 0.0f);
}

// A line is four characters wide. A closing mark does not begin the next line, nor an opening
// bracket end this one: the character before moves down with it (the widest line is three).
TEST(RenderTest, JapaneseWrapKeepsMarksWithTheirCharacters) {
  TextStyle style;
  style.fontSize = 24;
  const float four = TextRenderer::Shared().Measure("あいうえ", style).x;
  const float three = TextRenderer::Shared().Measure("あいう", style).x;
  style.wrapWidth = four + 1;
  struct Case {
    const char* text;
    float widest;
  };
  const Case cases[] = {
      {"あいうえおか", four},   // plain kana break anywhere
      {"あいうえ。か", three},  // 。 stays with え
      {"あいうえっか", three},  // so does a small kana
      {"あいう「えお", three},  // 「 goes down with え
      {"。。。。。。", four},   // nowhere to move the break: it stays
  };
  for (const Case& c : cases) {
    const Vector2 size = TextRenderer::Shared().Measure(c.text, style);
    EXPECT_NEAR(size.x, c.widest, 1.0f) << c.text;
  }
}

// A line is eight characters wide. A paragraph does not end on a line of one or two letters:
// the break moves back so the last line gets four, when the line before keeps as many.
TEST(RenderTest, JapaneseWrapLeavesNoOrphanOnTheLastLine) {
  TextStyle style;
  style.fontSize = 24;
  const auto width = [&](const char* text) { return TextRenderer::Shared().Measure(text, style).x; };
  const float eight = width("あいうえおかきく");
  style.wrapWidth = eight + 1;
  const float oneLine = TextRenderer::Shared().Measure("あ", style).y;
  struct Case {
    const char* text;
    const char* widestLine;
  };
  const Case cases[] = {
      {"あいうえおかきくけこ", "あいうえおか"},        // "けこ" alone would be an orphan
      {"あいうえおかきくけ。", "あいうえお"},          // so would "け。": the mark counts for no letter
      {"あいうえおかきくけこさ", "あいうえおかきく"},  // three letters stand on their own
      {"あいうえおかきくけこさしすせそたちつてと", "あいうえおかきく"},  // one more full line, no orphan
  };
  for (const Case& c : cases) {
    const Vector2 size = TextRenderer::Shared().Measure(c.text, style);
    EXPECT_NEAR(size.x, width(c.widestLine), 1.0f) << c.text;
    EXPECT_LE(size.y, oneLine * 3.5f) << c.text;
  }
}

TEST(RenderTest, BrokenUtf8FromDataStillMeasuresAndWraps) {
  TextStyle style;
  style.fontSize = 24;
  style.wrapWidth = 60;
  // The inputs are a character cut short, continuation bytes with no start, an overlong form, a
  // cut emoji and a byte that never occurs in UTF-8. The B stands in a literal of its own because
  // it would otherwise be read as a further digit of the escape before it.
  for (const std::string text : {"HP\xE3\x81", "\x80\x80HP",
                                 "A\xE0\x80\x80"  // NOLINT(bugprone-suspicious-missing-comma): ends the escape
                                 "B",
                                 "\xF0\x9F\x98", "\xFF"}) {
    const Vector2 size = TextRenderer::Shared().Measure(text, style);
    EXPECT_GT(size.x, 0.0f) << "bytes of " << text.size() << " show as replacement characters";
    EXPECT_GT(size.y, 0.0f);
  }
}

// Styles from data with absurd numbers measure and draw within sane sizes, the same in both.
TEST(RenderTest, AbsurdLineSpacingAndWrapWidthStayWithinSaneSizes) {
  TextStyle normal;
  normal.fontSize = 24;
  const Vector2 oneLine = TextRenderer::Shared().Measure("first", normal);
  const struct {
    float lineSpacing;
    float wrapWidth;
  } cases[] = {{1e7f, 0}, {-1e7f, 0}, {std::nanf(""), 0}, {1, 3e9f}, {1, 1e30f}, {1, std::nanf("")}, {1e7f, 3e9f}};
  // Both numbers are tried far too large, the spacing also far below zero and each also as NaN.
  // NaN fails every comparison, so a limit written as a simple "greater than" would let it
  // through.
  for (const auto& k : cases) {
    TextStyle style = normal;
    style.lineSpacing = k.lineSpacing;
    style.wrapWidth = k.wrapWidth;
    const Vector2 size = TextRenderer::Shared().Measure("first\nsecond line", style);
    // Two lines must stay higher than one, even with a hugely negative spacing, and no higher than
    // twelve.
    EXPECT_GT(size.y, oneLine.y) << k.lineSpacing << " " << k.wrapWidth;
    EXPECT_LE(size.y, oneLine.y * 12) << k.lineSpacing << " " << k.wrapWidth;
    EXPECT_LT(size.x, oneLine.x * 4) << k.lineSpacing << " " << k.wrapWidth;
    SDL_Surface* surface = TextRenderer::RenderSurface("first\nsecond line", style);
    ASSERT_NE(surface, nullptr);
    // Measuring and drawing have to apply the same limits, or text would be laid out for one size
    // and drawn at another. The surface belongs to the caller, who frees it.
    EXPECT_EQ(surface->w, static_cast<int>(size.x));
    EXPECT_EQ(surface->h, static_cast<int>(size.y));
    SDL_FreeSurface(surface);
  }
}

TEST(RenderTest, CameraMapsWorldUnitsToCanvasPixels) {
  test_support::SceneDriver driver;
  ASSERT_TRUE(driver.LoadFromText(kScene));
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), (Vector3{667, 375, 0}));
  // The canvas centre is (667, 375) and a unit is 100 pixels, so one unit right and one down gives
  // (767, 275).
  EXPECT_EQ(camera->WorldToScreenPoint({1, -1, 0}), (Vector3{767, 275, 0}));
  camera->transform().localPosition = {2, 0, -10};  // the camera moves, the world shifts the other way
  EXPECT_EQ(camera->WorldToScreenPoint({2, 0, 0}), (Vector3{667, 375, 0}));
  // The point is 100 pixels right of the centre and 100 above it, one unit each way; with the
  // camera at x 2 that is (3, 1).
  const Vector3 back = camera->ScreenToWorldPoint({767, 475, 0});
  EXPECT_NEAR(back.x, 3.0f, 1e-5);
  EXPECT_NEAR(back.y, 1.0f, 1e-5);
}

}  // namespace
}  // namespace yorunagi::platform
