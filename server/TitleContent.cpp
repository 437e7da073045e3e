/*
 * Reads title data and news from JSON files and fills an empty store from a folder holding both.
 * Each reader parses the whole file, then checks its shape and stops at the first fault, setting
 * `error` and returning nothing, so a caller never gets part of a file. Failures of the store are
 * not put into `error`; they pass through as exceptions.
 */
#include "server/TitleContent.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/JsonLimits.hpp"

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
  auto json = ParseJsonWithin(text.str(), kMaxFileDepth);
  if (json.is_discarded()) {
    error = file.string() + ": not valid JSON or nested deeper than " + std::to_string(kMaxFileDepth) + " levels";
    return std::nullopt;
  }
  return json;
}

// A news text is one plain text, or an object of language code to text ({"ja": …, "en": …}).
// The plain form of the second joins the languages as the news was shown before it had them.
bool ReadNewsText(const nlohmann::json& value, const char* joiner, std::string& plain, NewsTexts& texts) {
  if (value.is_string()) {
    plain = value.get<std::string>();
    return true;
  }
  if (!value.is_object() || value.empty()) return false;
  for (const auto& [language, text] : value.items()) {
    // A refusal here can leave `texts` partly filled; the caller then drops the whole entry.
    if (language.empty() || !text.is_string()) return false;
    texts[language] = text.get<std::string>();
  }
  // Japanese comes first, then English, then the rest in the map's key order. Empty texts are
  // skipped so that no stray joiner appears: with " / ", {"fr": "C", "en": "B", "ja": "A"} gives
  // "A / B / C".
  for (const char* language : {"ja", "en"}) {
    if (const auto found = texts.find(language); found != texts.end() && !found->second.empty()) {
      plain += (plain.empty() ? "" : joiner) + found->second;
    }
  }
  for (const auto& [language, text] : texts) {
    if (language != "ja" && language != "en" && !text.empty()) plain += (plain.empty() ? "" : joiner) + text;
  }
  return true;
}

}  // namespace

bool IsValidTitleDataKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxTitleDataKeyBytes) return false;
  // Read as unsigned: where char is signed, the bytes of non-ASCII UTF-8 text would be negative
  // and fail the test below as control characters.
  for (const unsigned char c : key) {
    if (c < 0x20 || c == 0x7f) return false;  // PostgreSQL would cut the key at a NUL
  }
  return true;
}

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
    if (!IsValidTitleDataKey(key)) {
      error = file.string() + ": a key is empty, longer than " + std::to_string(kMaxTitleDataKeyBytes) +
              " bytes or holds control characters";
      return std::nullopt;
    }
    // A string is stored without its quotes, any other value as compact JSON text, so "5" and 5
    // are both stored as 5.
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
    NewsEntry read;
    // The order matters: `entry` is const, and looking up a missing key with [] on a const object
    // is undefined, so `contains` has to come first.
    if (!entry.is_object() || !entry.contains("title") || !entry.contains("body") ||
        !ReadNewsText(entry["title"], " / ", read.title, read.titles) ||
        !ReadNewsText(entry["body"], "\n", read.body, read.bodies)) {
      error = where + " needs a \"title\" and a \"body\", each a text or an object of language to text";
      return std::nullopt;
    }
    // Entries without a time of their own all get the caller's `now`. A fraction such as 1.5 or a
    // quoted number is refused, not converted.
    std::int64_t publishedAt = now;
    if (entry.contains("publishedAt")) {
      if (!entry["publishedAt"].is_number_integer()) {
        error = where + ": \"publishedAt\" must be Unix seconds";
        return std::nullopt;
      }
      publishedAt = entry["publishedAt"].get<std::int64_t>();
    }
    read.publishedAt = publishedAt;
    news.push_back(std::move(read));
  }
  return news;
}

// Title data is stored before the news file is read, so a bad News.json returns false with the
// title data already in place.
bool SeedDefaults(Store& store, const std::filesystem::path& folder, std::int64_t now, std::string& error) {
  // The files are read only for an empty store; the seed itself checks again under the lock
  // that servers starting at once take in turn.
  if (!store.HasTitleData()) {
    const auto data = ReadTitleDataFile(folder / "TitleData.json", error);
    if (!data) return false;
    // The result is ignored: false means another server filled the store after the check above,
    // and its data stands.
    store.SeedTitleData(*data);
  }
  if (!store.HasNews()) {
    const auto news = ReadNewsFile(folder / "News.json", now, error);
    if (!news) return false;
    store.SeedNews(*news);
  }
  return true;
}

}  // namespace yorunagi::server
