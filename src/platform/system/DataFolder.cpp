/*
 * Resolves the folder for persistent data and creates it when missing. An accepted override wins
 * over the default folder, which is worked out on first use and then kept. Path and SetOverride
 * both try to create the folder, but only SetOverride reports a failure; Path returns the folder
 * either way.
 */
#include "platform/system/DataFolder.hpp"

#include <SDL.h>

#include <optional>
#include <system_error>

#include "platform/system/AppInfo.hpp"

namespace yorunagi::platform {
namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path) {
  // A lone "/" is kept, since stripping it would leave an empty path.
  std::string text = path.string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

bool EnsureFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  // This check decides, not create_directories, whose return value is also false when the folder
  // already exists.
  if (std::filesystem::is_directory(folder, code)) return true;
  if (error)
    *error = "cannot use '" + folder.string() +
             "' as the data folder: " + (code ? code.message() : std::string("not a folder"));
  return false;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  static const std::filesystem::path folder = [] {
    const std::string company = AppInfo::CompanyName();
    const std::string product = AppInfo::ProductName();
    if (char* pref = SDL_GetPrefPath(company.c_str(), product.c_str())) {
      // The text is copied into a path before SDL's buffer is freed.
      std::filesystem::path path = WithoutTrailingSeparator(pref);
      SDL_free(pref);
      return path;
    }
    // No per-user folder on this system: keep the data next to where the game runs.
    std::error_code code;
    return std::filesystem::current_path(code) / (product + "-data");
  }();
  return folder;
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Override().value_or(DefaultPath());
  EnsureFolder(folder, nullptr);
  return folder;
}

bool DataFolder::SetOverride(const std::filesystem::path& folder, std::string* error) {
  if (folder.empty()) {
    if (error) *error = "the data folder must not be empty";
    return false;
  }
  std::error_code code;
  // An absolute path keeps the folder fixed if the working directory changes later.
  std::filesystem::path absolute = std::filesystem::absolute(folder, code);
  if (code) absolute = folder;
  // Normalising "saves/." leaves "saves/", so the separator is stripped afterwards.
  absolute = WithoutTrailingSeparator(absolute.lexically_normal());
  if (!EnsureFolder(absolute, error)) return false;
  Override() = absolute;
  return true;
}

void DataFolder::ClearOverride() { Override().reset(); }

std::filesystem::path DataFolder::FilePath(const std::string& fileName) { return Path() / fileName; }

}  // namespace yorunagi::platform
