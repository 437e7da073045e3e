/*
 * Decides which stage points of the world map show, moves the camera over the map and paints the
 * scenery of its pages. The camera eases toward its target in Update. Stage points are widgets and
 * get their canvas place from a world position through the main camera; the scenery is projected
 * through the same camera, which keeps the two aligned. The open check has to run before the clear
 * check, because the clear check skips points that the open check has hidden.
 */
#include "home/WorldMap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

using namespace platform;

// --- stage points ---------------------------------------------------------------------------

void WorldStageInfo::SetShown(bool shown) {
  isShow = shown;
  gameObject().SetActive(shown);
}

// An entry of 0 for the level hides the point whatever has been cleared; a level past the end of
// enableLevels counts as enabled. Otherwise each required stage must be in clearList: requirements
// {3, 4} hide the point with {1, 3} cleared and show it with {1, 3, 4}.
void WorldStageInfo::CheckOpen(std::size_t level, const std::vector<int>& requirements,
                               const std::vector<int>& clearList) {
  if (level < enableLevels.size() && enableLevels[level] == 0) {
    SetShown(false);
    return;
  }
  // Leaves the current state alone, so a point that is already hidden is not shown again by this
  // branch.
  if (requirements.empty()) return;  // open from the first run, as set up in the scene
  const bool allCleared = std::all_of(requirements.begin(), requirements.end(), [&](int stage) {
    return std::find(clearList.begin(), clearList.end(), stage) != clearList.end();
  });
  SetShown(allCleared);
}

void WorldStageInfo::CheckOpenStageByNormal(const std::vector<int>& clearList) {
  CheckOpen(0, requestClearStageNos1, clearList);
}

void WorldStageInfo::CheckOpenStageByHard(const std::vector<int>& clearList) {
  CheckOpen(1, requestClearStageNos2, clearList);
}

// Changes only the sprite, and only on a shown point whose stage is cleared; nothing here puts the
// earlier sprite back.
void WorldStageInfo::CheckClearStage(const std::vector<int>& clearList) {
  if (!isShow || std::find(clearList.begin(), clearList.end(), stageNo) == clearList.end()) return;
  if (stageSpriteRenderer != nullptr) stageSpriteRenderer->SetSprite(mapClearIcon);
}

// Done in the late pass, so that the camera's move in Update is already in; otherwise the points
// would trail behind the scenery while the map slides.
void WorldStageInfo::LateUpdate(float) {
  const Camera* camera = Camera::main();
  RectTransform* rect = gameObject().rectTransform();
  if (camera == nullptr || rect == nullptr) return;
  const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  rect->SetCanvasPosition({screen.x, screen.y});
}

// --- camera ---------------------------------------------------------------------------------

void WorldMapCamera::Update(float deltaSeconds) {
  if (target == nullptr) return;
  Vector3& position = transform().localPosition;
  const Vector3 aim = target->transform().position();
  // Keeps the camera's own z, so that following the target never changes its distance from the
  // map.
  targetPosition = {aim.x, aim.y, position.z};
  // With an AttenRate of 2 and a frame of 0.05 s, t is 0.1 and a gap of 10 units shrinks to 9. The
  // steps get smaller as the gap closes. The clamp makes a very long frame land on the target
  // instead of overshooting it.
  const float t = std::clamp(deltaSeconds * AttenRate, 0.0f, 1.0f);
  position = {position.x + (targetPosition.x - position.x) * t, position.y + (targetPosition.y - position.y) * t,
              position.z};
}

// --- scenery --------------------------------------------------------------------------------

namespace {

// Splits 0xRRGGBB into its bytes: 0x0d1838 gives 13, 24 and 56.
Color Hex(int rgb, float alpha = 1.0f) {
  return Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff).WithAlpha(alpha);
}

// Draws in page pixels: (0, 0) is the page centre, x right, y up, 1334 x 750 to a page.
class PagePainter {
 public:
  PagePainter(Graphics& graphics, Vector2 centre, float scale) : g_(graphics), c_(centre), s_(scale) {}

