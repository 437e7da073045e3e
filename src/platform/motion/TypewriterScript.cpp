/*
 * Splits the text once, at construction, into its printed characters and, for each, the byte
 * offset where its step ends. Showing a step is then a plain prefix cut of the original text, so
 * tags and bytes are never rebuilt.
 */
#include "platform/motion/TypewriterScript.hpp"

#include <array>
#include <string_view>

#include "platform/motion/Utf8Text.hpp"

namespace yorunagi::platform {
namespace {

// Length of a rich-text tag starting at `at`, or 0 when none starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
  if (text[at] != '<') return 0;
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return 0;
  std::string_view body = text.substr(at + 1, close - at - 1);
  if (!body.empty() && body.front() == '/') body.remove_prefix(1);
  const std::size_t equals = body.find('=');
  // Without '=' the find gives npos, and the name is then the whole body.
  const std::string_view name = body.substr(0, equals);
  constexpr std::array<std::string_view, 4> kTags = {"color", "b", "i", "size"};
  for (std::string_view tag : kTags)
    if (name == tag) return close - at + 1;
  return 0;
}

}  // namespace

TypewriterScript::TypewriterScript(const std::string& text) : text_(text) {
  std::string_view view(text_);
  std::size_t at = 0;
  while (at < view.size()) {
    if (const std::size_t tag = TagLength(view, at)) {
      at += tag;
      continue;
    }
    // One code point; a malformed byte counts as one and prints as U+FFFD.
    const std::size_t length = Utf8Text::SequenceLength(view, at);
    characters_.push_back(length ? std::string(view.substr(at, length)) : Utf8Text::kReplacement);
    at += length ? length : 1;
    endOffsets_.push_back(at);
  }
  // "<b>Hi</b>" first gets the offsets 4 and 5; the last one becomes 9 here, so the closing tag is
  // not lost.
  if (!endOffsets_.empty()) endOffsets_.back() = text_.size();
}

std::string TypewriterScript::Shown(std::size_t count) const {
  if (count == 0) return {};
  // A text of tags alone has no steps, so any count above zero returns it whole.
  if (count >= endOffsets_.size()) return text_;
  return text_.substr(0, endOffsets_[count - 1]);
}

}  // namespace yorunagi::platform
