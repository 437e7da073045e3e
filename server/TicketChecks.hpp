#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "server/Store.hpp"

namespace yorunagi::server {

// Ticket checks for a server's event loop: the one store query of every title-data request.
// `done` is called exactly once, with the status or the store's failure. A database across the
// network answers later, on a thread of the loop, so no serving thread waits on it.
class TicketChecks {
 public:
  using Done = std::function<void(std::optional<TicketStatus> status, std::exception_ptr failure)>;
  virtual ~TicketChecks() = default;
  virtual void Check(const std::string& ticketHash, std::int64_t now, Done done) = 0;
};

// Asks the store before Check returns: for a store inside the process, which answers at once.
class ImmediateTicketChecks : public TicketChecks {
 public:
  explicit ImmediateTicketChecks(Store& store) : store(store) {}
  void Check(const std::string& ticketHash, std::int64_t now, Done done) override;

 private:
  Store& store;
};

}  // namespace yorunagi::server
