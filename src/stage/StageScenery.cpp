/*
 * Paints a stage background from a handful of layout values, with no image files involved.
 * DrawGeometry wraps the drawing surface, transform and box in a Painter, sends the still layers
 * through a cached layer, then draws waves and particles on top. Shapes are placed in fractions of
 * the widget's box with y pointing up, and their variety comes from a seeded hash, so no per-item
 * state is stored. Update advances the one clock that motion is computed from. The functions at
 * the end connect the enums, the ridge list and the component itself to the scene loader.
 */
#include "stage/StageScenery.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Graphics.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Transform.hpp"

namespace yorunagi {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSteps = 40;  // pieces across the canvas of a ridge or a wave band

// A repeatable pseudo-random value in 0..1 for (seed, i): the same stage looks the same each time.
float Hash(int seed, int i) {
  // Unsigned arithmetic is used because its overflow wraps by definition, while signed overflow
  // would be undefined. The low 16 bits are divided by 65535, so both 0 and 1 can come out; seed 0
  // with index 0 gives exactly 0.
  unsigned h = static_cast<unsigned>(seed) * 374761393u + static_cast<unsigned>(i) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Height 0..1 of a ridge at x (0..1): a few waves, sharper with roughness.
float RidgeHeight(const StageScenery::Ridge& ridge, float x) {
  // Adds four waves, each half as strong as the last: 0.5 + 0.25 + 0.125 + 0.0625, at most 0.9375
  // for a roughness in 0..1. Hash index 0 picks the base frequency, 1.5 to 3.5 waves across the
  // canvas, and indices 1 to 4 pick the phases.
  float h = 0.0f;
  float amplitude = 0.5f;
  float frequency = 1.5f + 2.0f * Hash(ridge.seed, 0);
  for (int octave = 0; octave < 4; ++octave) {
    const float phase = Hash(ridge.seed, octave + 1) * 2 * kPi;
    float wave = 0.5f + 0.5f * std::sin(x * frequency * 2 * kPi + phase);
    // Folds the finer waves so that they come to a sharp crest where the sine crosses zero.
    // Roughness 1 uses the full 0..1 range; roughness 0 flattens them to a constant 0.5, leaving
    // only the first smooth wave to shape the hill.
    if (octave > 0) wave = 1.0f - std::abs(wave * 2 - 1) * ridge.roughness - (1 - ridge.roughness) * 0.5f;
    h += wave * amplitude;
    amplitude *= 0.5f;
    frequency *= 2.1f;
  }
  // Guards against a roughness outside 0..1, which could push the sum out of range.
  return std::clamp(h, 0.0f, 1.0f);
}

}  // namespace

// Draws in the widget's local frame and maps every point to the canvas.
struct StageScenery::Painter {
  Graphics& graphics;
  Affine2D toCanvas;
  Rect box;
  float alpha;

  // Maps a fraction of the box to a canvas point: (0, 0) is the bottom left corner, (1, 1) the top
  // right.
  Vector2 At(float fx, float fy) const { return toCanvas.Apply({box.x + fx * box.width, box.y + fy * box.height}); }
  // Scales a colour's own alpha by the widget's: 0.5 in a widget at 0.5 is drawn at 0.25.
  Color Tint(Color c) const { return c.WithAlpha(c.a * alpha); }
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) const {
    const Vector2 corners[4] = {a, b, c, d};
    graphics.FillQuad(corners, Tint(color));
  }
  // Rectangle from (fx, fy) with size (fw, fh), all fractions of the box.
  void Box(float fx, float fy, float fw, float fh, Color color) const {
    Quad(At(fx, fy), At(fx + fw, fy), At(fx + fw, fy + fh), At(fx, fy + fh), color);
  }
  // Repeats the last corner, so the quad collapses into a triangle.
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) const { Quad(a, b, c, c, color); }
  void Circle(float fx, float fy, float radiusPixels, Color color) const {
    // The centre stays in local coordinates because toCanvas is passed along; using At here would
    // apply the transform twice.
    graphics.FillCircle({box.x + fx * box.width, box.y + fy * box.height}, radiusPixels, Tint(color), toCanvas);
  }
  float PixelsToFractionX(float pixels) const { return pixels / box.width; }
  float PixelsToFractionY(float pixels) const { return pixels / box.height; }
};

// Wrapping each hour keeps the float precise enough for small frame steps: just below 3600 its
// spacing is still about 0.00024 seconds.
void StageScenery::Update(float deltaSeconds) { time_ = std::fmod(time_ + deltaSeconds, 3600.0f); }

