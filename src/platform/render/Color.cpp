/*
 * Turns colour text into a Color, either from hex digits after '#' or by a lookup among fixed
 * names that ignores case. Text that fits neither gives nullopt, so callers can tell a bad colour
 * from black.
 */
#include "platform/render/Color.hpp"

#include <array>
#include <cctype>
#include <string>

namespace yorunagi::platform {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// The names rich text in the game uses, plus the usual HTML basics.
constexpr std::array<NamedColor, 20> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},    {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"gray", 0x808080ff},     {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},     {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},      {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
  std::string digits;
  if (hex.size() == 3 || hex.size() == 4) {
    // The short form doubles each digit: "f80" becomes "ff8800", and a fourth digit gives the
    // alpha.
    for (char c : hex) digits += std::string(2, c);
  } else if (hex.size() == 6 || hex.size() == 8) {
    digits = hex;
  } else {
    return std::nullopt;
  }
  // Without alpha digits the colour is opaque; from here on there are exactly 8 digits for the
  // loop to read.
  if (digits.size() == 6) digits += "ff";
  int bytes[4];
  for (int i = 0; i < 4; ++i) {
    const int hi = HexDigit(digits[i * 2]), lo = HexDigit(digits[i * 2 + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = hi * 16 + lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));
  std::string lower;
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // be.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& named : kNamedColors) {
    if (named.name == lower) {
      const auto v = named.rgba;
      // Red sits in the highest byte: orange, 0xffa500ff, unpacks to 255, 165, 0, 255.
      return FromBytes((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
  }
  return std::nullopt;
}

}  // namespace yorunagi::platform