  // With the centre at (667, 375) and a scale of 0.5, page point (100, 40) lands on (717, 395).
  Vector2 At(float x, float y) const { return {c_.x + x * s_, c_.y + y * s_}; }
  void Gradient(float x, float y, float w, float h, Color top, Color bottom) {
    g_.FillGradient(Box(x, y, w, h), top, bottom);
  }
  void Box(float x, float y, float w, float h, Color color) { g_.FillRect(Box(x, y, w, h), color); }
  void Rounded(float x, float y, float w, float h, float r, Color color) {
    g_.FillRoundedRect(Box(x, y, w, h), r * s_, color);
  }
  void Circle(float x, float y, float r, Color color) { g_.FillCircle(At(x, y), r * s_, color); }
  // A peak standing on (x, y) with its tip `h` above.
  void Peak(float x, float y, float w, float h, Color color) {
    // FillQuad takes four corners, so the tip is given twice and the quad collapses into a
    // triangle.
    const Vector2 corners[4] = {At(x - w / 2, y), At(x + w / 2, y), At(x, y + h), At(x, y + h)};
    g_.FillQuad(corners, color);
  }
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    const Vector2 corners[4] = {At(a.x, a.y), At(b.x, b.y), At(c.x, c.y), At(d.x, d.y)};
    g_.FillQuad(corners, color);
  }
  void Stars(int count, int seed, float minY, Color color) {
    // The state depends on the seed alone, so the same stars appear at every draw and do not jump
    // between frames. Unsigned arithmetic wraps by definition, which the generator relies on. Each
    // call of next gives a value from 0 to 1.
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1u;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>((state >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < count; ++i) {
      // x covers the page width and y runs from minY to the top edge at 375. The draws come in the
      // order x, y, radius; changing that order changes every sky.
      const float x = -667.0f + next() * 1334.0f;
      const float y = minY + next() * (375.0f - minY);
      Circle(x, y, 1.5f + next() * 2.0f, color);
    }
  }

 private:
  // (x, y) is the lower left corner, as y runs upward.
  Rect Box(float x, float y, float w, float h) const { return {c_.x + x * s_, c_.y + y * s_, w * s_, h * s_}; }
  Graphics& g_;
  Vector2 c_;
  float s_;
};

// Like the other pages, this one is painted from back to front: later shapes cover earlier ones.
// The sea box ends at y = 45 and hides the lower part of the sky.
void DrawCoast(PagePainter& p) {
  p.Gradient(-667, -375, 1334, 750, Hex(0x0d1838), Hex(0x1d5a7a));
  p.Stars(40, 1, 60, Hex(0xffffff, 0.7f));
  p.Circle(420, 250, 60, Hex(0xf6efc8));
  p.Box(-667, -375, 1334, 420, Hex(0x154a78));
  for (int row = 0; row < 7; ++row) {
    const float y = -340.0f + row * 55.0f;
    // Odd rows are shifted by 70, so that the waves do not stand in columns.
    for (int i = 0; i < 9; ++i) p.Rounded(-640.0f + i * 150.0f + (row % 2) * 70.0f, y, 80, 6, 3, Hex(0x7fc4e8, 0.45f));
  }
  // Two islands, each on its ring of sand.
  p.Circle(-380, 30, 168, Hex(0xd9c48a));
  p.Circle(-380, 30, 150, Hex(0x2f6b3a));
  p.Circle(-380, 30, 120, Hex(0x3f8a48));
  p.Circle(330, -40, 104, Hex(0xd9c48a));
  p.Circle(330, -40, 90, Hex(0x2f6b3a));
}

void DrawRiceFields(PagePainter& p) {
  p.Gradient(-667, -375, 1334, 750, Hex(0x3a2456), Hex(0xd9824a));
  p.Circle(-420, 230, 48, Hex(0xffd27a));
  // The two large circles become hills because the field box drawn next, with its top at y = 15,
  // covers their lower parts.
  p.Circle(-300, 40, 260, Hex(0x4d7a3a));
  p.Circle(250, 20, 300, Hex(0x44703a));
  p.Box(-667, -375, 1334, 390, Hex(0x5d8f3e));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col)
      p.Rounded(-620.0f + col * 215.0f, -350.0f + row * 90.0f, 190, 70, 8, Hex(row % 2 ? 0x7fb04a : 0x8fc26a));
  for (int col = 0; col < 6; ++col) p.Box(-620.0f + col * 215.0f, -350, 190, 4, Hex(0x9fd0e8, 0.6f));
}

void DrawVillage(PagePainter& p) {
  p.Gradient(-667, -375, 1334, 750, Hex(0x121a3e), Hex(0x3b4a7a));
  p.Stars(50, 3, 40, Hex(0xffffff, 0.8f));
  p.Circle(0, 270, 55, Hex(0xfdf3c8));
  p.Circle(-450, -120, 330, Hex(0x2d5a3a));
  p.Circle(430, -140, 360, Hex(0x2a5236));
  p.Box(-667, -375, 1334, 260, Hex(0x3d6e44));
  // The path narrows from 160 to 40 and ends at y = -115, exactly the top edge of the ground box.
  p.Quad({-80, -375}, {80, -375}, {20, -115}, {-20, -115}, Hex(0xb89a6a));
  for (int i = 0; i < 5; ++i) {
    const float x = -520.0f + i * 260.0f;
    p.Box(x - 45, -160, 90, 60, Hex(0x6a4a36));
    // The roof is 120 wide on a wall of 90, so it overhangs by 15 on each side.
    p.Peak(x, -100, 120, 50, Hex(0x3a2a2a));
    p.Box(x - 12, -160, 24, 30, Hex(0xffc870, 0.85f));
  }
}

