/*
 * Reduces the language string from platform::Locale to one of two codes; Lookup takes such a code
 * and uses it to pick the Japanese or English column of the row found by key.
 */
#include "foundation/Localize.hpp"

#include <iostream>
#include <set>

#include "platform/core/Locale.hpp"

namespace yorunagi {
namespace {

void ReportMissingKeyOnce([[maybe_unused]] std::string_view key) {
#ifndef NDEBUG
  // The set lasts for the whole process and insert().second is true only the first time, so a text
  // looked up every frame is reported once.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(key)).second) {
    std::cerr << "localisation: no text for key \"" << key << "\"\n";
  }
#endif
}

}  // namespace

int Localize::CodeForLanguage(std::string_view language) {
  return platform::Locale::IsJapanese(language) ? kJapaneseCode : kEnglishCode;
}

std::string Localize::CurrentLanguage() { return platform::Locale::Language(); }

void Localize::SetLanguageOverride(const std::optional<std::string>& language) {
  // nullopt is handed on as "", so an empty override and no override are the same request.
  platform::Locale::SetOverride(language.value_or(""));
}

void Localize::SetSystemLanguageSource(std::function<std::string()> source) {
  platform::Locale::SetSystemSource(std::move(source));
}

std::string Localize::Lookup(const LocalizeTable* table, std::string_view key, int code) {
  const LocalizeTable::Param* row = table != nullptr ? table->FindKey(key) : nullptr;
  if (row == nullptr) {
    ReportMissingKeyOnce(key);
    return std::string(key);
  }
  return code == kJapaneseCode ? row->Japanese : row->English;
}

}  // namespace yorunagi
