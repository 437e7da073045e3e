#pragma once

#include <memory>
#include <string>

#include "server/ConnectionPool.hpp"
#include "server/SqlStore.hpp"

namespace yorunagi::server {

// The shared store for several server processes: PostgreSQL through a small pool of
// connections, each with the same prepared statements. Holds no state another process needs.
class PostgresStore : public SqlStore {
 public:
  // `connection` is a libpq connection string or URI. Creates or migrates the schema; throws StoreError.
  PostgresStore(std::string connection, int poolSize);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  // Checks on connections of their own, driven by the loop (PostgresTicketChecks).
  std::unique_ptr<TicketChecks> OpenTicketChecks(boost::asio::io_context& loop, int lanes) override;

 protected:
  void WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) override;

 private:
  class Session;
  struct Pooled;
  static std::unique_ptr<Pooled> Connect(const std::string& connectionString);

  std::string connectionString;
  ConnectionPool<Pooled> pool;
};

}  // namespace yorunagi::server
