/*
 * Answers ticket checks on the calling thread, handing a failure of the store to the callback
 * instead of throwing it.
 */
#include "server/TicketChecks.hpp"

namespace yorunagi::server {

void ImmediateTicketChecks::Check(const std::string& ticketHash, std::int64_t now, Done done) {
  std::optional<TicketStatus> status;
  std::exception_ptr failure;
  try {
    status = store.CheckTicket(ticketHash, now);
  } catch (...) {
    failure = std::current_exception();
  }
  // Stays outside the try, so an exception from `done` itself cannot lead to a second call.
  done(status, failure);
}

std::unique_ptr<TicketChecks> Store::OpenTicketChecks(boost::asio::io_context&, int) {
  return std::make_unique<ImmediateTicketChecks>(*this);
}

}  // namespace yorunagi::server
