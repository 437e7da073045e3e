/*
 * Picks the language in a fixed order: a non-empty override, then an installed source function,
 * then the SDL query, which yields only "ja" or "en". The override and source sit in one
 * function-local static that the setters write and the getters read.
 */
#include "platform/core/Locale.hpp"

#include <SDL.h>

namespace yorunagi::platform {
namespace {

std::string DeviceLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language = "en";
  if (locales != nullptr) {
    // Only the first (most preferred) language counts, like a phone's device language.
    if (locales[0].language != nullptr && std::string(locales[0].language) == "ja") language = "ja";
    SDL_free(locales);
  }
  return language;
}

struct Settings {
  std::string override;
  std::function<std::string()> systemSource;
};

Settings& Current() {
  static Settings settings;
  return settings;
}

}  // namespace

std::string Locale::SystemLanguage() {
  if (Current().systemSource) return Current().systemSource();
  return DeviceLanguage();
}

std::string Locale::Language() {
  if (!Current().override.empty()) return Current().override;
  if (Current().systemSource) return Current().systemSource();
  // The device is asked once, on the first call that gets this far; SystemLanguage asks it anew on
  // each call.
  static const std::string device = DeviceLanguage();  // the device's choice holds for the whole run
  return device;
}

bool Locale::IsJapanese(std::string_view language) {
  // Without a separator find_first_of gives npos and substr keeps the whole tag, so "ja-JP"
  // becomes "ja" while "jav" fails the size test.
  const std::string_view primary = language.substr(0, language.find_first_of("_-.@"));
  return primary.size() == 2 && (primary[0] == 'j' || primary[0] == 'J') && (primary[1] == 'a' || primary[1] == 'A');
}

void Locale::SetOverride(const std::string& language) { Current().override = language; }

void Locale::SetSystemSource(std::function<std::string()> source) { Current().systemSource = std::move(source); }

}  // namespace yorunagi::platform
