#include "server/HttpServer.hpp"

#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace yorunagi::server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// How long a closing connection may still send what it had in flight, so the peer reads the
// answer instead of a reset.
constexpr std::chrono::seconds kLinger{1};
constexpr std::size_t kFirstRead = 4096;

std::string PeerAddress(const tcp::socket& socket) {
  beast::error_code ec;
  auto address = socket.remote_endpoint(ec).address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
  }
  return ec ? std::string() : address.to_string();
}

bool IsParseError(const beast::error_code& ec) {
  static const auto& httpErrors = make_error_code(http::error::bad_target).category();
  return ec.category() == httpErrors && ec != http::error::end_of_stream && ec != http::error::partial_message;
}

}  // namespace

class HttpServer::ConnectionSlot {
 public:
  explicit ConnectionSlot(std::atomic<std::size_t>& open) : open(open) { ++open; }
  ~ConnectionSlot() { --open; }
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  std::atomic<std::size_t>& open;
};

// One client connection: read a request within its limits and deadline, hand it on, write the
// answer, and wait for the next one. Every step runs on the connection's strand.
template <class Stream>
class HttpServer::Connection : public std::enable_shared_from_this<Connection<Stream>> {
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

 public:
  template <class... TlsContext>
  Connection(HttpServer& server, tcp::socket socket, std::string peer, TlsContext&... context)
      : handler(server.handler),
        limits(server.options.limits),
        slot(server.openConnections),
        stream(std::move(socket), context...),
        buffer(limits.maxHeaderBytes + 64 * 1024),
        peerAddress(std::move(peer)) {}

  void Start() {
    net::dispatch(stream.get_executor(), [self = this->shared_from_this()] {
      if constexpr (kTls) {
        self->Lowest().expires_after(self->limits.requestTimeout);
        self->stream.async_handshake(net::ssl::stream_base::server, [self](beast::error_code ec) {
          if (!ec) self->AwaitRequest(true);
        });
      } else {
        self->AwaitRequest(true);
      }
    });
  }

 private:
  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream); }

  // Idle until the first byte of the next request (unless a pipelined one is already here).
  void AwaitRequest(bool first) {
    if (buffer.size() > 0) return ReadHeader();
    Lowest().expires_after(first ? std::min(limits.idleTimeout, limits.requestTimeout) : limits.idleTimeout);
    stream.async_read_some(buffer.prepare(kFirstRead),
                           [self = this->shared_from_this()](beast::error_code ec, std::size_t read) {
                             if (ec) return;
                             self->buffer.commit(read);
                             self->ReadHeader();
                           });
  }

  void ReadHeader() {
    Lowest().expires_after(limits.requestTimeout);  // covers the header and the body
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
    parser->body_limit(limits.maxBodyBytes);  // also refuses a larger Content-Length at the header
    http::async_read_header(
        stream, buffer, *parser,
        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return Refuse(ec);
    const auto& header = parser->get();
    version = header.version();
    if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) > limits.maxHeaderFields) {
      return Refuse(http::status::request_header_fields_too_large);
    }
    http::async_read(stream, buffer, *parser,
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
  }

  void OnRequest(beast::error_code ec) {
    if (ec) return Refuse(ec);
    HttpRequest request = parser->release();
    parser.reset();
    keepAlive = request.keep_alive();
    auto reply = [self = this->shared_from_this()](HttpResponse response) {
      net::dispatch(self->stream.get_executor(), [self, response = std::move(response)]() mutable {
        self->Write(std::move(response), !self->keepAlive);
      });
    };
    try {
      handler.Handle(std::move(request), peerAddress, std::move(reply));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "yorunagi-backend: request failed: %s\n", e.what());
      Write(handler.Refusal(http::status::internal_server_error), true);
    }
  }

  // Answers a request that broke a limit or the protocol; a timeout or a peer gone just closes.
  void Refuse(beast::error_code ec) {
    if (!IsParseError(ec)) return;
    if (ec == http::error::header_limit) return Refuse(http::status::request_header_fields_too_large);
    if (ec == http::error::body_limit) return Refuse(http::status::payload_too_large);
    Refuse(http::status::bad_request);
  }
  void Refuse(http::status status) { Write(handler.Refusal(status), true); }

  void Write(HttpResponse response, bool close) {
    answer = std::move(response);
    answer->version(version);
    answer->keep_alive(!close);
    answer->prepare_payload();
    Lowest().expires_after(limits.writeTimeout);
    http::async_write(stream, *answer, [self = this->shared_from_this(), close](beast::error_code ec, std::size_t) {
      self->answer.reset();
      if (ec) return;
      if (close) return self->Shutdown();
      self->AwaitRequest(false);
    });
  }

  void Shutdown() {
    Lowest().expires_after(kLinger);
    if constexpr (kTls) {
      stream.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
    } else {
      beast::error_code ignored;
      Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      Drain();
    }
  }

  // Reads and drops what the peer still sends until it closes or the linger time is over.
  void Drain() {
    stream.async_read_some(net::buffer(discard), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      if (!ec) self->Drain();
    });
  }

  HttpHandler& handler;
  const HttpLimits& limits;
  ConnectionSlot slot;
  Stream stream;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  std::optional<HttpResponse> answer;
  std::array<char, 1024> discard{};
  std::string peerAddress;
  unsigned version = 11;
  bool keepAlive = false;
};

