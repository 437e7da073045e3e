/*
 * Checks that drawing pictures from kept, already stretched copies gives the same pixels as
 * stretching them at draw time. Each test loads a small JSON scene built by the string helpers,
 * renders it with copies switched off as the reference, then renders it with copies on and
 * compares whole frames. Counts of copies made and held show that the cache took part, or stayed
 * out where it should. The graphics object and the text renderer outlive a test, so the fixture
 * sets them up and puts them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/ScaledCopies.hpp"
#include "platform/text/TextRenderer.hpp"
#include "platform/widgets/Text.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

// The software renderer keeps pictures stretched to their drawn size; the frame must look
// exactly as when every picture is stretched while drawing.
class ScaledCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Linear stretching, as the game's window sets up; texts made before used another mode.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    // Copied into a string because setting the hint again below may free the text SDL returned; an
    // unset hint is remembered as empty.
    savedQuality_ = quality ? quality : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL reads the scale quality when a texture is created, so kept text textures have to be made
    // anew under the linear hint.
    TextRenderer::Shared().Clear();
    graphics_ = Engine::Instance().OffscreenGraphics();
    ASSERT_NE(graphics_, nullptr);
    ASSERT_TRUE(Copies().IsEnabled()) << "the offscreen renderer is a software one";
  }
  void TearDown() override {
    // One test shrinks the limits on the shared object, so the defaults must return before the
    // next test.
    Copies().SetLimits({});
    Copies().SetEnabled(true);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, savedQuality_.c_str());
    TextRenderer::Shared().Clear();
  }
  ScaledCopies& Copies() { return graphics_->scaledCopies(); }

  std::vector<std::uint32_t> Picture() {
    SDL_Surface* s = driver_.Render();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, which counts bytes and may exceed four times the width; copying
      // row by row leaves any padding out of the comparison.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
  }
  // The frame drawn with every picture stretched while drawing.
  std::vector<std::uint32_t> Reference() {
    Copies().SetEnabled(false);
    auto pixels = Picture();
    Copies().SetEnabled(true);
    return pixels;
  }
  // The frame once the copies are made (a size is kept the second time it is drawn).
  std::vector<std::uint32_t> WithCopies() {
    // The first frame introduces the sizes and the second makes the copies, so the returned third
    // is the one drawn from them.
    Picture();
    Picture();
    return Picture();
  }
  static std::string Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int count = 0, largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      ++count;
      // Compares the four 8-bit channels apart, so 0x10 against 0x14 counts as 4 whichever byte it
      // sits in.
      for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(
            largest, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
    }
    return std::to_string(count) + " pixels differ, by up to " + std::to_string(largest);
  }

  test_support::SceneDriver driver_;
  Graphics* graphics_ = nullptr;
  std::string savedQuality_;
};

std::string SceneWith(const std::string& objects) {
  return R"({"objects": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#203040ff"}]},
    )" + objects +
         "]}";
}

// The text in extra goes straight after the sprite value, so it must begin with a comma, as the
// flipX and color cases do.
std::string WorldSprite(const std::string& sprite, float x, float y, float scale, const std::string& extra = "") {
  return R"({"name": "Sprite", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 0], "scale": [)" + std::to_string(scale) + ", " + std::to_string(scale) +
         R"(]}, "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite + "\"" + extra + "}]}";
}

std::string CanvasWith(const std::string& children) {
  return R"({"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)" +
         children + "]}";
}

TEST_F(ScaledCopiesTest, FramesLookTheSameWithKeptCopies) {
  const struct {
    const char* name;
    std::string objects;
  } cases[] = {
      {"half size glyph", WorldSprite("Characters/Samurai", -2, 1, 0.5f)},
      {"odd size on a backing", WorldSprite("ItemIcons/item001", 1.3f, -0.7f, 0.37f)},
      {"enlarged", WorldSprite("Title/Moon", 0.4f, 0.2f, 1.6f)},
      {"mirrored, unscaled", WorldSprite("Characters/Ninja", 0, 0, 1.0f, R"(, "flipX": true)")},
      {"mirrored and shrunk", WorldSprite("SkillIcons/monk_skill015", 2, 2, 0.6f, R"(, "flipX": true)")},
      {"tinted and translucent", WorldSprite("Characters/Monk", -1, -1, 0.8f, R"(, "color": "#80ff40a0")")},
      {"across the left edge", WorldSprite("Characters/Samurai", -6.5f, 0, 0.7f)},
      {"across the top edge", WorldSprite("Title/Moon", 3, 3.6f, 0.9f)},
      {"filled picture gauge", CanvasWith(R"({"name": "Gauge", "rect": {"sizeDelta": [300, 90]},
          "components": [{"type": "Image", "sprite": "ItemIcons/item002", "imageType": "Filled", "fillAmount": 0.4}]})")},
      {"picture in a panel",
       CanvasWith(R"({"name": "Icon", "rect": {"anchoredPosition": [-200, 50], "sizeDelta": [57, 61]},
          "components": [{"type": "Image", "sprite": "Characters/Ninja", "preserveAspect": true}]})")},
      {"opaque gradient backdrop",
       CanvasWith(R"({"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "Image", "color": "#203060ff", "gradient": true, "gradientColor": "#101018ff"}]})")},
      {"opaque backdrop faded by its group", CanvasWith(R"({"name": "Backdrop", "rect": {"sizeDelta": [900, 500]},
          "components": [{"type": "CanvasGroup", "alpha": 0.6},
                         {"type": "Image", "color": "#c03060ff", "gradient": true, "gradientColor": "#10a018ff"}]})")},
      {"scaled text",
       CanvasWith(R"({"name": "Label", "transform": {"scale": [0.7, 0.7]}, "rect": {"sizeDelta": [600, 80]},
          "components": [{"type": "Text", "text": "夜凪 HP 120", "fontSize": 40, "outlineWidth": 2}]})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(driver_.LoadFromText(SceneWith(c.objects)));
    const auto reference = Reference();
    // Read after the reference frame, so any growth comes from WithCopies; equal frames alone
    // would also pass if nothing had been kept.
    const auto made = Copies().MadeCount();
    const auto kept = WithCopies();
    EXPECT_GT(Copies().MadeCount(), made) << "nothing was kept";
    EXPECT_TRUE(kept == reference) << Differences(kept, reference);
  }
}

TEST_F(ScaledCopiesTest, ChangedTextIsNotShownFromAnOldCopy) {
  ASSERT_TRUE(driver_.LoadFromText(SceneWith(CanvasWith(R"({"name": "Label", "transform": {"scale": [0.8, 0.8]},
      "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "Text", "text": "SP 100", "fontSize": 40}]})"))));
  // Same length and size; with the old texture dropped, the new one is likely made at the
  // very address the old one had.
  const char* texts[] = {"SP 100", "SP 999", "SP 100", "SP 101"};
  // The references are all drawn first, which leaves only clearing, changing and drawing to the
  // second loop. "SP 100" comes back after "SP 999", so a copy left over from the text before it
  // would show.
  std::vector<std::vector<std::uint32_t>> references;
  for (const char* text : texts) {
    driver_.Get<Text>("Label")->text = text;
    references.push_back(Reference());
  }
  for (std::size_t i = 0; i < references.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    // Dropping the textures before each change frees the old address for reuse; a copy found by
    // address alone would then show the former text.
    TextRenderer::Shared().Clear();
    driver_.Get<Text>("Label")->text = texts[i];
    const auto kept = WithCopies();
    EXPECT_TRUE(kept == references[i]) << Differences(kept, references[i]);
  }
}

TEST_F(ScaledCopiesTest, SizeChangingEveryFrameIsDrawnScaledWithoutKeepingCopies) {
  ASSERT_TRUE(driver_.LoadFromText(SceneWith(WorldSprite("Characters/Samurai", 0, 0, 0.5f))));
  GameObject* sprite = driver_.Find("Sprite");
  ASSERT_NE(sprite, nullptr);
  const auto made = Copies().MadeCount();
  // Each size is drawn once with copies off and once with them on, so none reaches the second
  // drawing that makes a copy. The scale runs from 0.5 at frame 0 to 0.877 at frame 29.
  for (int frame = 0; frame < 30; ++frame) {
    const float scale = 0.5f + 0.013f * static_cast<float>(frame);  // a grow tween
    sprite->transform().localScale = {scale, scale, 1};
    const auto reference = Reference();
    EXPECT_TRUE(Picture() == reference) << "frame " << frame;
  }
  EXPECT_EQ(Copies().MadeCount(), made);
}

TEST_F(ScaledCopiesTest, SmallBudgetKeepsTheRecentCopiesAndStillDrawsEverything) {
  std::string sprites;
  const char* pictures[] = {"ItemIcons/item001", "ItemIcons/item002", "ItemIcons/item003", "ItemIcons/item004",
                            "ItemIcons/item005"};
  for (int i = 0; i < 5; ++i)
    sprites += (i ? "," : "") + WorldSprite(pictures[i], -4.0f + 2.0f * static_cast<float>(i), 0, 0.55f);
  ASSERT_TRUE(driver_.LoadFromText(SceneWith(sprites)));
  const auto reference = Reference();
  WithCopies();
  // The average size of the copies held. WithCopies must run first, or the count to divide by
  // would be zero.
  const std::size_t onePicture = Copies().PixelCount() / Copies().CopyCount();
  ScaledCopies::Limits limits;
  // With copies of 1000 pixels the limit is 2500: two take 2000 and a third would need 3000. Five
  // sprites thus compete for two places in every frame.
  limits.maxPixels = onePicture * 5 / 2;  // room for two
  limits.maxCopies = 100;
  Copies().SetLimits(limits);
  // Checked before any drawing: lower limits must trim the copies already held, not just refuse
  // new ones.
  EXPECT_LE(Copies().PixelCount(), limits.maxPixels);
  for (int frame = 0; frame < 4; ++frame) {
    const auto kept = Picture();
    EXPECT_TRUE(kept == reference) << "frame " << frame << ": " << Differences(kept, reference);
    EXPECT_LE(Copies().PixelCount(), limits.maxPixels);
    EXPECT_EQ(Copies().CopyCount(), 2u);
  }
  // Now the count is the limit that binds: the pixel limit rises to 4194304, so it is maxCopies
  // that stops the cache at three of the five sprites.
  limits.maxPixels = std::size_t{4} << 20;
  limits.maxCopies = 3;
  Copies().SetLimits(limits);
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_TRUE(Picture() == reference) << "frame " << frame;
    EXPECT_LE(Copies().CopyCount(), 3u);
  }
  EXPECT_EQ(Copies().CopyCount(), 3u);
}

}  // namespace
}  // namespace yorunagi::platform
