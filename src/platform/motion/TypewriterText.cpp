/*
 * Reveals a text by elapsed time: TypeText stores the script and start time, and each Update works
 * out how many characters are due, shows that prefix and calls the handlers. Handlers may call
 * back into the component, so the loops run on copies and stop when it was restarted or destroyed.
 */
#include "platform/motion/TypewriterText.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.hpp"
#include "platform/motion/MotionTime.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/text/RichText.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {

TypewriterText::TypewriterText(const TypewriterText& other) : ComponentOf<TypewriterText>(other) {}

void TypewriterText::TypeText(const std::string& text, float printDelay) {
  script_ = TypewriterScript(text);
  fullText_ = text;
  // A NaN, infinite or negative delay becomes 0, which makes the whole text due at the next
  // update.
  delay_ = std::isfinite(printDelay) ? std::max(0.0f, printDelay) : 0.0f;
  startedAt_ = GameTime::Time();
  typed_ = 0;
  typing_ = true;
  ++run_;
  Show("");
}

void TypewriterText::OnPrintCompleted(std::function<void()> handler) { completed_.push_back(std::move(handler)); }

void TypewriterText::OnCharacterPrinted(std::function<void(const std::string&)> handler) {
  printed_.push_back(std::move(handler));
}

void TypewriterText::Update(float) {
  if (!typing_) return;
  const unsigned run = run_;
  const double elapsed = GameTime::Time() - startedAt_;
  const std::size_t total = script_.CharacterCount();
  std::size_t due = total;
  // Counted from the start time, not per frame, so no rounding builds up: 0.35 s at a delay of 0.1
  // gives 3.
  if (delay_ > 0.0f) due = std::min(total, static_cast<std::size_t>(std::floor((elapsed + kTimeTolerance) / delay_)));
  if (due > typed_) {
    const std::size_t from = typed_;
    typed_ = due;
    Show(script_.Shown(due));
    for (std::size_t i = from; i < due; ++i) {
      // A copy, because a handler's TypeText replaces script_ and would leave a reference
      // dangling.
      const std::string character = script_.Character(i);
      for (const auto& handler : std::vector(printed_)) {
        handler(character);
        if (run_ != run || IsDestroyed()) return;  // restarted or gone from inside a handler
      }
    }
  }
  if (typed_ < total) return;
  Show(fullText_);
  // Cleared before the handlers run, so a TypeText call from one of them stays in force.
  typing_ = false;
  for (const auto& handler : std::vector(completed_)) {
    handler();
    if (IsDestroyed()) return;
  }
}

void TypewriterText::Show(std::string text) {
  shown_ = std::move(text);
  if (output_) {
    output_(shown_);
  } else if (auto* widget = gameObject().GetComponent<Text>()) {
    widget->text = widget->richText ? WithHiddenRest(shown_) : shown_;
  }
}

// The untyped rest stays in the text, invisible, so wrapping and alignment are those of the whole
// text from the first letter on: centred lines do not slide while they fill.
std::string TypewriterText::WithHiddenRest(const std::string& shown) const {
  if (shown.size() >= fullText_.size()) return shown;
  return shown + "<color=#00000000>" + RichText::Plain(std::string_view(fullText_).substr(shown.size())) + "</color>";
}

}  // namespace yorunagi::platform
