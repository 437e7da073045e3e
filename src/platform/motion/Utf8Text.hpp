#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yorunagi::platform {

// Splitting text into code points. A malformed byte becomes U+FFFD, so text from data
// files can never produce half a character.
class Utf8Text {
 public:
  static std::vector<std::string> CodePoints(std::string_view text);
  static std::size_t CodePointCount(std::string_view text);
  // Byte length of the well-formed code point starting at `at`, or 0 for a malformed byte.
  static std::size_t SequenceLength(std::string_view text, std::size_t at);
  static constexpr const char* kReplacement = "\xEF\xBF\xBD";
};

}  // namespace yorunagi::platform
