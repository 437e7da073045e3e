#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/Migrations.hpp"
#include "server/Store.hpp"

namespace yorunagi::server {

// One statement of the store. Parameters are written $1, $2, ...; `name` identifies it once prepared.
struct SqlStatement {
  const char* name;
  const char* text;
};

using SqlValue = std::variant<std::int64_t, std::string>;

// One result row, read by column position.
class SqlRow {
 public:
  virtual ~SqlRow() = default;
  virtual std::int64_t Int(int column) const = 0;
  virtual std::string Text(int column) const = 0;
};

// One connection, lent to a store call for its statements.
class SqlSession {
 public:
  using RowReader = std::function<void(const SqlRow&)>;
  virtual ~SqlSession() = default;

  // Runs a statement with its parameters bound, hands each result row to `row` and returns
  // how many rows it changed.
  virtual int Run(const SqlStatement& statement, const std::vector<SqlValue>& values, const RowReader& row = {}) = 0;
  // Runs schema SQL as it stands (a migration step: no parameters).
  virtual void Execute(const std::string& sql) = 0;
  // Keeps other servers from changing the schema (or publishing) until the transaction ends.
  virtual void LockSchema() = 0;
  // Keeps other transactions that lock `key` waiting until this one ends.
  virtual void LockKey(const std::string& key) = 0;
};

// The store written once in SQL for every database; a database only lends sessions.
class SqlStore : public Store {
 public:
  int SchemaVersion() final;
  bool CreateAccount(const std::string& userName, const std::string& nameKey, const std::string& passwordHash,
                     std::int64_t now) final;
  std::optional<AccountRecord> FindAccount(const std::string& userName) final;
  bool HasNameKey(const std::string& nameKey) final;
  std::vector<AccountRecord> AccountsWithoutNameKey() final;
  bool SetNameKey(std::int64_t accountId, const std::string& nameKey) final;
  std::vector<AccountRecord> ListAccounts() final;
  void AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) final;
  std::optional<TicketStatus> CheckTicket(const std::string& ticketHash, std::int64_t now) final;
  int RevokeTickets(std::int64_t accountId) final;
  void DeleteExpiredTickets(std::int64_t now) final;
  bool ReserveAttempt(const std::vector<AttemptLimit>& limits, std::int64_t since, std::int64_t at,
                      const std::string& attempt) final;
  void ReleaseAttempt(const std::string& subject, const std::string& attempt) final;
  int CountFailedLogins(const std::string& subject, std::int64_t since) final;
  void ClearFailedLogins(const std::string& subject) final;
  void DeleteFailedLoginsBefore(std::int64_t before) final;
  void PublishTitleData(const std::map<std::string, std::string>& data) final;
  bool SeedTitleData(const std::map<std::string, std::string>& data) final;
  std::map<std::string, std::string> TitleData(const std::vector<std::string>& keys) final;
  TitleDataSnapshot AllTitleData() final;
  bool HasTitleData() final;
  void PublishNews(const std::vector<NewsEntry>& news) final;
  bool SeedNews(const std::vector<NewsEntry>& news) final;
  std::vector<NewsEntry> News() final;
  bool HasNews() final;

  // Every statement the store runs, for a database that prepares them on each connection.
  static const std::vector<SqlStatement>& Statements();
  // CheckTicket's statement: parameters the ticket hash and now; columns the account and the
  // title data version.
  static const SqlStatement& CheckTicketStatement();

 protected:
  enum class Transaction { No, Yes };

  // Runs `work` on one session; with Transaction::Yes all of it commits or, when it throws, none.
  virtual void WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) = 0;
  // Creates the schema or brings it up to date; the database's constructor calls it.
  void Migrate(SqlDialect dialect);

 private:
  bool WriteTitleData(const std::map<std::string, std::string>& data, bool onlyIntoEmpty);
  bool WriteNews(const std::vector<NewsEntry>& news, bool onlyIntoEmpty);
};

}  // namespace yorunagi::server