void StageScenery::DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) {
  // Nothing is drawn when a colour override is asked for, so the scenery takes no part in such
  // passes.
  if (rectTransform() == nullptr || colorOverride != nullptr) return;
  const Painter p{graphics, Affine2D::Translation(offset) * transform().LocalToWorld(), rectTransform()->LocalRect(),
                  color.a};
  // Leaves at least a tenth of the height for the sky, whatever the layout says.
  const float ground = std::clamp(groundTop, 0.0f, 0.9f);
  // The still layers are painted once and kept; only what moves is drawn every frame.
  if (serial_ == 0) serial_ = ++lastSerial_;
  // Folds placement, box and alpha into one number, multiplying before each xor so that order
  // matters. Values are rounded to 1/64, so tiny float noise need not change the version: an alpha
  // of 0.5 counts as 32, and 0.501 does too.
  std::uint64_t version = serial_;
  for (const float value : {p.toCanvas.a, p.toCanvas.b, p.toCanvas.c, p.toCanvas.d, p.toCanvas.tx, p.toCanvas.ty,
                            p.box.x, p.box.y, p.box.width, p.box.height, p.alpha})
    version = version * 1099511628211ull ^ static_cast<std::uint64_t>(std::lround(value * 64.0f));
  // A sky without transparency over the whole canvas covers every pixel of the layer.
  const bool opaque = skyTop.a >= 1.0f && skyBottom.a >= 1.0f && p.alpha >= 1.0f && p.toCanvas.b == 0.0f &&
                      p.toCanvas.c == 0.0f && p.box.width * p.toCanvas.a >= RectTransform::kCanvasWidth &&
                      p.box.height * p.toCanvas.d >= RectTransform::kCanvasHeight;
  graphics.DrawCachedLayer(reinterpret_cast<std::uintptr_t>(this), version, opaque, [&] { PaintStill(p, ground); });
  // Comes after the cached layer, so waves and particles lie over everything still, fog included.
  PaintMoving(p, ground);
}

