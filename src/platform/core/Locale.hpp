#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace yorunagi::platform {

// The device language, and the game's one language override (`--lang`, tests).
class Locale {
 public:
  // The override when set, else the system's: "ja" or "en" from the device, or any tag a
  // test gives ("ja_JP.UTF-8", "fr").
  static std::string Language();
  static bool IsJapanese() { return IsJapanese(Language()); }
  // "ja", "ja_JP.UTF-8", "ja-JP" are Japanese; every other tag (and "") is not.
  static bool IsJapanese(std::string_view language);
  // A language to show instead of the system's; "" follows the system again.
  static void SetOverride(const std::string& language);
  // The system's choice, ignoring any override.
  static std::string SystemLanguage();
  // Where the system language comes from (tests); nullptr restores the device.
  static void SetSystemSource(std::function<std::string()> source);
};

}  // namespace yorunagi::platform
