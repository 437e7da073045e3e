#include "server/SqliteStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <unordered_map>

namespace yorunagi::server {

// A cached prepared statement in use: binds by position, steps, and resets itself when done
// so the next user finds it clean.
class SqliteStore::Statement : public SqlRow {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db(db), stmt(stmt) {}
  ~Statement() {
    sqlite3_reset(stmt);
    // A reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(stmt);
  }
  // A copy would reset the shared sqlite3_stmt when destroyed, while the other object might still
  // be stepping it.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const std::string& text) {
    // Parameter positions start at 1, hence the increment before use. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's string need not outlive the call.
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
  bool ReadOnly() const { return sqlite3_stmt_readonly(stmt) != 0; }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }

  sqlite3* db;
  sqlite3_stmt* stmt;
  int bound = 0;
};

// One connection with its prepared statements, used by one thread at a time.
class SqliteStore::Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    // Lent to one thread at a time: SQLite's own per-call locking would only cost.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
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
    } catch (...) {
      Close();
      throw;
    }
  }
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Statement Prepare(const SqlStatement& statement) {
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

  void Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message ? message : sqlite3_errmsg(db);
      sqlite3_free(message);
      throw StoreError("SQLite: " + reason);
    }
  }

  void Rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  void SwitchToWal() {
    // The switch answers "locked" at once, without the busy timeout, while another process
    // opens the same new file: retry it for as long as the timeout would have waited.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Execute("PRAGMA journal_mode=WAL");
  }

  void Close() {
    for (auto& [name, stmt] : statements) sqlite3_finalize(stmt);
    statements.clear();
    sqlite3_close(db);
    db = nullptr;
  }

  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;  // by statement name
};

// A leased connection. Outside a transaction a statement that writes takes the process's
// write turn for as long as it runs; inside one the turn is held from BEGIN to COMMIT.
class SqliteStore::Session : public SqlSession {
 public:
  Session(Connection& connection, std::mutex& writing, bool holdsWriteTurn)
      : connection(connection), writing(writing), holdsWriteTurn(holdsWriteTurn) {}

  int Run(const SqlStatement& statement, const std::vector<SqlValue>& values, const RowReader& row) override {
    auto prepared = connection.Prepare(statement);
    std::unique_lock turn(writing, std::defer_lock);
    if (!holdsWriteTurn && !prepared.ReadOnly()) turn.lock();
    for (const auto& value : values) std::visit([&](const auto& v) { prepared.Bind(v); }, value);
    while (prepared.Step()) {
      if (row) row(prepared);
    }
    return prepared.Changes();
  }
  void Execute(const std::string& sql) override {
    std::unique_lock turn(writing, std::defer_lock);
    if (!holdsWriteTurn) turn.lock();
    connection.Execute(sql);
  }
  // BEGIN IMMEDIATE already holds the file's write lock.
  void LockSchema() override {}
  void LockKey(const std::string&) override {}

 private:
  Connection& connection;
  std::mutex& writing;
  bool holdsWriteTurn;
};

namespace {

// An in-memory database lives in its connection: a second one would be another database.
int PoolSizeFor(const std::filesystem::path& file, int poolSize) {
  const std::string name = file.string();
  const bool inMemory = name.empty() || name == ":memory:" || name.find("mode=memory") != std::string::npos;
  return inMemory ? 1 : poolSize;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, int poolSize)
    : pool(PoolSizeFor(file, poolSize), [file] { return std::make_unique<Connection>(file); }) {
  Migrate(SqlDialect::Sqlite);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) {
  auto connection = pool.Borrow();
  if (transaction == Transaction::No) {
    Session session(*connection, writing, false);
    work(session);
    return;
  }
  std::lock_guard turn(writing);
  Session session(*connection, writing, true);
  connection->Execute("BEGIN IMMEDIATE");
  try {
    work(session);
    connection->Execute("COMMIT");
  } catch (...) {
    connection->Rollback();
    throw;
  }
}

}  // namespace yorunagi::server