// The order of the blocks is the depth order, since later shapes cover earlier ones: sky, stars,
// moon or sun, ridges, ground, props, fog. Moving a block changes what hides what.
void StageScenery::PaintStill(const Painter& p, float ground) const {
  Graphics& graphics = p.graphics;
  // Sky.
  graphics.FillGradient(p.box, p.Tint(skyTop), p.Tint(skyBottom), p.toCanvas);

  // Stars on moonlit skies, twinkling slowly.
  if (celestial == Celestial::Moon) {
    for (int i = 0; i < 28; ++i) {
      // Each star property uses its own hash seed, so position and size are not tied together.
      // Heights start 0.12 above the ground line: with ground at 0.3 they run from 0.42 to 1.
      const float x = Hash(7, i), y = ground + 0.12f + (1.0f - ground - 0.12f) * Hash(11, i);
      const float twinkle = 0.45f + 0.55f * (0.5f + 0.5f * std::sin(time_ * (1.0f + Hash(13, i) * 2) + i));
      p.Circle(x, y, 1.0f + 1.6f * Hash(17, i), Color::White().WithAlpha(0.7f * twinkle));
    }
  }

  // Moon or sun with its halo.
  if (celestial != Celestial::None) {
    const float r = celestial == Celestial::Moon ? 46.0f : 58.0f;
    // Two faint discs at 2.2 and 1.6 times the radius, for a moon about 101 and 74. They overlap,
    // so the halo is stronger close to the body.
    for (int ring = 2; ring >= 1; --ring)
      p.Circle(celestialPos.x, celestialPos.y, r * (1.0f + ring * 0.6f), celestialColor.WithAlpha(0.08f));
    p.Circle(celestialPos.x, celestialPos.y, r, celestialColor);
    if (celestial == Celestial::Moon) {
      // A few darker seas on the face.
      p.Circle(celestialPos.x - p.PixelsToFractionX(12), celestialPos.y + p.PixelsToFractionY(10), 11,
               Color::Black().WithAlpha(0.08f));
      p.Circle(celestialPos.x + p.PixelsToFractionX(14), celestialPos.y - p.PixelsToFractionY(8), 8,
               Color::Black().WithAlpha(0.07f));
    }
  }

  // Ridges, back to front, standing on the ground line.
  for (const Ridge& ridge : ridges) {
    for (int s = 0; s < kSteps; ++s) {
      const float x0 = float(s) / kSteps, x1 = float(s + 1) / kSteps;
      // The 0.35 keeps even the valleys at 35% of the ridge height. With ground 0.3, height 0.25
      // and a RidgeHeight of 0.5 the edge is at 0.3 + 0.25 * 0.675, about 0.469.
      const float h0 = ground + ridge.height * (0.35f + 0.65f * RidgeHeight(ridge, x0));
      const float h1 = ground + ridge.height * (0.35f + 0.65f * RidgeHeight(ridge, x1));
      // Neighbouring pieces share the height at their common x, so the outline has no breaks. The
      // foot goes 0.01 below the ground line, where the ground painted next covers it and no seam
      // shows.
      p.Quad(p.At(x0, ground - 0.01f), p.At(x1, ground - 0.01f), p.At(x1, h1), p.At(x0, h0), ridge.color);
    }
  }

  // Ground with a soft lit edge.
  p.Box(0, 0, 1, ground, groundColor);
  p.Box(0, ground - 0.008f, 1, 0.008f, Color::White().WithAlpha(0.06f));

  // Props along the far edge of the ground.
  const int count = std::clamp(propCount, 0, 24);
  for (int i = 0; i < count; ++i) {
    // Puts each prop in its own slot and shifts it by up to 0.3 of a slot either way. With 6 props
    // the first is centred at 0.083 and can move by 0.05; neighbours stay at least 0.4 of a slot
    // apart.
    const float x = (i + 0.5f) / count + (Hash(23, i) - 0.5f) * 0.6f / std::max(count, 1);
    const float scale = 0.7f + 0.6f * Hash(29, i);
    const float base = ground - 0.01f;
    switch (props) {
      case Props::None: break;
      case Props::Pines: {
        const float w = 0.035f * scale, h = 0.2f * scale;
        p.Box(x - w * 0.08f, base, w * 0.16f, h * 0.25f, propColor);
        // Tiers start at 0.15, 0.40 and 0.65 of the height and each is 0.38 tall, so they overlap
        // by 0.13. Each tier is narrower than the one below.
        for (int layer = 0; layer < 3; ++layer) {
          const float y = base + h * (0.15f + 0.25f * layer), lw = w * (1.0f - 0.25f * layer);
          p.Triangle(p.At(x - lw, y), p.At(x + lw, y), p.At(x, y + h * 0.38f), propColor);
        }
        break;
      }
      case Props::Torii: {
        // Gates are wide, so only every third slot gets one: 6 props give gates at 1 and 4. A
        // propCount of 1 shows none.
        if (i % 3 != 1) break;
        const float w = 0.09f * scale, h = 0.22f * scale;
        const Color red = Color::FromBytes(170, 40, 36).WithAlpha(propColor.a);
        p.Box(x - w * 0.4f, base, w * 0.08f, h, red);
        p.Box(x + w * 0.32f, base, w * 0.08f, h, red);
        p.Box(x - w * 0.55f, base + h * 0.95f, w * 1.1f, h * 0.09f, propColor);
        p.Box(x - w * 0.45f, base + h * 0.75f, w * 0.9f, h * 0.06f, red);
        break;
      }
      case Props::Lanterns: {
        const float h = 0.12f * scale;
        p.Box(x - 0.002f, base, 0.004f, h, propColor);
        const float glow = 0.75f + 0.25f * std::sin(time_ * 2.0f + i);
        p.Circle(x, base + h, 26 * scale, particleColor.WithAlpha(0.12f * glow));
        // Centred on the top of the post, half above it and half below.
        p.Box(x - 0.008f * scale, base + h - 0.02f * scale, 0.016f * scale, 0.04f * scale,
              Color::FromBytes(236, 120, 60).WithAlpha(glow));
        break;
      }
      case Props::Bamboo: {
        const float h = 0.55f + 0.2f * Hash(31, i);
        p.Box(x, base, 0.008f, h, propColor);
        // Five joints split the stem into six equal parts, each standing out 0.002 on both sides
        // of the 0.008 wide stem.
        for (int node = 1; node < 6; ++node) p.Box(x - 0.002f, base + h * node / 6.0f, 0.012f, 0.005f, propColor);
        break;
      }
      case Props::Graves: {
        const float w = 0.018f * scale, h = 0.05f * scale;
        p.Box(x - w / 2, base, w, h, propColor);
        // Rounds the top of the slab. The radius is in pixels, so half the slab's fractional width
        // is multiplied by the box width to match its edges.
        p.Circle(x, base + h, w * p.box.width / 2, propColor);
        break;
      }
      case Props::Waves: break;  // drawn as bands below
      case Props::Shrine: {
        // One building only, in the middle slot: with 6 props that is index 3. It ignores the
        // random scale, but its x keeps the slot shift.
        if (i != count / 2) break;
        const float w = 0.16f, h = 0.14f;
        p.Box(x - w * 0.4f, base, w * 0.8f, h * 0.6f, propColor);
        p.Quad(p.At(x - w * 0.6f, base + h * 0.6f), p.At(x + w * 0.6f, base + h * 0.6f), p.At(x + w * 0.3f, base + h),
               p.At(x - w * 0.3f, base + h), propColor);
        p.Box(x - w * 0.08f, base, w * 0.16f, h * 0.4f, particleColor.WithAlpha(0.35f));
        break;
      }
    }
  }
  // Fog lying on the ground.
  if (fogColor.a > 0.0f) {
    // The band runs from 0.1 below the ground line to 0.2 above it, so 0.2 to 0.5 for ground at
    // 0.3. Colours are passed top first, as for the sky: clear above, full fog below.
    const Rect fogBox{p.box.x, p.box.y + p.box.height * (ground - 0.1f), p.box.width, p.box.height * 0.3f};
    graphics.FillGradient(fogBox, p.Tint(fogColor.WithAlpha(0.0f)), p.Tint(fogColor), p.toCanvas);
  }
}

