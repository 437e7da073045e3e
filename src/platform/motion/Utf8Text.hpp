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
};

}  // namespace yorunagi::platform