HttpServer::HttpServer(HttpHandler& handler, HttpServerOptions options)
    : handler(handler), options(std::move(options)), acceptor(io) {
  const auto& cert = this->options.certificateFile;
  const auto& key = this->options.privateKeyFile;
  if (cert.empty() && key.empty()) return;
  if (cert.empty() || key.empty()) throw std::runtime_error("TLS needs both a certificate and a private key");
  tls.emplace(net::ssl::context::tls_server);
  tls->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                   net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
  beast::error_code ec;
  tls->use_certificate_chain_file(cert, ec);
  if (!ec) tls->use_private_key_file(key, net::ssl::context::pem, ec);
  if (ec) throw std::runtime_error("the TLS certificate or private key cannot be loaded: " + ec.message());
}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Bind() {
  beast::error_code ec;
  tcp::resolver resolver(io);
  const auto endpoints =
      resolver.resolve(options.bindAddress, std::to_string(options.port), tcp::resolver::passive, ec);
  if (ec || endpoints.empty()) {
    bindError = "cannot use the address " + options.bindAddress + (ec ? ": " + ec.message() : "");
    return false;
  }
  const tcp::endpoint endpoint = endpoints.begin()->endpoint();
  acceptor.open(endpoint.protocol(), ec);
  // SO_REUSEADDR only lets a restart take a port left in TIME_WAIT: a port another server
  // listens on still fails to bind (no SO_REUSEPORT, so two servers never split one port).
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    bindError = ec.message();
    beast::error_code ignored;
    acceptor.close(ignored);
    return false;
  }
  port = acceptor.local_endpoint().port();
  return true;
}

void HttpServer::Accept() {
  acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      Serve(std::move(socket));
      return Accept();
    }
    // Out of file descriptors and the like: let connections close before trying again.
    auto pause = std::make_shared<net::steady_timer>(io, std::chrono::milliseconds(50));
    pause->async_wait([this, pause](beast::error_code) { Accept(); });
  });
}

void HttpServer::Serve(tcp::socket socket) {
  // Over the cap a connection is closed at once: cheaper than any answer.
  if (openConnections.load() >= options.limits.maxConnections) return;
  beast::error_code ignored;
  // Small JSON answers: without this each one waits for the peer's delayed acknowledgement.
  socket.set_option(tcp::no_delay(true), ignored);
  std::string peer = PeerAddress(socket);
  if (tls) {
    std::make_shared<Connection<TlsStream>>(*this, std::move(socket), std::move(peer), *tls)->Start();
  } else {
    std::make_shared<Connection<beast::tcp_stream>>(*this, std::move(socket), std::move(peer))->Start();
  }
}

void HttpServer::Run() {
  if (port < 0) return;
  Accept();
  std::vector<std::thread> helpers;
  for (int i = 1; i < options.threads; ++i) helpers.emplace_back([this] { io.run(); });
  io.run();
  for (auto& helper : helpers) helper.join();
}

void HttpServer::Stop() { io.stop(); }

}  // namespace yorunagi::server
