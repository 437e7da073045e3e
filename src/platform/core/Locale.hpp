#pragma once

#include <string>

namespace yorunagi::platform {

// The device language: Japanese when the system's preferred language is "ja", English
// otherwise. `--lang` overrides it through SetOverride.
class Locale {
 public:
  // "ja" or "en".
  static std::string Language();
  static bool IsJapanese() { return Language() == "ja"; }
  // "ja"/"en" to force a language, "" to follow the system again.
  static void SetOverride(const std::string& language);
  // The system's choice, ignoring any override.
  static std::string SystemLanguage();
};

}  // namespace yorunagi::platform
