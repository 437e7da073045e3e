// Rich-text markup as data tables and scene files write it.
#include <cstdlib>

#include "platform/text/RichText.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::platform::RichText;
  const std::string text = yorunagi::fuzz::Text(data, size);
  const auto lines = RichText::Parse(text, yorunagi::platform::Color::White());
  const std::string plain = RichText::Plain(text);
  // Markup only ever removes text; no span carries a line break.
  std::size_t shown = 0;
  for (const auto& line : lines) {
    for (const auto& span : line) {
      if (span.text.find('\n') != std::string::npos) std::abort();
      shown += span.text.size();
    }
  }
  if (shown > text.size() || plain.size() > text.size()) std::abort();
  return 0;
}
