/*
 * Wraps one httplib client and turns its results into plain responses. An unusable address leaves
 * the client null, and requests then answer with status 0 and an error instead of failing.
 */
#include "platform/net/HttpClient.hpp"

#include <httplib.h>

namespace yorunagi::platform {

namespace {

bool HasKnownScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

httplib::Headers ToHeaders(const HttpClient::Headers& headers) {
  return httplib::Headers(headers.begin(), headers.end());
}

HttpResponse ToResponse(const httplib::Result& result) {
  HttpResponse response;
  // Only a call without any response ends here; a 404 from the server goes on below with its
  // status and body.
  if (!result) {
    response.error = httplib::to_string(result.error());
    return response;
  }
  response.status = result->status;
  response.body = result->body;
  return response;
}

}  // namespace

HttpClient::HttpClient(const std::string& baseUrl, HttpTimeouts timeouts) {
  if (!HasKnownScheme(baseUrl)) return;
  client = std::make_unique<httplib::Client>(baseUrl);
  if (!client->is_valid()) {
    client.reset();
    return;
  }
  client->set_connection_timeout(timeouts.connect);
  client->set_read_timeout(timeouts.read);
  // HttpTimeouts has no value for writing, so the read limit serves both.
  client->set_write_timeout(timeouts.read);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->enable_server_certificate_verification(true);
}

// Defined here because unique_ptr needs the complete httplib::Client to delete it, and the header
// only declares it.
HttpClient::~HttpClient() = default;

bool HttpClient::IsValid() const { return client != nullptr; }

HttpResponse HttpClient::Post(const std::string& path, const std::string& jsonBody, const Headers& headers) {
  if (!client) return {0, "", "invalid server address"};
  return ToResponse(client->Post(path.c_str(), ToHeaders(headers), jsonBody, "application/json"));
}

HttpResponse HttpClient::Get(const std::string& path, const Headers& headers) {
  if (!client) return {0, "", "invalid server address"};
  return ToResponse(client->Get(path.c_str(), ToHeaders(headers)));
}

void HttpClient::Stop() {
  if (client) client->stop();
}

}  // namespace yorunagi::platform
