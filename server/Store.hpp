#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace yorunagi::server {

class TicketChecks;

struct AccountRecord {
  std::int64_t id = 0;
  std::string userName;
  std::string passwordHash;
  std::int64_t createdAt = 0;  // Unix seconds
};

// A news text per language code ("ja", "en").
using NewsTexts = std::map<std::string, std::string>;

// An entry published in one plain text has no per-language texts. One published per language
// keeps its languages joined in `title` and `body` too, so older clients still show it.
struct NewsEntry {
  std::string title;
  std::string body;
  std::int64_t publishedAt = 0;  // Unix seconds
  NewsTexts titles{};
  NewsTexts bodies{};
};

// One throttle: at most `limit` attempts under `subject` inside the window.
struct AttemptLimit {
  std::string subject;
  int limit = 0;
};

struct TicketStatus {
  std::int64_t accountId = 0;
  std::int64_t titleDataVersion = 0;  // changes with every publication of title data
};

struct TitleDataSnapshot {
  std::int64_t version = 0;
  std::map<std::string, std::string> data;
};

// A store failure (connection lost, disk full, a schema newer than this build).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the backend keeps lives here, so any number of server processes on one shared
// store serve the same accounts and tickets. Times are Unix seconds; failures throw StoreError.
class Store {
 public:
  virtual ~Store() = default;

  virtual int SchemaVersion() = 0;

  // False when the user name or its look-alike key is taken.
  virtual bool CreateAccount(const std::string& userName, const std::string& nameKey, const std::string& passwordHash,
                             std::int64_t now) = 0;
  virtual std::optional<AccountRecord> FindAccount(const std::string& userName) = 0;
  virtual bool HasNameKey(const std::string& nameKey) = 0;
  // Accounts made before names had look-alike keys, and giving one its key: false when a
  // look-alike already holds it.
  virtual std::vector<AccountRecord> AccountsWithoutNameKey() = 0;
  virtual bool SetNameKey(std::int64_t accountId, const std::string& nameKey) = 0;
  virtual std::vector<AccountRecord> ListAccounts() = 0;

  virtual void AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) = 0;
  // The account of a ticket that has not expired at `now`, and the title data version: one query.
  virtual std::optional<TicketStatus> CheckTicket(const std::string& ticketHash, std::int64_t now) = 0;
  // The same check for a server's event loop, `lanes` of them under way at once; by default
  // CheckTicket, answered before it returns.
  virtual std::unique_ptr<TicketChecks> OpenTicketChecks(boost::asio::io_context& loop, int lanes);
  std::optional<std::int64_t> TicketAccount(const std::string& ticketHash, std::int64_t now) {
    const auto status = CheckTicket(ticketHash, now);
    return status ? std::optional<std::int64_t>(status->accountId) : std::nullopt;
  }
  // Returns how many tickets were removed.
  virtual int RevokeTickets(std::int64_t accountId) = 0;
  virtual void DeleteExpiredTickets(std::int64_t now) = 0;

  // Throttled attempts by subject (a login from an address to an account, an address, ...).
  // Reserving records one attempt, tagged `attempt`, under every subject at once; it records
  // nothing and returns false when any subject has reached its limit since `since`.
  // Concurrent reservations (several processes included) never overshoot a limit.
  virtual bool ReserveAttempt(const std::vector<AttemptLimit>& limits, std::int64_t since, std::int64_t at,
                              const std::string& attempt) = 0;
  // Forgets one reserved attempt (a login that turned out right).
  virtual void ReleaseAttempt(const std::string& subject, const std::string& attempt) = 0;
  virtual int CountFailedLogins(const std::string& subject, std::int64_t since) = 0;
  virtual void ClearFailedLogins(const std::string& subject) = 0;
  virtual void DeleteFailedLoginsBefore(std::int64_t before) = 0;

  // Publishing replaces the whole set; seeding publishes only into an empty one (false when it
  // was not). Both are serialised with each other and with migrations across processes.
  virtual void PublishTitleData(const std::map<std::string, std::string>& data) = 0;
  virtual bool SeedTitleData(const std::map<std::string, std::string>& data) = 0;
  virtual std::map<std::string, std::string> TitleData(const std::vector<std::string>& keys) = 0;
  virtual TitleDataSnapshot AllTitleData() = 0;
  virtual bool HasTitleData() = 0;
  virtual void PublishNews(const std::vector<NewsEntry>& news) = 0;
  virtual bool SeedNews(const std::vector<NewsEntry>& news) = 0;
  virtual std::vector<NewsEntry> News() = 0;
  virtual bool HasNews() = 0;
};

}  // namespace yorunagi::server
