#include "server/SqliteStore.hpp"

#include <sqlite3.h>

#include "server/Migrations.hpp"

namespace yorunagi::server {

// A cached prepared statement in use: binds by position, steps, and resets itself when done
// so the next user finds it clean.
class SqliteStore::Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db(db), stmt(stmt) {}
  ~Statement() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt, ++bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt, ++bound, value));
    return *this;
  }

  // True while a row is available.
  bool Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Check(rc);
    return false;
  }
  void Run() {
    while (Step()) {
    }
  }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
  int Changes() const { return sqlite3_changes(db); }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }

  sqlite3* db;
  sqlite3_stmt* stmt;
  int bound = 0;
};

SqliteStore::SqliteStore(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("cannot open " + file.string() + ": " + reason);
  }
  // Another process (the admin command) may hold the write lock for a moment.
  sqlite3_busy_timeout(db, 5000);
  try {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    Migrate();
  } catch (...) {
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    sqlite3_close(db);
    throw;
  }
}

SqliteStore::~SqliteStore() {
  for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
  sqlite3_close(db);
}

SqliteStore::Statement SqliteStore::Prepare(const std::string& sql) {
  auto found = statements.find(sql);
  if (found == statements.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    found = statements.emplace(sql, stmt).first;
  }
  return Statement(db, found->second);
}

void SqliteStore::Execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw StoreError("SQLite: " + reason);
  }
}

void SqliteStore::Migrate() {
  Execute("BEGIN IMMEDIATE");
  try {
    Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
      auto read = Prepare("SELECT version FROM schema_version");
      if (read.Step()) version = static_cast<int>(read.Int(0));
      else Prepare("INSERT INTO schema_version (version) VALUES (0)").Run();
    }
    if (version > LatestSchemaVersion()) {
      throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this server (" +
                       std::to_string(LatestSchemaVersion()) + ")");
    }
    for (const auto& migration : Migrations(SqlDialect::Sqlite)) {
      if (migration.version <= version) continue;
      for (const auto& sql : migration.statements) Execute(sql);
      Prepare("UPDATE schema_version SET version = ?").Bind(std::int64_t{migration.version}).Run();
    }
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

int SqliteStore::SchemaVersion() {
  std::lock_guard lock(mutex);
  auto read = Prepare("SELECT version FROM schema_version");
  return read.Step() ? static_cast<int>(read.Int(0)) : 0;
}

bool SqliteStore::CreateAccount(const std::string& userName, const std::string& passwordHash, std::int64_t now) {
  std::lock_guard lock(mutex);
  auto insert = Prepare(
      "INSERT INTO accounts (user_name, password_hash, created_at) VALUES (?, ?, ?) ON CONFLICT (user_name) DO "
      "NOTHING");
  insert.Bind(userName).Bind(passwordHash).Bind(now).Run();
  return insert.Changes() == 1;
}

std::optional<AccountRecord> SqliteStore::FindAccount(const std::string& userName) {
  std::lock_guard lock(mutex);
  auto select = Prepare("SELECT id, user_name, password_hash, created_at FROM accounts WHERE user_name = ?");
  select.Bind(userName);
  if (!select.Step()) return std::nullopt;
  return AccountRecord{select.Int(0), select.Text(1), select.Text(2), select.Int(3)};
}

std::vector<AccountRecord> SqliteStore::ListAccounts() {
  std::lock_guard lock(mutex);
  auto select = Prepare("SELECT id, user_name, password_hash, created_at FROM accounts ORDER BY id");
  std::vector<AccountRecord> accounts;
  while (select.Step()) accounts.push_back({select.Int(0), select.Text(1), select.Text(2), select.Int(3)});
  return accounts;
}

void SqliteStore::AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) {
  std::lock_guard lock(mutex);
  Prepare("INSERT INTO tickets (ticket_hash, account_id, expires_at) VALUES (?, ?, ?)")
      .Bind(ticketHash)
      .Bind(accountId)
      .Bind(expiresAt)
      .Run();
}

