#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace yorunagi::platform {

// RGBA colour with components 0..1, as scene files and widgets use it.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  std::uint8_t R8() const { return ToByte(r); }
  std::uint8_t G8() const { return ToByte(g); }
  std::uint8_t B8() const { return ToByte(b); }
  std::uint8_t A8() const { return ToByte(a); }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  // "#rgb", "#rrggbb", "#rrggbbaa" or a name (lime, orange, yellow, red, magenta, white,
  // black, blue, green, cyan, grey/gray, purple, brown, navy, silver, teal, maroon, olive...).
  static std::optional<Color> Parse(std::string_view text);

 private:
  static std::uint8_t ToByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
  }
};

}  // namespace yorunagi::platform
