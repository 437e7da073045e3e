#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/BackendErrors.hpp"
#include "server/Credentials.hpp"
#include "server/Store.hpp"
#include "server/TicketChecks.hpp"
#include "server/TitleDataCache.hpp"
#include "server/UserNames.hpp"

namespace yorunagi::server {

struct ServiceSettings {
  std::int64_t ticketLifetimeSeconds = 24 * 60 * 60;
  std::int64_t failureWindowSeconds = 15 * 60;
  // Wrong passwords for one account from one address: guesses from elsewhere never lock the
  // owner out of an address that has not failed.
  int maxFailuresPerAccountAddress = 10;
  int maxFailuresPerAddress = 50;  // over every account
  int maxRegistrationsPerAddress = 20;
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
// Keeps nothing of its own but settings and a cache of title data, so any number of instances
// can share one store. Callers give the client's address for the per-address throttles.
class BackendService {
 public:
  using Clock = std::function<std::int64_t()>;  // Unix seconds

  // Passing another clock lets a caller control expiry and the failure window without waiting.
  BackendService(Store& store, ServiceSettings settings, Clock clock = SystemClock);

  Outcome<bool> Register(const std::string& userName, const std::string& password,
                         const std::string& clientAddress = "");
  Outcome<LoginTicket> Login(const std::string& userName, const std::string& password,
                             const std::string& clientAddress);
  // The values of the keys that exist, as a JSON object of texts in key order, given to `done`
  // once the ticket is checked through `checks` (from OpenTicketChecks).
  void TitleDataJson(TicketChecks& checks, const std::string& ticket, std::vector<std::string> keys,
                     std::function<void(Outcome<std::string>)> done);
  // Ticket checks for a server's event loop.
  std::unique_ptr<TicketChecks> OpenTicketChecks(boost::asio::io_context& loop, int lanes);
  Outcome<std::vector<NewsEntry>> News(const std::string& ticket);
  // False when the store cannot be reached.
  bool IsReady();

  static std::int64_t SystemClock();
  static constexpr std::size_t kMaxKeys = 64;

 private:
  void KeyOlderAccounts();
  bool IsAuthenticated(const std::string& ticket);
  // Counts the attempt before it is made, so parallel guesses cannot overshoot a limit.
  bool Reserve(const std::vector<AttemptLimit>& limits, std::int64_t now, const std::string& attempt);
  void PruneNowAndThen(std::int64_t now);
  template <typename T, typename Work>
  Outcome<T> Guarded(Work work);

  Store& store;
  ServiceSettings settings;
  Clock clock;
  Credentials credentials;
  UserNames userNames;
  TitleDataCache titleData;
  // Atomic because logins can run on several threads at once; it drives the pruning alone.
  std::atomic<unsigned> loginCount{0};
};

bool IsValidPassword(const std::string& password);

}  // namespace yorunagi::server
