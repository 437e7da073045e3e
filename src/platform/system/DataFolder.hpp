#pragma once

#include <filesystem>
#include <string>

namespace yorunagi::platform {

// The persistent per-user data folder (saves, screenshots, the embedded backend's store).
// By default SDL's per-user folder for the company and product names; `--data-dir` overrides it.
class DataFolder {
 public:
  // The folder, created when missing. Never ends with a separator.
  static std::filesystem::path Path();

  // Points the folder elsewhere, creating it when missing. Returns false and leaves the
  // current folder unchanged when `folder` cannot be used; `error` then says why.
  static bool SetOverride(const std::filesystem::path& folder, std::string* error = nullptr);
  static void ClearOverride();

  // Path() / fileName.
  static std::filesystem::path FilePath(const std::string& fileName);

 private:
  static std::filesystem::path DefaultPath();
};

}  // namespace yorunagi::platform
