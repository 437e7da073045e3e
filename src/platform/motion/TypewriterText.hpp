#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/motion/TypewriterScript.hpp"
#include "platform/scene/Component.hpp"

namespace yorunagi::platform {

// Types a text into a text widget one character (code point) at a time on game time:
// character i appears printDelay x i seconds after TypeText, so n characters complete after
// n x printDelay. Rich-text tags appear whole with the character after them. Raises
// character-printed for every character and print-completed once at the end (an empty
// text completes at the next update). TypeText again restarts with the new text.
class TypewriterText : public ComponentOf<TypewriterText> {
 public:
  using Output = std::function<void(const std::string& shown)>;

  TypewriterText() = default;
  TypewriterText(const TypewriterText& other);  // subscribers and output stay with the original
  TypewriterText& operator=(const TypewriterText&) = delete;

  void TypeText(const std::string& text, float printDelay);
  bool IsTyping() const { return typing_; }
  const std::string& ShownText() const { return shown_; }

  void OnPrintCompleted(std::function<void()> handler);
  void OnCharacterPrinted(std::function<void(const std::string& character)> handler);

  // Where the typed text goes; without one, the Text widget on the same object.
  void SetOutput(Output output) { output_ = std::move(output); }

  void Update(float deltaSeconds) override;

 private:
  void Show(std::string text);
  std::string WithHiddenRest(const std::string& shown) const;

  Output output_;
  std::vector<std::function<void()>> completed_;
  std::vector<std::function<void(const std::string&)>> printed_;
  TypewriterScript script_{""};
  std::string fullText_;
  std::string shown_;
  float delay_ = 0.0f;
  double startedAt_ = 0.0;
  std::size_t typed_ = 0;
  bool typing_ = false;
  unsigned run_ = 0;  // counts restarts so a handler's TypeText is noticed
};

}  // namespace yorunagi::platform
