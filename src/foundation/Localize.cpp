#include "foundation/Localize.hpp"

#include <iostream>
#include <set>

#include "platform/core/Locale.hpp"

namespace yorunagi {
namespace {

std::string PlatformLanguage() {
  return platform::Locale::Language();
}

struct LanguageSettings {
  std::optional<std::string> override;
  std::function<std::string()> systemSource = PlatformLanguage;
};

LanguageSettings& Settings() {
  static LanguageSettings settings;
  return settings;
}

void ReportMissingKeyOnce([[maybe_unused]] std::string_view key) {
#ifndef NDEBUG
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(key)).second) {
    std::cerr << "localisation: no text for key \"" << key << "\"\n";
  }
#endif
}

}  // namespace

int Localize::CodeForLanguage(std::string_view language) {
  const std::string_view primary = language.substr(0, language.find_first_of("_-.@"));
  const bool japanese = primary.size() == 2 && (primary[0] == 'j' || primary[0] == 'J') &&
                        (primary[1] == 'a' || primary[1] == 'A');
  return japanese ? kJapaneseCode : kEnglishCode;
}

std::string Localize::CurrentLanguage() {
  LanguageSettings& settings = Settings();
  if (settings.override) {
    return *settings.override;
  }
  return settings.systemSource();
}

void Localize::SetLanguageOverride(std::optional<std::string> language) {
  Settings().override = std::move(language);
}

void Localize::SetSystemLanguageSource(std::function<std::string()> source) {
  Settings().systemSource = source ? std::move(source) : PlatformLanguage;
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