// Every position is worked out afresh from the clock and the hash, so there is nothing to create,
// move or remove between frames.
void StageScenery::PaintMoving(const Painter& p, float ground) const {
  if (props == Props::Waves) {
    for (int band = 0; band < 4; ++band) {
      // Bands sit at 0.85, 0.63, 0.41 and 0.19 of the ground height, scaling with the ground so
      // they stay on it. The band number also shifts the phase and raises the speed below, so they
      // do not roll in step.
      const float y = ground * (0.85f - band * 0.22f);
      for (int s = 0; s < kSteps; ++s) {
        const float x0 = float(s) / kSteps, x1 = float(s + 1) / kSteps;
        const float w0 = 0.012f * std::sin(x0 * 18 + time_ * (1.2f + band * 0.3f) + band);
        const float w1 = 0.012f * std::sin(x1 * 18 + time_ * (1.2f + band * 0.3f) + band);
        p.Quad(p.At(x0, y + w0 - 0.01f), p.At(x1, y + w1 - 0.01f), p.At(x1, y + w1), p.At(x0, y + w0),
               propColor.WithAlpha(0.5f));
      }
    }
  }

  // Drifting particles.
  constexpr int kParticles = 24;
  // The None test is in the loop condition because the shared circle at the end of the body would
  // otherwise still be drawn.
  for (int i = 0; particles != Particles::None && i < kParticles; ++i) {
    const float seedX = Hash(41, i), seedY = Hash(43, i), speed = 0.3f + 0.7f * Hash(47, i);
    float x = seedX, y = seedY;
    float size = 2.0f + 3.0f * Hash(53, i);
    Color c = particleColor;
    // Cases that break adjust x, y, size and c for the shared circle after the switch. Petals and
    // rain draw their own shape and continue past it.
    switch (particles) {
      case Particles::None: break;
      case Particles::Fireflies:
        x = seedX + 0.02f * std::sin(time_ * speed + i);
        // With ground at 0.3 the heights lie between 0.09 and 0.65, so fireflies hover over the
        // ground and the lower sky.
        y = ground * 0.4f + (0.5f * seedY) + 0.03f * std::sin(time_ * speed * 1.3f + i * 2);
        size *= 0.6f;
        c = c.WithAlpha(0.3f + 0.7f * (0.5f + 0.5f * std::sin(time_ * 3 * speed + i)));
        p.Circle(x, y, size * 3, c.WithAlpha(c.a * 0.15f));
        break;
      case Particles::Snow:
        // Falls from 1 to 0 and starts again at the top. Speeds of 0.3 to 1 give about 67 to 20
        // seconds per fall, and the hashed start keeps the flakes spread out.
        y = 1.0f - std::fmod(seedY + time_ * 0.05f * speed, 1.0f);
        x = seedX + 0.015f * std::sin(time_ + i);
        break;
      case Particles::Embers:
        y = std::fmod(seedY + time_ * 0.06f * speed, 1.0f);
        x = seedX + 0.02f * std::sin(time_ * 2 * speed + i);
        // Fades out with height, so an ember is invisible by the time it wraps back to the bottom.
        // This replaces the alpha of particleColor.
        c = c.WithAlpha(1.0f - y);
        size *= 0.7f;
        break;
      case Particles::Petals: {
        y = 1.0f - std::fmod(seedY + time_ * 0.04f * speed, 1.0f);
        x = std::fmod(seedX + time_ * 0.02f * speed, 1.0f);
        const Vector2 at = p.At(x, y);
        const float turn = time_ * 2 * speed + i;
        // d1 and d2 are half-diagonals at right angles, long and short, that turn with the clock
        // and span a spinning diamond. They are added after At, so they are in canvas units: size
        // 2 gives diagonals of 6.4 and 2.8.
        const Vector2 d1{std::cos(turn) * size * 1.6f, std::sin(turn) * size * 1.6f};
        const Vector2 d2{-std::sin(turn) * size * 0.7f, std::cos(turn) * size * 0.7f};
        p.Quad({at.x - d1.x, at.y - d1.y}, {at.x + d2.x, at.y + d2.y}, {at.x + d1.x, at.y + d1.y},
               {at.x - d2.x, at.y - d2.y}, c);
        continue;
      }
      case Particles::Rain: {
        y = 1.0f - std::fmod(seedY + time_ * 0.9f * speed, 1.0f);
        // The lower end is 0.006 further left, which slants the streak. Its width of 1.5 is added
        // after the mapping, so it does not depend on the box size.
        const Vector2 top = p.At(seedX, y), bottom = p.At(seedX - 0.006f, y - 0.05f);
        p.Quad(bottom, {bottom.x + 1.5f, bottom.y}, {top.x + 1.5f, top.y}, top, c.WithAlpha(0.45f));
        continue;
      }
      case Particles::Wisps:
        x = seedX + 0.03f * std::sin(time_ * 0.5f * speed + i);
        y = ground + 0.05f + 0.4f * seedY + 0.02f * std::sin(time_ * speed + i);
        size *= 2.2f;
        // A faint disc 2.2 times as wide goes down first, so the wisp's core is drawn over its
        // glow.
        p.Circle(x, y, size * 2.2f, c.WithAlpha(0.12f));
        break;
    }
    p.Circle(x, y, size, c);
  }
}

