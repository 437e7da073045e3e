#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/SqlStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace yorunagi::server {

// The embedded store: one SQLite file in WAL mode. One connection behind a mutex; every
// statement is prepared once with bound parameters.
class SqliteStore : public SqlStore {
 public:
  // Opens or creates the file and brings its schema up to date. Throws StoreError.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

 protected:
  void WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) override;

 private:
  class Statement;
  class Session;
  Statement Prepare(const SqlStatement& statement);
  void Execute(const std::string& sql);
  void SwitchToWal();
  void Close();

  std::mutex mutex;
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;  // by statement name
};

}  // namespace yorunagi::server
