#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "server/BackendServer.hpp"

namespace yorunagi::server::testing {

// A backend on 127.0.0.1 with an ephemeral port over a given store, and a fake clock.
struct RunningBackend {
  RunningBackend(Store& store, std::atomic<std::int64_t>& now, ServerOptions options = {},
                 ServiceSettings settings = Settings())
      : service(store, settings, [&now] { return now.load(); }), server(service, WithLoopback(options)) {
    started = server.Start();
  }
  static ServiceSettings Settings() {
    ServiceSettings settings;
    settings.passwordStrength = Credentials::Strength::Minimum;
    settings.ticketLifetimeSeconds = 3600;
    settings.maxFailuresPerAccountAddress = 3;
    settings.maxFailuresPerAddress = 5;
    return settings;
  }
  static ServerOptions WithLoopback(ServerOptions options) {
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    options.limits.maxBodyBytes = 4096;
    return options;
  }
  BackendService service;
  BackendServer server;
  bool started = false;
};

struct RawResponse {
  int status = 0;
  std::string body;
};

// A plain socket to the server, from any loopback address, that sends exactly what a test
// says: half requests, pipelined ones, lies about lengths.
class RawConnection {
 public:
  RawConnection(int port, const std::string& fromAddress = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return socket >= 0; }
  // False once the server has closed its side.
  bool Send(const std::string& bytes);
  // The responses that arrive until `count` are complete, the server closes or `timeout` passes.
  std::vector<RawResponse> Read(std::size_t count, std::chrono::milliseconds timeout);
  // True when the server closes the connection within `timeout`.
  bool ClosedWithin(std::chrono::milliseconds timeout);

 private:
  bool Receive(std::chrono::steady_clock::time_point deadline);

  int socket = -1;
  std::string received;
  bool closed = false;
};

// A request as a client would write it, with the length filled in.
std::string HttpPost(const std::string& path, const std::string& body, const std::string& extraHeaders = "");
std::string HttpGet(const std::string& path, const std::string& extraHeaders = "");

}  // namespace yorunagi::server::testing
