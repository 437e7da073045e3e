#pragma once

#include <chrono>
#include <cstddef>

namespace yorunagi::server {

// What one connection may cost the server. A connection that exceeds a size limit gets its
// refusal and is closed; one that misses a deadline is closed without an answer.
struct HttpLimits {
  std::size_t maxBodyBytes = 16 * 1024;  // as received: Content-Length and chunked alike
  std::size_t maxHeaderBytes = 8 * 1024;
  std::size_t maxHeaderFields = 64;
  std::size_t maxConnections = 10'000;
  // From the first byte of a request to its last (header and body), and for the TLS handshake.
  std::chrono::milliseconds requestTimeout{10'000};
  // A kept-alive connection waiting for its next request; a new one gets requestTimeout.
  std::chrono::milliseconds idleTimeout{75'000};
  std::chrono::milliseconds writeTimeout{10'000};
};

}  // namespace yorunagi::server
