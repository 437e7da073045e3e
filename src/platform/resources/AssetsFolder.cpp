/*
 * Finds the folder to read game data from by listing possible places, then taking the first that
 * has a Scenes folder in it. Default joins the steps, and the order in which Candidates adds paths
 * is the order of preference. Nothing is cached, so a later call can give another answer.
 */
#include "platform/resources/AssetsFolder.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace yorunagi::platform {

std::filesystem::path AssetsFolder::ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder = std::filesystem::path(base).lexically_normal();
  SDL_free(base);
  return folder;
}

std::vector<std::filesystem::path> AssetsFolder::Candidates(const std::filesystem::path& programFolder,
                                                            bool withSourceTree) {
  std::vector<std::filesystem::path> candidates;
  if (!programFolder.empty()) {
    candidates.push_back((programFolder / YORUNAGI_INSTALLED_ASSETS).lexically_normal());
    candidates.push_back(programFolder / "assets");
  }
  if (withSourceTree) candidates.emplace_back(YORUNAGI_SOURCE_ASSETS);
  return candidates;
}

bool AssetsFolder::HoldsAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder / "Scenes", ec);
}

std::filesystem::path AssetsFolder::Default() {
  const char* noSource = std::getenv("YORUNAGI_NO_SOURCE_ASSETS");
  const bool withSourceTree =
      noSource == nullptr || std::string_view(noSource).empty() || noSource == std::string_view("0");
  const auto candidates = Candidates(ProgramFolder(), withSourceTree);
  for (const auto& candidate : candidates)
    if (HoldsAssets(candidate)) return candidate;
  // The list is empty only when the program folder is unknown and the source tree is left out; the
  // relative path then depends on the working folder.
  return candidates.empty() ? std::filesystem::path("assets") : candidates.front();
}

}  // namespace yorunagi::platform
