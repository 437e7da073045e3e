#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

namespace yorunagi::platform {

// The vector pictures the catalogue names by "set:name" ("game-icons:katana",
// "fluent-emoji-flat:fox"). The build writes the ones the catalogue uses as SVG files into an
// icon folder (tools/pictures/icons.py); they are rasterised here at the pixel size drawn.
class IconLibrary {
 public:
  // The sets a source may name; anything else is refused, so a name never becomes a path
  // outside the icon folder.
  static bool IsValidSource(std::string_view source);
  // The icon folder: Icons/ under the assets folder (an installed or unpacked copy), else the
  // build's own (development; left out with YORUNAGI_NO_SOURCE_ASSETS=1). Empty when neither exists.
  static std::string Folder();
  // The SVG file of a source, or empty when the source is invalid or not installed.
  static std::string FileOf(std::string_view source);
  // The picture at `pixels` x `pixels` (ARGB8888, straight alpha), or nullptr when the source is
  // missing or broken (said once on stderr).
  static SDL_Surface* Rasterise(std::string_view source, int pixels);
};

}  // namespace yorunagi::platform
