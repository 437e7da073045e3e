#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DataTables.hpp"

namespace yorunagi {

// Two-language texts: Japanese when the device speaks Japanese, English otherwise.
class Localize {
 public:
  static constexpr int kJapaneseCode = 0;
  static constexpr int kEnglishCode = 1;

  // "ja", "ja_JP.UTF-8", "ja-JP" give 0; every other language (and "") gives 1.
  static int CodeForLanguage(std::string_view language);

  // The language the game shows: the one override (platform::Locale, set by --lang and
  // tests) when set, else the system's.
  static std::string CurrentLanguage();
  static int CurrentCode() { return CodeForLanguage(CurrentLanguage()); }
  // The same override as platform::Locale::SetOverride; nullopt follows the system again.
  static void SetLanguageOverride(const std::optional<std::string>& language);
  // Where the system language comes from (platform::Locale::SetSystemSource); nullptr
  // restores the device.
  static void SetSystemLanguageSource(std::function<std::string()> source);

  // The row's text in the language of `code`. A key missing from the table (or no table)
  // gives the key itself, so the gap shows on screen; debug builds name it once on stderr.
  static std::string Lookup(const LocalizeTable* table, std::string_view key, int code);
};

}  // namespace yorunagi
