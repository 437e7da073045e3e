#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/TicketChecks.hpp"

namespace yorunagi::server {

// Ticket checks on PostgreSQL that never hold a serving thread: a few connections of their own
// in pipeline mode, driven by the server's event loop, each with any number of checks under way.
// While a connection cannot be opened (at most one try a second), its checks are asked of
// `fallback`, the store's own pool, as every other query is.
class PostgresTicketChecks : public TicketChecks {
 public:
  PostgresTicketChecks(boost::asio::io_context& loop, const std::string& connectionString, int lanes, Store& fallback);
  ~PostgresTicketChecks() override;
  PostgresTicketChecks(const PostgresTicketChecks&) = delete;
  PostgresTicketChecks& operator=(const PostgresTicketChecks&) = delete;

  void Check(const std::string& ticketHash, std::int64_t now, Done done) override;

 private:
  class Lane;
  std::vector<std::shared_ptr<Lane>> lanes;
  std::atomic<std::size_t> next{0};
};

}  // namespace yorunagi::server
