#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "server/BackendService.hpp"

namespace httplib {
class Server;
}

namespace yorunagi::server {

struct ServerOptions {
  std::string bindAddress = "127.0.0.1";
  int port = 0;  // 0 = any free port
  int threads = 4;
  std::string certificateFile;  // both set = TLS
  std::string privateKeyFile;
  std::size_t maxBodyBytes = 16 * 1024;
};

// The HTTP/JSON face of the backend service:
//   POST /v1/register   {"userName","password"}          -> {}
//   POST /v1/login      {"userName","password"}          -> {"ticket","expiresAt"}
//   POST /v1/title-data {"keys":[...]}  + Bearer ticket  -> {"data":{key: value}}
//   GET  /v1/news                       + Bearer ticket  -> {"news":[{"title","body","publishedAt"}]}
//   GET  /v1/health                                      -> {"ok":true}
// Errors answer {"error":{"code","name","message"}} with a matching HTTP status.
class BackendServer {
 public:
  // Throws std::runtime_error when the certificate or key cannot be used.
  BackendServer(BackendService& service, ServerOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds the socket; returns false when the address or port cannot be used.
  bool Bind();
  int Port() const { return port; }
  bool IsTls() const;

  // Serves until Stop(); call after Bind().
  void Run();
  // Bind() and serve on a thread of its own.
  bool Start();
  void Stop();

 private:
  void AddRoutes();

  BackendService& service;
  ServerOptions options;
  std::unique_ptr<httplib::Server> http;
  std::thread thread;
  int port = -1;
  std::atomic<bool> finished{false};
};

}  // namespace yorunagi::server
