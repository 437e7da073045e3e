#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/HttpClient.hpp"
#include "services/backend/Backend.hpp"

namespace yorunagi {

// Reading the backend's HTTP answers. Anything unexpected (not JSON, wrong shapes, missing
// fields, an unknown status) becomes a BackendError: an answer never crashes the game.
class BackendAnswers {
 public:
  template <typename T>
  using Read = std::variant<T, BackendError>;

  static Read<bool> Registered(const platform::HttpResponse& response);
  static Read<std::string> LoginTicket(const platform::HttpResponse& response);
  static Read<Backend::TitleData> TitleData(const platform::HttpResponse& response);
  static Read<std::vector<TitleNewsEntry>> News(const platform::HttpResponse& response);

  // The error of a failed answer (or of no answer at all).
  static BackendError Failure(const platform::HttpResponse& response);

  static constexpr const char* kUnreachable = "Cannot reach the game server. Check the connection and try again.";
  static constexpr const char* kNotUnderstood = "The game server sent an answer the game does not understand.";
};

}  // namespace yorunagi
