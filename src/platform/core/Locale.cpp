#include "platform/core/Locale.hpp"

#include <SDL.h>

namespace yorunagi::platform {
namespace {

std::string& Override() {
  static std::string value;
  return value;
}

}  // namespace

std::string Locale::SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language = "en";
  if (locales != nullptr) {
    // Only the first (most preferred) language counts, like a phone's device language.
    if (locales[0].language != nullptr && std::string(locales[0].language) == "ja") language = "ja";
    SDL_free(locales);
  }
  return language;
}

std::string Locale::Language() {
  if (!Override().empty()) return Override();
  static const std::string system = SystemLanguage();
  return system;
}

void Locale::SetOverride(const std::string& language) {
  Override() = (language == "ja" || language == "en") ? language : "";
}

}  // namespace yorunagi::platform