void DrawMountains(PagePainter& p) {
  p.Gradient(-667, -375, 1334, 750, Hex(0x1c2c4a), Hex(0x7a90b0));
  p.Stars(25, 4, 150, Hex(0xffffff, 0.6f));
  const float peaks[][3] = {{-480, 620, 520}, {-80, 760, 640}, {360, 660, 560}, {640, 500, 400}};
  for (const auto& peak : peaks) {
    p.Peak(peak[0], -200, peak[1], peak[2], Hex(0x4a5670));
    // At 72% of its height a triangle is 28% as wide as at its foot, so a cap with 28% of the
    // width and height follows the slopes of the mountain exactly. Changing one factor means
    // changing the others.
    p.Peak(peak[0], -200 + peak[2] * 0.72f, peak[1] * 0.28f, peak[2] * 0.28f, Hex(0xeef4ff));
  }
  p.Box(-667, -375, 1334, 175, Hex(0x24402e));
  for (int i = 0; i < 14; ++i) {
    const float x = -640.0f + i * 98.0f;
    p.Peak(x, -230 + (i % 3) * 14.0f, 80, 130, Hex(i % 2 ? 0x1c3a26 : 0x24502e));
  }
}

void DrawUnderworld(PagePainter& p) {
  p.Gradient(-667, -375, 1334, 750, Hex(0x1a0508), Hex(0x6a1410));
  p.Circle(380, 240, 70, Hex(0xd43a2a));
  p.Circle(380, 240, 56, Hex(0xf06a3a));
  for (int i = 0; i < 8; ++i) p.Peak(-620.0f + i * 180.0f, -120, 200, 160 + (i % 3) * 60.0f, Hex(0x2a0a0c));
  p.Box(-667, -375, 1334, 255, Hex(0x220608));
  p.Quad({-667, -300}, {667, -220}, {667, -160}, {-667, -240}, Hex(0xf08a2a));
  // The brighter band lies inside the wider one and rises by the same 80 from left to right, so it
  // must be drawn second.
  p.Quad({-667, -285}, {667, -205}, {667, -180}, {-667, -260}, Hex(0xffd06a));
  for (int i = 0; i < 12; ++i) p.Circle(-600.0f + i * 110.0f, 80.0f + (i % 4) * 50.0f, 5, Hex(0xffa040, 0.8f));
}

}  // namespace

void WorldMapScenery::DrawPage(Graphics& graphics, int pageNo, Vector2 centre, float unit) {
  // A page is 13.34 world units wide by default and 1334 page pixels, hence 100 page pixels to a
  // unit. At 60 screen pixels per unit the scale is 0.6.
  PagePainter painter(graphics, centre, unit / 100.0f);
  switch (pageNo) {
    case 1: DrawCoast(painter); break;
    case 2: DrawRiceFields(painter); break;
    case 3: DrawVillage(painter); break;
    case 4: DrawMountains(painter); break;
    // Page 5, and any number beyond it, gets this picture.
    default: DrawUnderworld(painter); break;
  }
}

void WorldMapScenery::DrawGeometry(Graphics& graphics, Vector2, const Color*) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const float unit = camera->PixelsPerUnit();
  const Vector3 view = camera->transform().position();
  // The index decides the picture, entry 0 being page 1. A null entry is skipped without
  // renumbering the pages after it.
  for (std::size_t i = 0; i < pagePoints.size(); ++i) {
    if (pagePoints[i] == nullptr) continue;
    const Vector3 page = pagePoints[i]->transform().position();
    // Pages out of sight are skipped.
    if (std::abs(page.x - view.x) > pageWidth * 1.5f || std::abs(page.y - view.y) > pageHeight * 1.5f) continue;
    const Vector3 centre = camera->WorldToScreenPoint(page);
    DrawPage(graphics, static_cast<int>(i) + 1, {centre.x, centre.y}, unit);
  }
}

void RegisterWorldMapComponents() {
  ComponentRegistry::Register<WorldStageInfo>("WorldStageInfo");
  ComponentRegistry::Register<WorldMapCamera>("WorldMapCamera");
  ComponentRegistry::Register<WorldMapScenery>("WorldMapScenery");
}

}  // namespace yorunagi
