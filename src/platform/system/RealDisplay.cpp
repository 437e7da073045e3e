/*
 * Tells whether SDL's video subsystem is running on a driver other than dummy, offscreen or evdev.
 */
#include "platform/system/RealDisplay.hpp"

#include <SDL.h>

#include <string_view>

namespace yorunagi::platform {

bool HasRealDisplay() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "dummy" && name != "offscreen" && name != "evdev";
}

}  // namespace yorunagi::platform
