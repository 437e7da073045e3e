/*
 * Turns resource paths into file paths under one root folder held for the whole process, and reads
 * files as bytes or parsed JSON. LoadJson runs the whole chain: Resolve refuses what IsSafePath
 * rejects, then LoadJsonFile gets the text from ReadFile and parses it. ReadFile and LoadJsonFile
 * take file paths as given, without adding the root.
 */
#include "platform/resources/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources/AssetsFolder.hpp"

namespace yorunagi::platform {
namespace {

// Built on first use, so even a SetRoot call that comes first runs the default search once before
// replacing its result.
std::string& RootStorage() {
  static std::string root = AssetsFolder::Default().string();
  return root;
}

}  // namespace

const std::string& Resources::Root() { return RootStorage(); }
void Resources::SetRoot(std::string assetsFolder) { RootStorage() = std::move(assetsFolder); }
void Resources::UseDefaultRoot() { RootStorage() = AssetsFolder::Default().string(); }

bool Resources::IsSafePath(const std::string& resourcePath) {
  if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find('\\') != std::string::npos ||
      resourcePath.find('\0') != std::string::npos || resourcePath.find(':') != std::string::npos)
    return false;
  std::stringstream parts(resourcePath);
  std::string part;
  // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
  while (std::getline(parts, part, '/'))
    if (part == ".." || part == ".") return false;
  return true;
}

std::optional<std::string> Resources::Resolve(const std::string& resourcePath, const std::string& extension) {
  if (!IsSafePath(resourcePath)) return std::nullopt;
  return Root() + "/" + resourcePath + extension;
}

bool Resources::Exists(const std::string& resourcePath, const std::string& extension) {
  const auto file = Resolve(resourcePath, extension);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::optional<std::string> Resources::ReadFile(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives an empty text, since only a read error on the input counts as failure.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::optional<nlohmann::json> Resources::LoadJsonFile(const std::string& filePath, const std::string& displayName,
                                                      std::string& error) {
  const auto text = ReadFile(filePath);
  if (!text) {
    error = displayName + ": cannot be read";
    return std::nullopt;
  }
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    error = displayName + ": not valid JSON";
    return std::nullopt;
  }
  return parsed;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath, std::string& error) {
  const auto file = Resolve(resourcePath);
  if (!file) {
    error = resourcePath + ": not a valid resource path";
    return std::nullopt;
  }
  return LoadJsonFile(*file, resourcePath, error);
}

}  // namespace yorunagi::platform
