// Splitting text into code points: every piece is one well-formed character.
#include <cstdlib>

#include "platform/motion/Utf8Text.hpp"
#include "support/FuzzInput.hpp"

// Splits the input into code points and aborts if the count disagrees, a piece is not exactly one
// sequence, or well-formed input does not join back to itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::platform::Utf8Text;
  const std::string text = yorunagi::fuzz::Text(data, size);
  const auto points = Utf8Text::CodePoints(text);
  if (points.size() != Utf8Text::CodePointCount(text)) std::abort();
  std::string joined;
  for (const std::string& point : points) {
    if (point.empty() || Utf8Text::SequenceLength(point, 0) != point.size()) std::abort();
    joined += point;
  }
  bool wellFormed = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Text::SequenceLength(text, at);
    if (length == 0) wellFormed = false;
    // A length of 0 marks a malformed byte; stepping over it by one keeps the loop moving.
    at += length == 0 ? 1 : length;
  }
  if (wellFormed && joined != text) std::abort();
  return 0;
}
