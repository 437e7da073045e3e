#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.hpp"

namespace yorunagi::server {

// The shared store for several server processes: PostgreSQL through a small pool of
// connections, each with the same prepared statements. Holds no state another process needs.
class PostgresStore : public Store {
 public:
  // `connection` is a libpq connection string or URI. Creates or migrates the schema; throws StoreError.
  PostgresStore(std::string connection, int poolSize);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  int SchemaVersion() override;
  bool CreateAccount(const std::string& userName, const std::string& passwordHash, std::int64_t now) override;
  std::optional<AccountRecord> FindAccount(const std::string& userName) override;
  std::vector<AccountRecord> ListAccounts() override;
  void AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) override;
  std::optional<std::int64_t> TicketAccount(const std::string& ticketHash, std::int64_t now) override;
  int RevokeTickets(std::int64_t accountId) override;
  void DeleteExpiredTickets(std::int64_t now) override;
  void RecordFailedLogin(const std::string& subject, std::int64_t at) override;
  int CountFailedLogins(const std::string& subject, std::int64_t since) override;
  void ClearFailedLogins(const std::string& subject) override;
  void DeleteFailedLoginsBefore(std::int64_t before) override;
  void PublishTitleData(const std::map<std::string, std::string>& data) override;
  std::map<std::string, std::string> TitleData(const std::vector<std::string>& keys) override;
  bool HasTitleData() override;
  void PublishNews(const std::vector<NewsEntry>& news) override;
  std::vector<NewsEntry> News() override;
  bool HasNews() override;

 private:
  class Lease;
  struct Pooled;
  std::unique_ptr<Pooled> Connect();
  void Migrate();
  template <typename Work>
  auto WithConnection(Work work);

  std::string connectionString;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<Pooled>> idle;
  int open = 0;
  int poolSize;
};

}  // namespace yorunagi::server
