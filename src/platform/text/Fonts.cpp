/*
 * Opens SDL_ttf fonts on demand and shares them. Text fonts are cached per size and outline, the
 * emoji font singly, and both paths start SDL_ttf first if needed. The cache owns the fonts, so
 * callers must not close them or keep a pointer past CloseAll.
 */
#include "platform/text/Fonts.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace yorunagi::platform {
namespace {

std::map<std::pair<int, int>, TTF_Font*>& TextFonts() {
  // Never destroyed: fonts stay reachable until SDL_ttf closes them in CloseAll, even when
  // a program exits without shutting the engine down.
  static auto* fonts = new std::map<std::pair<int, int>, TTF_Font*>();
  return *fonts;
}

TTF_Font*& EmojiFont() {
  static TTF_Font* font = nullptr;
  return font;
}

void ReportOnce(const char* path) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "yorunagi: font %s could not be opened: %s\n", path, TTF_GetError());
}

}  // namespace

bool Fonts::EnsureInit() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

TTF_Font* Fonts::Text(int pixelSize, int outline) {
  if (!EnsureInit()) return nullptr;
  // Clamping comes before the lookup, so sizes 400 and 500 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 400);
  outline = std::clamp(outline, 0, 16);
  auto& fonts = TextFonts();
  const auto key = std::make_pair(pixelSize, outline);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(kTextFontPath, pixelSize, kTextFontFace);
  if (font == nullptr) {
    ReportOnce(kTextFontPath);
  } else {
    // The outline is a setting of the font object, so each width gets a font of its own.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A failed open is stored as null too, so the file is not tried again on every call.
  fonts[key] = font;
  return font;
}

TTF_Font* Fonts::Emoji() {
  if (!EnsureInit()) return nullptr;
  auto& font = EmojiFont();
  static bool tried = false;
  if (font == nullptr && !tried) {
    tried = true;
    font = TTF_OpenFont(kEmojiFontPath, kEmojiFontSize);
    if (font == nullptr) ReportOnce(kEmojiFontPath);
  }
  return font;
}

void Fonts::CloseAll() {
  for (auto& [key, font] : TextFonts())
    if (font != nullptr) TTF_CloseFont(font);
  // Emptied so that Text cannot hand out a closed font and opens a new one instead.
  TextFonts().clear();
  if (EmojiFont() != nullptr) TTF_CloseFont(EmojiFont());
  EmojiFont() = nullptr;
}

}  // namespace yorunagi::platform
