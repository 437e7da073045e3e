#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace yorunagi::platform {

// Resource paths ("ItemIcons/item007", "Scenes/TitleScene.json") resolve to files under the
// assets folder (see AssetsFolder; --assets DIR sets another). Paths that try to leave it
// (absolute, "..", backslashes) resolve to nothing.
class Resources {
 public:
  static const std::string& Root();
  static void SetRoot(std::string assetsFolder);
  static void UseDefaultRoot();

  // Full file path for `resourcePath` + `extension` (e.g. ".json"), or nullopt when unsafe.
  static std::optional<std::string> Resolve(const std::string& resourcePath, const std::string& extension = "");
  static bool Exists(const std::string& resourcePath, const std::string& extension = "");
  static bool IsSafePath(const std::string& resourcePath);

  // A whole file's bytes, or nullopt when it cannot be opened or read.
  static std::optional<std::string> ReadFile(const std::string& filePath);
  // Reads and parses a JSON resource. On failure returns nullopt and `error` names the file and problem.
  static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath, std::string& error);
  // Same for any file path.
  static std::optional<nlohmann::json> LoadJsonFile(const std::string& filePath, const std::string& displayName,
                                                    std::string& error);
};

}  // namespace yorunagi::platform
