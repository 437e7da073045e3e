/*
 * Reads title data and news from JSON files and seeds a store with them. Both readers go through
 * ReadJson and then check the shape of the document, stopping at the first problem with a message
 * that names the file. SeedDefaults publishes a set only after its whole file has been read, so a
 * broken file publishes nothing of its own.
 */
#include "server/TitleContent.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace yorunagi::server {

namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
  // next.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadTitleDataFile(const std::filesystem::path& file,
                                                                    std::string& error) {
  const auto json = ReadJson(file, error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    error = file.string() + ": must be a JSON object of key to value";
    return std::nullopt;
  }
  std::map<std::string, std::string> data;
  for (const auto& [key, value] : json->items()) {
    if (key.empty()) {
      error = file.string() + ": a key is empty";
      return std::nullopt;
    }
    // The string "5" and the number 5 both become the text 5; an array such as [1, 2] becomes
    // [1,2].
    data[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return data;
}

std::optional<std::vector<NewsEntry>> ReadNewsFile(const std::filesystem::path& file, std::int64_t now,
                                                   std::string& error) {
  const auto json = ReadJson(file, error);
  if (!json) return std::nullopt;
  if (!json->is_array()) {
    error = file.string() + ": must be a JSON array of news entries";
    return std::nullopt;
  }
  std::vector<NewsEntry> news;
  for (std::size_t i = 0; i < json->size(); ++i) {
    const auto& entry = (*json)[i];
    const std::string where = file.string() + ": entry " + std::to_string(i);
    // The order matters: indexing a const JSON object with a missing key is undefined, so contains
    // is asked before each lookup.
    if (!entry.is_object() || !entry.contains("title") || !entry["title"].is_string() || !entry.contains("body") ||
        !entry["body"].is_string()) {
      error = where + " needs a \"title\" and a \"body\" text";
      return std::nullopt;
    }
    // An entry without a date counts as published at the caller's `now`.
    std::int64_t publishedAt = now;
    if (entry.contains("publishedAt")) {
      // Fractions such as 1.5 and quoted numbers are refused instead of being converted.
      if (!entry["publishedAt"].is_number_integer()) {
        error = where + ": \"publishedAt\" must be Unix seconds";
        return std::nullopt;
      }
      publishedAt = entry["publishedAt"].get<std::int64_t>();
    }
    news.push_back({entry["title"].get<std::string>(), entry["body"].get<std::string>(), publishedAt});
  }
  return news;
}

// The two sets are seeded independently. If the news file is broken, title data published just
// before stays, and a later call finds it present and goes on to the news.
bool SeedDefaults(Store& store, const std::filesystem::path& folder, std::int64_t now, std::string& error) {
  if (!store.HasTitleData()) {
    const auto data = ReadTitleDataFile(folder / "TitleData.json", error);
    if (!data) return false;
    store.PublishTitleData(*data);
  }
  if (!store.HasNews()) {
    const auto news = ReadNewsFile(folder / "News.json", now, error);
    if (!news) return false;
    store.PublishNews(*news);
  }
  return true;
}

}  // namespace yorunagi::server