std::optional<std::int64_t> SqliteStore::TicketAccount(const std::string& ticketHash, std::int64_t now) {
  std::lock_guard lock(mutex);
  auto select = Prepare("SELECT account_id FROM tickets WHERE ticket_hash = ? AND expires_at > ?");
  select.Bind(ticketHash).Bind(now);
  if (!select.Step()) return std::nullopt;
  return select.Int(0);
}

int SqliteStore::RevokeTickets(std::int64_t accountId) {
  std::lock_guard lock(mutex);
  auto remove = Prepare("DELETE FROM tickets WHERE account_id = ?");
  remove.Bind(accountId).Run();
  return remove.Changes();
}

void SqliteStore::DeleteExpiredTickets(std::int64_t now) {
  std::lock_guard lock(mutex);
  Prepare("DELETE FROM tickets WHERE expires_at <= ?").Bind(now).Run();
}

void SqliteStore::RecordFailedLogin(const std::string& subject, std::int64_t at) {
  std::lock_guard lock(mutex);
  Prepare("INSERT INTO failed_logins (subject, at) VALUES (?, ?)").Bind(subject).Bind(at).Run();
}

int SqliteStore::CountFailedLogins(const std::string& subject, std::int64_t since) {
  std::lock_guard lock(mutex);
  auto count = Prepare("SELECT COUNT(*) FROM failed_logins WHERE subject = ? AND at >= ?");
  count.Bind(subject).Bind(since);
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

void SqliteStore::ClearFailedLogins(const std::string& subject) {
  std::lock_guard lock(mutex);
  Prepare("DELETE FROM failed_logins WHERE subject = ?").Bind(subject).Run();
}

void SqliteStore::DeleteFailedLoginsBefore(std::int64_t before) {
  std::lock_guard lock(mutex);
  Prepare("DELETE FROM failed_logins WHERE at < ?").Bind(before).Run();
}

void SqliteStore::PublishTitleData(const std::map<std::string, std::string>& data) {
  std::lock_guard lock(mutex);
  Execute("BEGIN IMMEDIATE");
  try {
    Prepare("DELETE FROM title_data").Run();
    for (const auto& [key, value] : data) {
      Prepare("INSERT INTO title_data (key, value) VALUES (?, ?)").Bind(key).Bind(value).Run();
    }
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::map<std::string, std::string> SqliteStore::TitleData(const std::vector<std::string>& keys) {
  std::lock_guard lock(mutex);
  std::map<std::string, std::string> found;
  for (const auto& key : keys) {
    auto select = Prepare("SELECT value FROM title_data WHERE key = ?");
    select.Bind(key);
    if (select.Step()) found[key] = select.Text(0);
  }
  return found;
}

bool SqliteStore::HasTitleData() {
  std::lock_guard lock(mutex);
  return Prepare("SELECT 1 FROM title_data LIMIT 1").Step();
}

void SqliteStore::PublishNews(const std::vector<NewsEntry>& news) {
  std::lock_guard lock(mutex);
  Execute("BEGIN IMMEDIATE");
  try {
    Prepare("DELETE FROM news").Run();
    std::int64_t position = 0;
    for (const auto& entry : news) {
      Prepare("INSERT INTO news (position, title, body, published_at) VALUES (?, ?, ?, ?)")
          .Bind(position++)
          .Bind(entry.title)
          .Bind(entry.body)
          .Bind(entry.publishedAt)
          .Run();
    }
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::vector<NewsEntry> SqliteStore::News() {
  std::lock_guard lock(mutex);
  auto select = Prepare("SELECT title, body, published_at FROM news ORDER BY position");
  std::vector<NewsEntry> news;
  while (select.Step()) news.push_back({select.Text(0), select.Text(1), select.Int(2)});
  return news;
}

bool SqliteStore::HasNews() {
  std::lock_guard lock(mutex);
  return Prepare("SELECT 1 FROM news LIMIT 1").Step();
}

}  // namespace yorunagi::server