// The unnamed parameter only selects the overload for this enum; its value is not used. The list
// is built on the first call and lives until the program ends, so returning a reference is fine. A
// new enum value needs an entry here before a layout can name it.
const platform::SceneEnumList<StageScenery::Celestial>& SceneEnumNames(StageScenery::Celestial) {
  using C = StageScenery::Celestial;
  static const platform::SceneEnumList<C> names{{"none", C::None}, {"moon", C::Moon}, {"sun", C::Sun}};
  return names;
}

const platform::SceneEnumList<StageScenery::Props>& SceneEnumNames(StageScenery::Props) {
  using P = StageScenery::Props;
  static const platform::SceneEnumList<P> names{{"none", P::None},         {"pines", P::Pines},   {"torii", P::Torii},
                                                {"lanterns", P::Lanterns}, {"bamboo", P::Bamboo}, {"graves", P::Graves},
                                                {"waves", P::Waves},       {"shrine", P::Shrine}};
  return names;
}

const platform::SceneEnumList<StageScenery::Particles>& SceneEnumNames(StageScenery::Particles) {
  using P = StageScenery::Particles;
  static const platform::SceneEnumList<P> names{{"none", P::None},     {"fireflies", P::Fireflies}, {"snow", P::Snow},
                                                {"embers", P::Embers}, {"petals", P::Petals},       {"rain", P::Rain},
                                                {"wisps", P::Wisps}};
  return names;
}

// Appends one ridge per array element to whatever the vector already holds. Array order matters,
// because PaintStill draws the ridges in that order and the later ones cover the earlier.
void ReadSceneValue(SceneFields& fields, const char* key, std::vector<StageScenery::Ridge>& ridges) {
  fields.Mark(key);
  const std::size_t count = fields.reader().ArraySize(key);
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    JsonReader element = fields.reader().Element(key, i);
    // A fresh ridge each time starts from the struct's defaults, so no value carries over from the
    // element before.
    StageScenery::Ridge ridge;
    element.Read("color", ridge.color);
    element.Read("height", ridge.height);
    element.Read("roughness", ridge.roughness);
    element.Read("seed", ridge.seed);
    // This list has to match the reads above: a field that is read but not named here would count
    // as unknown.
    element.RejectUnknown({"color", "height", "roughness", "seed"});
    ridges.push_back(ridge);
  }
}

// The callback ignores the scene fields it is handed and switches raycastTarget off without
// consulting them.
void StageScenery::Register() {
  // A background never catches the pointer.
  ComponentRegistry::Register<StageScenery>("StageScenery",
                                            [](StageScenery& c, SceneFields&) { c.raycastTarget = false; });
}

}  // namespace yorunagi
