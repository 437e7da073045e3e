#pragma once

#include <string>

namespace yorunagi::platform {

// Clipboard text. Uses the system clipboard while a window system runs; headless it keeps
// the text in the process so the same code works in tests.
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace yorunagi::platform
