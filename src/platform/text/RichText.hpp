#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.hpp"

namespace yorunagi::platform {

// Rich text as the game writes it: "<color=lime>10</color>", "<color=#ff8800ff>…</color>",
// nesting allowed, "\n" breaks lines. <b>, <i> and <size=…> are accepted and ignored;
// anything else that looks like a tag is shown as it stands.
class RichText {
 public:
  struct Span {
    std::string text;  // UTF-8, no line breaks
    Color color;
    bool operator==(const Span&) const = default;
  };
  using Line = std::vector<Span>;

  static std::vector<Line> Parse(std::string_view text, Color baseColor);
  // The text without any tags and without fully transparent spans (what a player reads).
  static std::string Plain(std::string_view text);
};

}  // namespace yorunagi::platform
