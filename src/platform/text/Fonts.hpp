#pragma once

#include <string>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for the font type

namespace yorunagi::platform {

// The two fonts of the game: Noto Sans CJK JP for every text, Noto Color Emoji for pictures.
// Fonts open lazily and stay open; a missing font file yields nullptr (nothing is drawn).
class Fonts {
 public:
  static constexpr const char* kTextFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr int kTextFontFace = 0;  // face 0 of the collection is the Japanese one
  static constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr int kEmojiFontSize = 109;  // the only bitmap size the emoji font has

  // Text font at a pixel size, optionally with an outline of `outline` pixels.
  static _TTF_Font* Text(int pixelSize, int outline = 0);
  static _TTF_Font* Emoji();
  // Closes every font (before TTF_Quit).
  static void CloseAll();
  static bool EnsureInit();
};

}  // namespace yorunagi::platform
