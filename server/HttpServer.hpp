#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/HttpLimits.hpp"

namespace yorunagi::server {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// What the server does with a request it has read in full and within its limits.
class HttpHandler {
 public:
  using Reply = std::function<void(HttpResponse)>;
  virtual ~HttpHandler() = default;
  // Calls `reply` exactly once, from any thread; requests of one connection come one at a time.
  virtual void Handle(HttpRequest request, const std::string& peerAddress, Reply reply) = 0;
  // The answer to a request the server refuses on its own (400, 413, 431).
  virtual HttpResponse Refusal(boost::beast::http::status status) = 0;
};

struct HttpServerOptions {
  std::string bindAddress = "127.0.0.1";
  int port = 0;  // 0 = any free port
  int threads = 4;
  std::string certificateFile;  // both set = TLS
  std::string privateKeyFile;
  HttpLimits limits;
};

// An event-driven HTTP/1.1 server: a few threads serve every connection, so a slow or silent
// peer costs a socket and a timer, never a thread. Requests of a connection (pipelined or
// kept alive) are answered in order.
class HttpServer {
 public:
  // Throws std::runtime_error when the certificate or key cannot be used.
  HttpServer(HttpHandler& handler, HttpServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the port for this server alone; false with BindError() set when it cannot.
  bool Bind();
  const std::string& BindError() const { return bindError; }
  int Port() const { return port; }
  bool IsTls() const { return tls.has_value(); }
  std::size_t OpenConnections() const { return openConnections.load(); }
  // The loop every connection runs on, for work that answers them later.
  boost::asio::io_context& EventLoop() { return io; }

  // Serves on `threads` threads, this one among them, until Stop() (which may come first).
  void Run();
  void Stop();

 private:
  template <class Stream>
  class Connection;
  class ConnectionSlot;
  void Accept();
  void Serve(boost::asio::ip::tcp::socket socket);

  // Connections still queued in `io` when it dies use the members declared before it.
  HttpHandler& handler;
  HttpServerOptions options;
  std::atomic<std::size_t> openConnections{0};
  std::optional<boost::asio::ssl::context> tls;
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor;
  std::string bindError;
  int port = -1;
};

}  // namespace yorunagi::server
