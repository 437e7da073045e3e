/*
 * Stores and returns clipboard text, keeping a copy in the process and using SDL's clipboard as
 * well while a real display runs.
 */
#include "platform/system/Clipboard.hpp"

#include <SDL.h>

#include "platform/system/RealDisplay.hpp"

namespace yorunagi::platform {
namespace {

std::string& LocalText() {
  static std::string text;
  return text;
}

bool HasSystemClipboard() { return HasRealDisplay(); }

}  // namespace

void Clipboard::SetText(const std::string& text) {
  LocalText() = text;
  if (HasSystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
  if (!HasSystemClipboard()) return LocalText();
  char* systemText = SDL_GetClipboardText();
  // The in-process copy stands in when SDL returns no buffer.
  if (!systemText) return LocalText();
  std::string text = systemText;
  SDL_free(systemText);
  return text;
}

}  // namespace yorunagi::platform
