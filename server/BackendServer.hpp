#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/BackendService.hpp"
#include "server/HttpLimits.hpp"

namespace yorunagi::server {

class HttpServer;

struct ServerOptions {
  std::string bindAddress = "127.0.0.1";
  int port = 0;     // 0 = any free port
  int threads = 4;  // serve every connection between them
  // Password hashes computed at once, on threads of their own: each takes 64 MiB.
  int hashThreads = 2;
  std::string certificateFile;  // both set = TLS
  std::string privateKeyFile;
  // Peers (reverse proxies) whose X-Forwarded-For names the client; from anyone else it is ignored.
  std::vector<std::string> trustedProxies;
  HttpLimits limits;
};

// The HTTP/JSON face of the backend service:
//   POST /v1/register   {"userName","password"}          -> {}
//   POST /v1/login      {"userName","password"}          -> {"ticket","expiresAt"}
//   POST /v1/title-data {"keys":[...]}  + Bearer ticket  -> {"data":{key: value}}
//   GET  /v1/news                       + Bearer ticket  -> {"news":[{"title","body","publishedAt"}]}
//                                          news published per language adds "titles" and "bodies"
//                                          ({lang: text}); "title" and "body" then join the languages
//   GET  /v1/health, /v1/health/live                     -> {"ok":true} while the process serves
//   GET  /v1/health/ready                                -> {"ok":true}, or 503 when the store is unreachable
// Errors answer {"error":{"code","name","message"}} with a matching HTTP status.
class BackendServer {
 public:
  // Throws std::runtime_error when the certificate, key or a trusted proxy address cannot be used.
  BackendServer(BackendService& service, const ServerOptions& options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds the port for this server alone; false with BindError() set when it cannot.
  bool Bind();
  const std::string& BindError() const;
  int Port() const;
  bool IsTls() const;

  // Serves until Stop(); call after Bind().
  void Run();
  // Bind() and serve on a thread of its own.
  bool Start();
  void Stop();

 private:
  class Routes;
  std::unique_ptr<HttpServer> http;
  // After `http`: queued hashing work holds connections, so it must go first.
  std::unique_ptr<Routes> routes;
  std::thread thread;
};

}  // namespace yorunagi::server
