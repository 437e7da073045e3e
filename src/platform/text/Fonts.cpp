#include "platform/text/Fonts.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace yorunagi::platform {
namespace {

// One open handle of a face, at the size and outline it was last set to.
struct Handle {
  TTF_Font* font = nullptr;
  bool tried = false;
  int pixelSize = 0;
  int outline = 0;
  std::size_t heapBytes = 0;
};

// Never destroyed: fonts stay reachable until SDL_ttf closes them in CloseAll, even when a
// program exits without shutting the engine down.
Handle& PlainText() {
  static auto* handle = new Handle();
  return *handle;
}
Handle& OutlinedText() {
  static auto* handle = new Handle();
  return *handle;
}
Handle& EmojiFont() {
  static auto* handle = new Handle();
  return *handle;
}
long& SizeChanges() {
  static long changes = 0;
  return changes;
}

void ReportOnce(const char* path) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "yorunagi: font %s could not be opened: %s\n", path, TTF_GetError());
}

std::size_t HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// Opens the handle's face once; later calls give the open font (or nullptr after a failure).
TTF_Font* Open(Handle& handle, const char* path, int face, int pixelSize, bool lightHinting) {
  if (handle.tried) return handle.font;
  handle.tried = true;
  const std::size_t before = HeapInUse();
  handle.font = TTF_OpenFontIndex(path, pixelSize, face);
  const std::size_t after = HeapInUse();
  handle.heapBytes = after > before ? after - before : 0;
  handle.pixelSize = pixelSize;
  if (handle.font == nullptr) ReportOnce(path);
  // Setting the hinting empties the glyph cache, so only once.
  if (handle.font != nullptr && lightHinting) TTF_SetFontHinting(handle.font, TTF_HINTING_LIGHT);
  return handle.font;
}

void Close(Handle& handle) {
  if (handle.font != nullptr) TTF_CloseFont(handle.font);
  handle = {};
}

}  // namespace

bool Fonts::EnsureInit() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

TTF_Font* Fonts::Text(int pixelSize, int outline) {
  if (!EnsureInit()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  outline = std::clamp(outline, 0, 16);
  Handle& handle = outline > 0 ? OutlinedText() : PlainText();
  TTF_Font* font = Open(handle, kTextFontPath, kTextFontFace, pixelSize, true);
  if (font == nullptr) return nullptr;
  if (handle.pixelSize != pixelSize) {
    // Both changes empty the handle's glyph cache: only when the size really changes.
    if (TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    handle.pixelSize = pixelSize;
    ++SizeChanges();
  }
  if (handle.outline != outline) {
    TTF_SetFontOutline(font, outline);
    handle.outline = outline;
    ++SizeChanges();
  }
  return font;
}

TTF_Font* Fonts::Emoji() {
  if (!EnsureInit()) return nullptr;
  return Open(EmojiFont(), kEmojiFontPath, 0, kEmojiFontSize, false);
}

void Fonts::CloseAll() {
  Close(PlainText());
  Close(OutlinedText());
  Close(EmojiFont());
}

Fonts::Figures Fonts::Stats() {
  Figures figures;
  for (const Handle* handle : {&PlainText(), &OutlinedText(), &EmojiFont()}) {
    if (handle->font == nullptr) continue;
    ++figures.open;
    figures.heapBytes += handle->heapBytes;
  }
  figures.sizeChanges = SizeChanges();
  return figures;
}

}  // namespace yorunagi::platform
