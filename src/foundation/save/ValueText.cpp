/*
 * Converts ints and floats to text and back without consulting the locale. Writing a float takes
 * the shortest scientific digits and moves the decimal point by hand. Reading trims white space,
 * drops one leading plus and then demands that from_chars consume the whole rest, so "12abc" is no
 * number.
 */
#include "foundation/save/ValueText.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace yorunagi {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars takes no leading "+".
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
  // -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string ValueText::FromInt(int value) { return std::to_string(value); }

// The shortest digits that read back as the same float, placed without an exponent.
std::string ValueText::FromFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e);
  int exponent = 0;
  // from_chars accepts a minus but no plus, so the plus of "e+03" is skipped while "e-02" is read
  // with its sign.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                  exponent);

  std::string text;
  if (mantissa.front() == '-') {
    text = "-";
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  // 1234.5 arrives as "1.2345e+03": digits "12345", point 4, giving "1234.5". 0.05 is "5e-02":
  // point -1 adds one zero after "0.", giving "0.05". 100 is "1e+02": point 3 pads "1" with two
  // zeros.
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    text += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return text;
}

// Bad text and a real "0" look alike here; ParseInt tells them apart.
int ValueText::ToInt(std::string_view text) { return ParseInt(text).value_or(0); }

std::optional<int> ValueText::ParseInt(std::string_view text) {
  text = WithoutPlus(Trimmed(text));
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, values beyond the int range and trailing characters, so "1.5" is not read
  // as 1.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

float ValueText::ToFloat(std::string_view text) {
  text = WithoutPlus(Trimmed(text));
  std::string_view magnitude = text;
  const bool negative = !magnitude.empty() && magnitude.front() == '-';
  if (negative) magnitude.remove_prefix(1);
  // Matches the words FromFloat writes, in any letter case, so infinities and NaN survive a round
  // trip.
  if (EqualsIgnoringCase(magnitude, "infinity") || EqualsIgnoringCase(magnitude, "inf")) {
    return negative ? -INFINITY : INFINITY;
  }
  if (EqualsIgnoringCase(magnitude, "nan")) return NAN;
  float value = 0.0f;
  // The general format also takes exponents, so "1e3" reads 1000. A value too large for a float,
  // such as "1e50", is an error and reads 0.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return 0.0f;
  return value;
}

}  // namespace yorunagi
