/*
 * Declares the service that stands between the HTTP layer and the store, with its settings and
 * result types. Each operation returns an Outcome, so expected failures travel as codes rather
 * than exceptions. The store is borrowed and must outlive the service, while the clock and the
 * password settings are fixed at construction.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/BackendErrors.hpp"
#include "server/Credentials.hpp"
#include "server/Store.hpp"

namespace yorunagi::server {

// The failure limits are the counts at which logins are refused, so 10 means that the tenth
// recorded failure within the window blocks the next attempt.
struct ServiceSettings {
  std::int64_t ticketLifetimeSeconds = 24 * 60 * 60;
  std::int64_t failureWindowSeconds = 15 * 60;
  int maxFailuresPerAccount = 10;
  // Higher than the limit per account, as several users can share one address.
  int maxFailuresPerAddress = 50;
  Credentials::Strength passwordStrength = Credentials::Strength::Interactive;
};

// T must be default-constructible, because a failed outcome still carries a value.
template <typename T>
struct Outcome {
  T value{};
  BackendFailure failure;
  bool Ok() const { return failure.code == BackendErrorCode::None; }
};

struct LoginTicket {
  std::string ticket;
  // Unix seconds; the ticket is already refused at this very second.
  std::int64_t expiresAt = 0;
};

// The backend's operations, free of HTTP: accounts, login tickets, title data and news.
// Holds no state of its own beyond settings, so any number of instances can share one store.
class BackendService {
 public:
  using Clock = std::function<std::int64_t()>;  // Unix seconds

  // Passing another clock lets a caller control expiry and the failure window without waiting.
  BackendService(Store& store, ServiceSettings settings, Clock clock = SystemClock);

  Outcome<bool> Register(const std::string& userName, const std::string& password);
  Outcome<LoginTicket> Login(const std::string& userName, const std::string& password,
                             const std::string& clientAddress);
  Outcome<std::map<std::string, std::string>> TitleData(const std::string& ticket,
                                                        const std::vector<std::string>& keys);
  Outcome<std::vector<NewsEntry>> News(const std::string& ticket);

  static std::int64_t SystemClock();
  // The HTTP layer tests this limit too, before it copies the keys.
  static constexpr std::size_t kMaxKeys = 64;
  static constexpr std::size_t kMaxKeyBytes = 128;

 private:
  bool IsAuthenticated(const std::string& ticket);
  bool IsRateLimited(const std::string& userSubject, const std::string& addressSubject, std::int64_t now);
  void RecordFailure(const std::string& userSubject, const std::string& addressSubject, std::int64_t now);
  void PruneNowAndThen(std::int64_t now);
  // Work is a callable without arguments that returns Outcome<T>.
  template <typename T, typename Work>
  Outcome<T> Guarded(Work work);

  Store& store;
  ServiceSettings settings;
  Clock clock;
  Credentials credentials;
  // Atomic because logins can run on several threads at once; it drives the pruning alone.
  std::atomic<unsigned> loginCount{0};
};

// Shared checks of what a client may send.
bool IsValidUserName(const std::string& userName);
bool IsValidPassword(const std::string& password);

}  // namespace yorunagi::server
