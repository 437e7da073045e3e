#pragma once

#include <cstddef>
#include <string>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for the font type

namespace yorunagi::platform {

// The two fonts of the game: Noto Sans CJK JP for every text, Noto Color Emoji for pictures.
// The text face is opened once for plain text and once for outlines, and each handle is set to
// the size asked for (SDL_ttf 2.20 resizes an open font): a handle per size held a full copy of
// the CJK face's tables (2.3 MiB and 1.1 ms an open) and a file descriptor. Fonts open lazily;
// a missing font file yields nullptr (nothing is drawn).
class Fonts {
 public:
  static constexpr const char* kTextFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr int kTextFontFace = 0;  // face 0 of the collection is the Japanese one
  static constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr int kEmojiFontSize = 109;  // the only bitmap size the emoji font has

  // The text font at a pixel size, with an outline of `outline` pixels when > 0. The font
  // keeps that size until the next call for the same kind (plain or outlined), so a caller
  // that needs both at once asks for each once.
  static _TTF_Font* Text(int pixelSize, int outline = 0);
  static _TTF_Font* Emoji();
  // Closes every font (before TTF_Quit).
  static void CloseAll();
  static bool EnsureInit();

  struct Figures {
    int open = 0;               // font handles open now
    std::size_t heapBytes = 0;  // what opening them took from the heap
    long sizeChanges = 0;       // times a handle was set to another size or outline
  };
  static Figures Stats();
};

}  // namespace yorunagi::platform
