#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/ConnectionPool.hpp"
#include "server/SqlStore.hpp"

namespace yorunagi::server {

// The embedded store: one SQLite file in WAL mode, read by up to `poolSize` connections at
// once (one per serving thread, so readers never queue behind each other). Writers of this
// process take turns on a mutex rather than on the file lock, whose busy wait sleeps in
// whole milliseconds; other processes on the same file still meet the file lock.
class SqliteStore : public SqlStore {
 public:
  // Opens or creates the file and brings its schema up to date. Throws StoreError.
  SqliteStore(const std::filesystem::path& file, int poolSize);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

 protected:
  void WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) override;

 private:
  class Connection;
  class Statement;
  class Session;

  std::mutex writing;
  ConnectionPool<Connection> pool;
};

}  // namespace yorunagi::server
