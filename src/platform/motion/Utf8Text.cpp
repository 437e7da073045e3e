/*
 * Checks UTF-8 by hand and cuts text at code point borders. SequenceLength judges one position,
 * and CodePoints walks the text with it.
 */
#include "platform/motion/Utf8Text.hpp"

namespace yorunagi::platform {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// `at` must be inside the text, since the lead byte is read unchecked.
std::size_t Utf8Text::SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  // Tested before the following bytes are read, so a sequence cut off by the end of the text
  // counts as malformed.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
  }
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
  return length;
}

std::vector<std::string> Utf8Text::CodePoints(std::string_view text) {
  std::vector<std::string> points;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      points.emplace_back(kReplacement);
      // Moving on by one byte lets the next good character survive: E2 82 41 gives two
      // replacements and then "A".
      ++at;
    } else {
      points.emplace_back(text.substr(at, length));
      at += length;
    }
  }
  return points;
}

std::size_t Utf8Text::CodePointCount(std::string_view text) { return CodePoints(text).size(); }

}  // namespace yorunagi::platform
