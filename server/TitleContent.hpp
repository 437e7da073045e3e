#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Store.hpp"

namespace yorunagi::server {

constexpr std::size_t kMaxTitleDataKeyBytes = 128;
// A key is 1 to 128 bytes without control characters, in requests and in published files.
bool IsValidTitleDataKey(const std::string& key);

// The publishable files: title data as one JSON object (a string value is stored as it
// stands, any other value as its compact JSON text) and news as a JSON array of
// {"title", "body"} objects, each a text or an object of language code to text. Readers return nullopt and say why in
// `error`.
std::optional<std::map<std::string, std::string>> ReadTitleDataFile(const std::filesystem::path& file,
                                                                    std::string& error);
std::optional<std::vector<NewsEntry>> ReadNewsFile(const std::filesystem::path& file, std::int64_t now,
                                                   std::string& error);

// Fills an empty store with the shipped defaults (folder holding TitleData.json and News.json).
// What is already published is never replaced. Returns false with `error` set when a file is broken.
bool SeedDefaults(Store& store, const std::filesystem::path& folder, std::int64_t now, std::string& error);

}  // namespace yorunagi::server
