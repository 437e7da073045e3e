#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yorunagi {

// The text of numbers kept in the store. Always "." as decimal point, whatever the
// device's locale, so a file reads the same everywhere.
class ValueText {
 public:
  static std::string FromInt(int value);
  // Shortest text that reads back as the same float, in plain decimal notation.
  static std::string FromFloat(float value);
  // Text that is not a 32-bit integer (or a float) reads 0. Surrounding white space is allowed.
  static int ToInt(std::string_view text);
  // Nothing when the text is not a 32-bit integer.
  static std::optional<int> ParseInt(std::string_view text);
  static float ToFloat(std::string_view text);
};

}  // namespace yorunagi
