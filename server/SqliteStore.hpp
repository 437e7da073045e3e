#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace yorunagi::server {

// The embedded store: one SQLite file in WAL mode. One connection behind a mutex; every
// statement is prepared once with bound parameters.
class SqliteStore : public Store {
 public:
  // Opens or creates the file and brings its schema up to date. Throws StoreError.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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
  class Statement;
  Statement Prepare(const std::string& sql);
  void Execute(const std::string& sql);
  void Migrate();

  std::mutex mutex;
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;
};

}  // namespace yorunagi::server
