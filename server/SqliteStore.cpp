#include "server/SqliteStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace yorunagi::server {

// A cached prepared statement in use: binds by position, steps, and resets itself when done
// so the next user finds it clean.
class SqliteStore::Statement : public SqlRow {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db(db), stmt(stmt) {}
  ~Statement() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt, ++bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void Bind(std::int64_t value) { Check(sqlite3_bind_int64(stmt, ++bound, value)); }

  // True while a row is available.
  bool Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Check(rc);
    return false;
  }

  std::string Text(int column) const override {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  std::int64_t Int(int column) const override { return sqlite3_column_int64(stmt, column); }
  int Changes() const { return sqlite3_changes(db); }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }

  sqlite3* db;
  sqlite3_stmt* stmt;
  int bound = 0;
};

// The one connection, lent while the store's mutex is held.
class SqliteStore::Session : public SqlSession {
 public:
  explicit Session(SqliteStore& store) : store(store) {}

  int Run(const SqlStatement& statement, const std::vector<SqlValue>& values, const RowReader& row) override {
    auto prepared = store.Prepare(statement);
    for (const auto& value : values) std::visit([&](const auto& v) { prepared.Bind(v); }, value);
    while (prepared.Step()) {
      if (row) row(prepared);
    }
    return prepared.Changes();
  }
  void Execute(const std::string& sql) override { store.Execute(sql); }
  // BEGIN IMMEDIATE already holds the file's write lock.
  void LockSchema() override {}
  void LockKey(const std::string&) override {}

 private:
  SqliteStore& store;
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
    SwitchToWal();
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    Migrate(SqlDialect::Sqlite);
  } catch (...) {
    Close();
    throw;
  }
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::SwitchToWal() {
  // The switch answers "locked" at once, without the busy timeout, while another process opens
  // the same new file: retry it for as long as the timeout would have waited.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Execute("PRAGMA journal_mode=WAL");
}

void SqliteStore::Close() {
  for (auto& [name, stmt] : statements) sqlite3_finalize(stmt);
  statements.clear();
  sqlite3_close(db);
  db = nullptr;
}

void SqliteStore::WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex);
  Session session(*this);
  if (transaction == Transaction::No) {
    work(session);
    return;
  }
  Execute("BEGIN IMMEDIATE");
  try {
    work(session);
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

SqliteStore::Statement SqliteStore::Prepare(const SqlStatement& statement) {
  auto found = statements.find(statement.name);
  if (found == statements.end()) {
    // SQLite numbers its parameters ?1, ?2, ...
    std::string sql = statement.text;
    for (char& c : sql) {
      if (c == '$') c = '?';
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    found = statements.emplace(statement.name, stmt).first;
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

}  // namespace yorunagi::server
