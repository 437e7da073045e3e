#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace yorunagi::platform {

struct HttpResponse {
  int status = 0;  // 0 = no answer
  std::string body;
  std::string error;  // why there is no answer
  bool Answered() const { return status > 0; }
};

struct HttpTimeouts {
  std::chrono::seconds connect{5};
  std::chrono::seconds read{10};
};

// A blocking HTTP(S) client for one server, for use on a worker thread. HTTPS verifies the
// server's certificate against the system's trusted authorities.
class HttpClient {
 public:
  using Headers = std::map<std::string, std::string>;

  // `baseUrl` like "http://127.0.0.1:8080" or "https://host".
  explicit HttpClient(const std::string& baseUrl, HttpTimeouts timeouts = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // False when the address cannot be used (unknown scheme, no host).
  bool IsValid() const;

  HttpResponse Post(const std::string& path, const std::string& jsonBody, const Headers& headers = {});
  HttpResponse Get(const std::string& path, const Headers& headers = {});

  // Any thread: aborts a call under way (it answers with an error) so shutdown never waits.
  void Stop();

 private:
  std::unique_ptr<httplib::Client> client;
};

}  // namespace yorunagi::platform
