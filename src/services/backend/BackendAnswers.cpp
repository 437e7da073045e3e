/*
 * Turns each HTTP answer into either a typed value or a BackendError. The readers share one path:
 * a status other than 200 goes to Failure, a body that is not a JSON object or lacks the expected
 * field becomes the "not understood" error, and the rest is copied out into plain types. Types are
 * checked before each get, because the JSON library throws on a wrong one. The choice of a news
 * text by language is here too.
 */
#include "services/backend/BackendAnswers.hpp"

#include <nlohmann/json.hpp>

namespace yorunagi {

namespace {

using nlohmann::json;

BackendError NotUnderstood() { return {0, BackendAnswers::kNotUnderstood}; }

// The body of a 200 answer as a JSON object, or nullopt.
std::optional<json> SuccessObject(const platform::HttpResponse& response) {
  if (response.status != 200) return std::nullopt;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // rejects.
  json body = json::parse(response.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

}  // namespace

BackendError BackendAnswers::Failure(const platform::HttpResponse& response) {
  if (!response.Answered()) return {0, kUnreachable};
  const json body = json::parse(response.body, nullptr, false);
  // `contains` has to come before the lookup: on a const json, operator[] must not be given a
  // missing key.
  if (body.is_object() && body.contains("error") && body["error"].is_object()) {
    const json& error = body["error"];
    BackendError result;
    // Code and message are read independently. A 403 with {"error":{"code":1074}} keeps code 1074
    // and gets the stock sentence with 403 in it; a 500 with an HTML body skips this block and
    // ends as code 0, "The game server answered 500."
    if (error.contains("code") && error["code"].is_number_integer()) result.code = error["code"].get<int>();
    if (error.contains("message") && error["message"].is_string()) result.message = error["message"].get<std::string>();
    if (result.message.empty())
      result.message = "The game server refused the request (" + std::to_string(response.status) + ").";
    return result;
  }
  return {0, "The game server answered " + std::to_string(response.status) + "."};
}

BackendAnswers::Read<bool> BackendAnswers::Registered(const platform::HttpResponse& response) {
  if (response.status != 200) return Failure(response);
  // Any JSON object will do; its fields are not looked at.
  if (!SuccessObject(response)) return NotUnderstood();
  return true;
}

BackendAnswers::Read<std::string> BackendAnswers::LoginTicket(const platform::HttpResponse& response) {
  if (response.status != 200) return Failure(response);
  const auto body = SuccessObject(response);
  if (!body || !body->contains("ticket") || !(*body)["ticket"].is_string()) return NotUnderstood();
  std::string ticket = (*body)["ticket"].get<std::string>();
  // It goes back in a header: nothing that could break the header line.
  if (ticket.empty() || ticket.size() > 512) return NotUnderstood();
  for (unsigned char c : ticket) {
    // Leaves the printable ASCII characters 0x21 to 0x7e, so spaces, line breaks and control
    // characters are refused.
    if (c <= 0x20 || c >= 0x7f) return NotUnderstood();
  }
  return ticket;
}

BackendAnswers::Read<Backend::TitleData> BackendAnswers::TitleData(const platform::HttpResponse& response) {
  if (response.status != 200) return Failure(response);
  const auto body = SuccessObject(response);
  if (!body || !body->contains("data") || !(*body)["data"].is_object()) return NotUnderstood();
  Backend::TitleData data;
  for (const auto& [key, value] : (*body)["data"].items()) {
    // One value that is not a string fails the whole answer, so the caller never gets half a map.
    if (!value.is_string()) return NotUnderstood();
    data[key] = value.get<std::string>();
  }
  return data;
}

namespace {

// Per-language texts are optional: a malformed set is dropped and the plain text shows.
std::map<std::string, std::string> NewsTexts(const nlohmann::json& entry, const char* field) {
  std::map<std::string, std::string> texts;
  if (!entry.contains(field) || !entry[field].is_object()) return texts;
  for (const auto& [language, text] : entry[field].items()) {
    if (text.is_string()) texts[language] = text.get<std::string>();
  }
  return texts;
}

}  // namespace

std::string TitleNewsEntry::TextIn(const std::map<std::string, std::string>& texts, const std::string& plain,
                                   bool japanese) {
  // An empty text counts as missing: with {"ja":"", "en":"Hello"} a Japanese game shows "Hello",
  // and with neither filled the plain text.
  for (const char* language : {japanese ? "ja" : "en", japanese ? "en" : "ja"}) {
    if (const auto found = texts.find(language); found != texts.end() && !found->second.empty()) return found->second;
  }
  return plain;
}

BackendAnswers::Read<std::vector<TitleNewsEntry>> BackendAnswers::News(const platform::HttpResponse& response) {
  if (response.status != 200) return Failure(response);
  const auto body = SuccessObject(response);
  if (!body || !body->contains("news") || !(*body)["news"].is_array()) return NotUnderstood();
  std::vector<TitleNewsEntry> news;
  for (const auto& entry : (*body)["news"]) {
    // Title and body are required, and one entry without them fails the whole list. An empty list
    // is a valid answer.
    if (!entry.is_object() || !entry.contains("title") || !entry["title"].is_string() || !entry.contains("body") ||
        !entry["body"].is_string()) {
      return NotUnderstood();
    }
    TitleNewsEntry item{entry["title"].get<std::string>(), entry["body"].get<std::string>(), 0,
                        NewsTexts(entry, "titles"), NewsTexts(entry, "bodies")};
    // Without a whole-number time the entry stays in the list with timestamp 0.
    if (entry.contains("publishedAt") && entry["publishedAt"].is_number_integer()) {
      item.timestamp = entry["publishedAt"].get<std::int64_t>();
    }
    news.push_back(std::move(item));
  }
  return news;
}

}  // namespace yorunagi
