#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace yorunagi::server {

// At most `capacity` connections of a database, opened when first needed and lent to one
// thread at a time; a borrower waits while all are lent. A connection that comes back broken
// (discarded by its borrower, or not `reusable`) is closed and opened anew when next needed.
template <typename Connection>
class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<Connection>()>;
  using Check = std::function<bool(Connection&)>;

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool(pool), connection(std::move(connection)) {}
    ~Lease() { pool.Return(std::move(connection)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *connection; }
    Connection* operator->() const { return connection.get(); }
    // The connection goes back closed: the next borrower gets a new one.
    void Discard() { connection.reset(); }

   private:
    ConnectionPool& pool;
    std::unique_ptr<Connection> connection;
  };

  ConnectionPool(int capacity, Opener open, Check reusable = {})
      : capacity(std::max(1, capacity)), open(std::move(open)), reusable(std::move(reusable)) {}

  // Throws what opening a connection throws; the place it would have taken stays free.
  Lease Borrow() {
    std::unique_ptr<Connection> connection;
    {
      std::unique_lock lock(mutex);
      returned.wait(lock, [&] { return lent < capacity; });
      ++lent;
      if (!idle.empty()) {
        connection = std::move(idle.back());
        idle.pop_back();
      }
    }
    if (!connection) {
      try {
        connection = open();
      } catch (...) {
        Return(nullptr);
        throw;
      }
    }
    return Lease(*this, std::move(connection));
  }

 private:
  void Return(std::unique_ptr<Connection> connection) {
    {
      std::lock_guard lock(mutex);
      --lent;
      if (connection && (!reusable || reusable(*connection))) idle.push_back(std::move(connection));
    }
    returned.notify_one();
  }

  const int capacity;
  const Opener open;
  const Check reusable;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<Connection>> idle;
  int lent = 0;
};

}  // namespace yorunagi::server
