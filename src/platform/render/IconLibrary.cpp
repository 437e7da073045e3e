/*
 * Turns a checked "set:name" source into an SDL surface. The name is split at its first colon and
 * tested against a fixed list of sets and a narrow alphabet before a path is built from it, then
 * the file is looked up in the icon folder, loaded as SVG and converted to one pixel format.
 * Failures come back as an empty string or nullptr instead of an exception for a missing file.
 */
#include "platform/render/IconLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/resources/Resources.hpp"

namespace yorunagi::platform {
namespace {

constexpr std::array<std::string_view, 2> kSets{"game-icons", "fluent-emoji-flat"};

bool IsNamePart(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Lower-case words joined by single hyphens, as the libraries name their icons.
bool IsIconName(std::string_view name) {
  if (name.empty() || name.size() > 80 || name.front() == '-' || name.back() == '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '-') {
      // Reading one past i stays in range because a hyphen in last place was already refused
      // above.
      if (name[i + 1] == '-') return false;
    } else if (!IsNamePart(name[i])) {
      return false;
    }
  }
  return true;
}

bool SourceAssetsAllowed() {
  const char* noSource = std::getenv("YORUNAGI_NO_SOURCE_ASSETS");
  return noSource == nullptr || std::string_view(noSource).empty() || noSource == std::string_view("0");
}

void SayOnce(std::string_view source, const char* problem) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> said;
  const std::lock_guard lock(mutex);
  // The size is tested before the insert, so 65 different sources can be reported before further
  // ones stay silent. The key is the source alone: a second, different problem with the same
  // source is not printed.
  if (said.size() > 64 || !said.emplace(source).second) return;
  std::fprintf(stderr, "yorunagi: picture source %.*s %s\n", static_cast<int>(source.size()), source.data(), problem);
}

}  // namespace

bool IconLibrary::IsValidSource(std::string_view source) {
  const auto colon = source.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view set = source.substr(0, colon);
  // Only the first colon splits, so "game-icons:a:b" fails here on the second colon.
  return std::find(kSets.begin(), kSets.end(), set) != kSets.end() && IsIconName(source.substr(colon + 1));
}

std::string IconLibrary::Folder() {
  // With an error code passed in, a folder that cannot be examined counts as absent instead of
  // throwing.
  std::error_code ec;
  const std::filesystem::path inAssets = std::filesystem::path(Resources::Root()) / "Icons";
  if (std::filesystem::is_directory(inAssets, ec)) return inAssets.string();
#ifdef YORUNAGI_BUILD_ICONS
  if (SourceAssetsAllowed() && std::filesystem::is_directory(YORUNAGI_BUILD_ICONS, ec)) return YORUNAGI_BUILD_ICONS;
#endif
  return {};
}

std::string IconLibrary::FileOf(std::string_view source) {
  if (!IsValidSource(source)) return {};
  const std::string folder = Folder();
  if (folder.empty()) return {};
  const auto colon = source.find(':');
  std::string file = folder;
  file.append("/").append(source.substr(0, colon)).append("/").append(source.substr(colon + 1)).append(".svg");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

SDL_Surface* IconLibrary::Rasterise(std::string_view source, int pixels) {
  const std::string file = FileOf(source);
  if (file.empty()) {
    SayOnce(source,
            IsValidSource(source) ? "is not installed (run scripts/setup.sh and build)" : "is not a valid name");
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (stream == nullptr) return nullptr;
  const int side = std::clamp(pixels, 1, 2048);
  SDL_Surface* drawn = IMG_LoadSizedSVG_RW(stream, side, side);
  // The SVG loader leaves the stream open, so it is closed here whether or not drawing worked.
  SDL_RWclose(stream);
  if (drawn == nullptr) {
    SayOnce(source, "cannot be drawn");
    return nullptr;
  }
  // The converted surface is a new one that the caller must free; it is nullptr if the conversion
  // fails.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  return argb;
}

}  // namespace yorunagi::platform
