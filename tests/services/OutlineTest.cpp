/*
 * Checks an outline effect that draws shifted copies of a widget in the effect colour, with the
 * widget itself last so that it lies on top. It is tested in two ways: ModifyMesh rewrites a
 * vertex list in place, and a recording widget shows that Render follows the same order and
 * offsets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Graphics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/PixelOutline.hpp"

namespace yorunagi {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// The alpha is below 1 so that scaling shows up: 0.5 of the effect times 0.8 gives 0.4.
const Color kRed{1.0f, 0.0f, 0.0f, 0.8f};

// A text's quad: four corners with their own colour.
std::vector<UIVertex> TextQuad() {
  return {{{0, 0}, kRed, {0, 0}}, {{10, 0}, kRed, {1, 0}}, {{10, 5}, kRed, {1, 1}}, {{0, 5}, kRed, {0, 1}}};
}

class OutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SceneManager::Instance().Reset();
    outline_ = GameObject::Create("Label")->AddComponent<PixelOutline>();
    outline_->effectColor = {0.0f, 0.0f, 1.0f, 0.5f};
    // Unequal distances with a negative y reveal swapped axes or a wrong sign in the offsets.
    outline_->effectDistance = {2.0f, -3.0f};
  }
  void TearDown() override { platform::SceneManager::Instance().Reset(); }
  PixelOutline* outline_ = nullptr;
};

TEST_F(OutlineTest, CopiesComeFirstInOrderAndTheWidgetLastOnTop) {
  struct Case {
    bool eight;
    std::vector<Vector2> offsets;
  };
  const std::vector<Case> cases{
      {false, {{2, 0}, {-2, 0}, {0, -3}, {0, 3}}},
      {true, {{2, 0}, {-2, 0}, {0, -3}, {0, 3}, {2, -3}, {2, 3}, {-2, -3}, {-2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eight);
    outline_->EightDirection = c.eight;
    const std::vector<UIVertex> quad = TextQuad();
    std::vector<UIVertex> mesh = quad;
    outline_->ModifyMesh(mesh);
    // Four corners for each copy plus the original: (4 + 1) × 4 = 20, or (8 + 1) × 4 = 36.
    ASSERT_EQ(mesh.size(), c.eight ? 36u : 20u);
    for (std::size_t copy = 0; copy < c.offsets.size(); ++copy) {
      for (std::size_t v = 0; v < quad.size(); ++v) {
        // Copies lie one after another. Copy 2, corner 1 is mesh[9], expected at (10, 0) + (0, -3)
        // = (10, -3).
        const UIVertex& got = mesh[copy * quad.size() + v];
        EXPECT_EQ(got.position, quad[v].position + c.offsets[copy]) << "copy " << copy;
        EXPECT_EQ(got.uv, quad[v].uv);
        EXPECT_EQ(got.color, (Color{0.0f, 0.0f, 1.0f, 0.4f})) << "effect colour scaled by the widget's alpha";
      }
    }
    EXPECT_EQ(std::vector<UIVertex>(mesh.end() - 4, mesh.end()), quad);
  }
}

TEST_F(OutlineTest, EffectAlphaIgnoresTheWidgetWhenAskedAndInactiveLeavesTheMesh) {
  outline_->useGraphicAlpha = false;
  std::vector<UIVertex> mesh = TextQuad();
  outline_->ModifyMesh(mesh);
  // The alpha stays 0.5 here; with the widget's alpha included it would be 0.4.
  EXPECT_EQ(mesh.front().color, outline_->effectColor);

  outline_->enabled = false;
  std::vector<UIVertex> untouched = TextQuad();
  outline_->ModifyMesh(untouched);
  EXPECT_EQ(untouched, TextQuad());
}

// A widget that records how it is asked to draw.
class RecordingGraphic : public platform::ComponentOf<RecordingGraphic, platform::Graphic> {
 public:
  struct Draw {
    Vector2 offset;
    bool overridden;
    Color color;
  };
  std::vector<Draw> draws;
  void DrawGeometry(platform::Graphics&, Vector2 offset, const Color* colorOverride) override {
    // A null override means the widget's own colour. The colour is stored by value, so the record
    // does not depend on the pointer after the call.
    draws.push_back({offset, colorOverride != nullptr, colorOverride ? *colorOverride : color});
  }
};

TEST_F(OutlineTest, WidgetDrawsTheShiftedCopiesInTheEffectColourBeforeItself) {
  auto* widget = outline_->gameObject().AddComponent<RecordingGraphic>();
  widget->color = Color::White().WithAlpha(0.5f);
  // No renderer is needed, because the recording widget never touches the graphics object.
  platform::Graphics graphics(nullptr);
  widget->Render(graphics);
  ASSERT_EQ(widget->draws.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(widget->draws[i].offset, outline_->Offsets()[i]);
    EXPECT_TRUE(widget->draws[i].overridden);
    // The effect's 0.5 times the widget's 0.5.
    EXPECT_FLOAT_EQ(widget->draws[i].color.a, 0.25f);
  }
  EXPECT_EQ(widget->draws.back().offset, (Vector2{0, 0}));
  EXPECT_FALSE(widget->draws.back().overridden);
}

}  // namespace
}  // namespace yorunagi
