#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace yorunagi {

// What an answer of the game backend may carry when a call fails. Code 0: no code (the
// server could not be reached, the call was refused before it was sent, or the answer was
// not understood).
struct BackendError {
  static constexpr int kNotAuthenticated = 1074;

  int code = 0;
  std::string message;
  bool IsNotAuthenticated() const { return code == kNotAuthenticated; }
};

// A news entry published in one plain text has no per-language texts; one published per
// language ("ja", "en") has them, and the plain texts join its languages.
struct TitleNewsEntry {
  std::string title;
  std::string body;
  std::int64_t timestamp = 0;  // Unix seconds
  std::map<std::string, std::string> titles{};
  std::map<std::string, std::string> bodies{};

  // The text in the game language, else in the other one, else the plain text as it stands.
  std::string TitleIn(bool japanese) const { return TextIn(titles, title, japanese); }
  std::string BodyIn(bool japanese) const { return TextIn(bodies, body, japanese); }

 private:
  static std::string TextIn(const std::map<std::string, std::string>& texts, const std::string& plain, bool japanese);
};

// The game backend as the game sees it. Every call completes later on the main thread (from
// the per-frame queue) with exactly one of its two callbacks; none runs inside the call.
// The backend keeps the login for the calls after it.
class Backend {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const BackendError&)>;
  using TitleData = std::map<std::string, std::string>;
  using GotTitleData = std::function<void(const TitleData&)>;
  using GotNews = std::function<void(const std::vector<TitleNewsEntry>&)>;

  virtual ~Backend() = default;

  // The error report of a name clash contains "User name already exists".
  virtual void RegisterUser(const std::string& userName, const std::string& password, Done onSuccess,
                            Failed onError) = 0;
  virtual void Login(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) = 0;
  // The map holds only the keys that exist.
  virtual void GetTitleData(const std::vector<std::string>& keys, GotTitleData onSuccess, Failed onError) = 0;
  // In the backend's order.
  virtual void GetTitleNews(GotNews onSuccess, Failed onError) = 0;
};

}  // namespace yorunagi
