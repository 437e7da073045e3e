/*
 * Gives tests a hand-driven HTTP client over a TCP socket, plus builders for well-formed requests.
 * Send pushes raw bytes; Read and ClosedWithin both pull through Receive, which appends to one
 * shared buffer and notes when the connection has ended. Read cuts whole responses off the front
 * of that buffer and leaves the rest for the next call, so answers to pipelined requests come out
 * in order.
 */
#include "TestBackend.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace yorunagi::server::testing {

namespace {

// One complete response at the start of `text` (our server always sends Content-Length).
std::optional<RawResponse> TakeResponse(std::string& text) {
  const auto headerEnd = text.find("\r\n\r\n");
  // Searching backwards from position 0 makes this a prefix test. Nothing is consumed until a
  // response is whole, so the caller can add bytes and try again.
  if (headerEnd == std::string::npos || text.rfind("HTTP/1.", 0) != 0) return std::nullopt;
  std::size_t length = 0;
  const auto lengthAt = text.find("Content-Length: ");
  if (lengthAt != std::string::npos && lengthAt < headerEnd) length = std::stoul(text.substr(lengthAt + 16));
  if (text.size() < headerEnd + 4 + length) return std::nullopt;
  // In "HTTP/1.1 200 OK" the status starts at offset 9 and takes three digits.
  RawResponse response{std::stoi(text.substr(9, 3)), text.substr(headerEnd + 4, length)};
  text.erase(0, headerEnd + 4 + length);
  return response;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& fromAddress) {
  socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  // The local port stays 0, so the system picks one; only the source address is fixed, which lets
  // a test appear as several clients.
  inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(socket);
    socket = -1;
  }
}

RawConnection::~RawConnection() {
  if (socket >= 0) ::close(socket);
}

bool RawConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would by
    // default end the test process.
    const auto n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool RawConnection::Receive(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (closed || left.count() <= 0) return false;
  pollfd ready{socket, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[65536];
  const auto n = ::recv(socket, chunk, sizeof chunk, 0);
  if (n <= 0) {
    closed = true;
    return false;
  }
  received.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::vector<RawResponse> RawConnection::Read(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<RawResponse> responses;
  while (responses.size() < count) {
    // Buffered bytes are tried first, so the socket is waited on only when they hold no whole
    // response.
    if (auto response = TakeResponse(received)) {
      responses.push_back(std::move(*response));
    } else if (!Receive(deadline)) {
      break;
    }
  }
  return responses;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Receive(deadline)) received.clear();
  // Receive is also false on a timeout, so the flag tells the two apart.
  return closed;
}

std::string HttpPost(const std::string& path, const std::string& body, const std::string& extraHeaders) {
  // Each extra header must bring its own CRLF, because the blank line that ends the headers
  // follows directly.
  return "POST " + path +
         " HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n" + extraHeaders + "\r\n" + body;
}

std::string HttpGet(const std::string& path, const std::string& extraHeaders) {
  return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + extraHeaders + "\r\n";
}

}  // namespace yorunagi::server::testing
