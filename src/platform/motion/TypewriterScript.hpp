#pragma once

#include <string>
#include <vector>

namespace yorunagi::platform {

// A text cut into the steps a typewriter shows: one code point each, with any rich-text
// tags (<color=…>, </color>, <b>, <i>, <size=…>) riding whole on the character after them.
// Tags at the very end ride on the last character, so the last step shows the whole text.
class TypewriterScript {
 public:
  explicit TypewriterScript(const std::string& text);

  std::size_t CharacterCount() const { return characters_.size(); }
  // The printed character of step i (0-based), without tags.
  const std::string& Character(std::size_t i) const { return characters_[i]; }
  // The text shown once `count` characters are typed: a prefix of the original text.
  std::string Shown(std::size_t count) const;

 private:
  std::string text_;
  std::vector<std::string> characters_;
  std::vector<std::size_t> endOffsets_;  // byte offset in text_ after step i
};

}  // namespace yorunagi::platform
