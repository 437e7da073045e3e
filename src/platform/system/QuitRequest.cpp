#include "platform/system/QuitRequest.hpp"

#include <atomic>
#include <csignal>

namespace yorunagi::platform {
namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

extern "C" void RequestFromSignal(int) { requested.store(true, std::memory_order_relaxed); }

}  // namespace

void QuitRequest::Request() { requested = true; }
bool QuitRequest::IsRequested() { return requested; }
void QuitRequest::Clear() { requested = false; }

void QuitRequest::RequestOnSignals() {
  // SDL leaves a signal alone once it has a handler, so this stays the one that answers.
  struct sigaction action {};
  action.sa_handler = RequestFromSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace yorunagi::platform
