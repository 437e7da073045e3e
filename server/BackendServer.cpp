/*
 * Puts the backend service behind HTTP: a handler checks the shape of the request, passes plain
 * values to BackendService and turns the returned Outcome into a JSON reply or an error reply. The
 * constructor chooses plain HTTP or TLS, sets the limits and registers the routes before a socket
 * is opened. Bind must come before Run, which serves on the socket that Bind opened; Start does
 * both and puts Run on its own thread. Handlers run on pool threads and share one service object.
 * Stop and the finished flag end the serving loop.
 */
#include "server/BackendServer.hpp"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace yorunagi::server {

namespace {

using nlohmann::json;

// The default dump() throws on text that is not valid UTF-8; inside a route that ends in the
// exception handler, which answers 503.
void Answer(httplib::Response& res, const json& body) {
  res.status = 200;
  res.set_content(body.dump(), "application/json");
}

// Sets the status from the code as well as the body, so a caller that needs another status must
// put it back afterwards, as the error handler in AddRoutes does.
void AnswerError(httplib::Response& res, BackendErrorCode code, const std::string& message) {
  res.status = HttpStatus(code);
  const json body = {{"error", {{"code", static_cast<int>(code)}, {"name", ErrorName(code)}, {"message", message}}}};
  res.set_content(body.dump(), "application/json");
}

void AnswerFailure(httplib::Response& res, const BackendFailure& failure) {
  AnswerError(res, failure.code, failure.message);
}

// The body as a JSON object, or nullopt after answering why not.
std::optional<json> ReadObject(const httplib::Request& req, httplib::Response& res) {
  // The false argument turns parse exceptions off: malformed text gives a discarded value, which
  // is tested below.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    AnswerError(res, BackendErrorCode::InvalidRequest, "The request body must be a JSON object");
    return std::nullopt;
  }
  return body;
}

// A missing field and a field of another type both give nullopt, while an empty string is returned
// as it is and left for the service to judge.
std::optional<std::string> StringField(const json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// "Bearer ab12" gives "ab12"; a missing header or another scheme gives an empty string, which the
// service refuses because a ticket has 64 characters.
std::string BearerTicket(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

// Inside this unnamed namespace the name hides the Credentials class that does the hashing.
struct Credentials {
  std::string userName;
  std::string password;
};

// On nullopt the error reply is already written, whether by ReadObject or here, so the caller must
// return without answering again.
std::optional<Credentials> ReadCredentials(const httplib::Request& req, httplib::Response& res) {
  const auto body = ReadObject(req, res);
  if (!body) return std::nullopt;
  auto userName = StringField(*body, "userName");
  auto password = StringField(*body, "password");
  if (!userName || !password) {
    AnswerError(res, BackendErrorCode::InvalidRequest, "userName and password must be strings");
    return std::nullopt;
  }
  return Credentials{std::move(*userName), std::move(*password)};
}

}  // namespace

// The options parameter has been moved from by the time the body runs, so the body has to read
// this->options. The service is held by reference and must outlive the server.
BackendServer::BackendServer(BackendService& service, ServerOptions options)
    : service(service), options(std::move(options)) {
  // Either path alone asks for TLS, so a half-filled pair ends in the exception below instead of
  // being served as plain HTTP.
  const bool tls = !this->options.certificateFile.empty() || !this->options.privateKeyFile.empty();
  if (tls) {
    if (this->options.certificateFile.empty() || this->options.privateKeyFile.empty()) {
      throw std::runtime_error("TLS needs both a certificate and a private key");
    }
    auto secure = std::make_unique<httplib::SSLServer>(this->options.certificateFile.c_str(),
                                                       this->options.privateKeyFile.c_str());
    if (!secure->is_valid()) throw std::runtime_error("the TLS certificate or private key cannot be loaded");
    http = std::move(secure);
  } else {
    http = std::make_unique<httplib::Server>();
  }
  // Zero or a negative count becomes one thread, since a pool without threads would serve nobody.
  const int threads = std::max(1, this->options.threads);
  // httplib takes ownership of the pool that this factory returns, which is why it is a bare new.
  http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http->set_payload_max_length(this->options.maxBodyBytes);
  http->set_read_timeout(10);
  http->set_write_timeout(10);
  // Idle kept-alive connections hold a thread: let them go soon.
  http->set_keep_alive_timeout(5);
  // Small JSON answers: without this each one waits for the peer's delayed acknowledgement.
  http->set_tcp_nodelay(true);
  AddRoutes();
}

BackendServer::~BackendServer() { Stop(); }

// The constructor's choice of server type is the record of TLS; no separate flag has to be kept in
// step.
bool BackendServer::IsTls() const { return dynamic_cast<httplib::SSLServer*>(http.get()) != nullptr; }

void BackendServer::AddRoutes() {
  http->Post("/v1/register", [this](const httplib::Request& req, httplib::Response& res) {
    const auto credentials = ReadCredentials(req, res);
    if (!credentials) return;
    const auto outcome = service.Register(credentials->userName, credentials->password);
    if (!outcome.Ok()) return AnswerFailure(res, outcome.failure);
    Answer(res, json::object());
  });

  http->Post("/v1/login", [this](const httplib::Request& req, httplib::Response& res) {
    const auto credentials = ReadCredentials(req, res);
    if (!credentials) return;
    // The peer address is what the service counts failed logins by, next to the user name.
    const auto outcome = service.Login(credentials->userName, credentials->password, req.remote_addr);
    if (!outcome.Ok()) return AnswerFailure(res, outcome.failure);
    Answer(res, {{"ticket", outcome.value.ticket}, {"expiresAt", outcome.value.expiresAt}});
  });

  http->Post("/v1/title-data", [this](const httplib::Request& req, httplib::Response& res) {
    const auto body = ReadObject(req, res);
    if (!body) return;
    const auto keys = body->find("keys");
    // The array size is checked before any name is copied. The number in the message is written
    // out, so it has to change together with kMaxKeys.
    if (keys == body->end() || !keys->is_array() || keys->size() > BackendService::kMaxKeys) {
      return AnswerError(res, BackendErrorCode::InvalidRequest, "keys must be an array of at most 64 strings");
    }
    std::vector<std::string> names;
    for (const auto& key : *keys) {
      if (!key.is_string()) return AnswerError(res, BackendErrorCode::InvalidRequest, "keys must be strings");
      names.push_back(key.get<std::string>());
    }
    // The ticket is checked inside the service, after the shape of the body, so a malformed
    // request gets 400 even without a ticket.
    const auto outcome = service.TitleData(BearerTicket(req), names);
    if (!outcome.Ok()) return AnswerFailure(res, outcome.failure);
    Answer(res, {{"data", outcome.value}});
  });

  http->Get("/v1/news", [this](const httplib::Request& req, httplib::Response& res) {
    const auto outcome = service.News(BearerTicket(req));
    if (!outcome.Ok()) return AnswerFailure(res, outcome.failure);
    json news = json::array();
    for (const auto& entry : outcome.value) {
      news.push_back({{"title", entry.title}, {"body", entry.body}, {"publishedAt", entry.publishedAt}});
    }
    Answer(res, {{"news", news}});
  });

  http->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { Answer(res, {{"ok", true}}); });

  // Answers the library makes on its own (unknown path, body too large) get the same error shape.
  http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Error replies written by the routes pass through here too; they already have a body and must
    // keep it.
    if (!res.body.empty()) return;
    const int status = res.status;
    if (status == 413) {
      AnswerError(res, BackendErrorCode::RequestTooLarge, "The request body is too large");
    } else {
      AnswerError(res, BackendErrorCode::InvalidRequest, "Unknown request");
    }
    // AnswerError has replaced the status with that of its code. For an unknown path, 404 became
    // 400 and is set back to 404 here.
    res.status = status;
  });
  // Catches what the service lets through, which is anything but a StoreError. The reply has a
  // fixed text, so no exception detail reaches the client.
  http->set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
    AnswerError(res, BackendErrorCode::ServiceUnavailable, "The game server failed. Try again later.");
  });
}

// A failed bind leaves -1 in port, and Stop reads that as nothing to stop. With port 0 the system
// picks a number, which Port() then reports.
bool BackendServer::Bind() {
  if (options.port == 0) {
    port = http->bind_to_any_port(options.bindAddress);
  } else {
    port = http->bind_to_port(options.bindAddress, options.port) ? options.port : -1;
  }
  return port > 0;
}

// Blocks until the server is stopped. The flag is set after the loop has ended and tells Stop to
// cease repeating its request.
void BackendServer::Run() {
  http->listen_after_bind();
  finished = true;
}

// Binding happens on the caller's thread, so a failure can be returned and Port() is already right
// when this returns true.
bool BackendServer::Start() {
  if (!Bind()) return false;
  thread = std::thread([this] { Run(); });
  return true;
}

// Without a successful Bind the loop is skipped. If Run was never entered, 5000 tries with a pause
// of 1 ms each make this wait at least 5 seconds. The join comes last because the thread still
// uses this object.
void BackendServer::Stop() {
  // A stop that comes before the serving loop has begun is lost, so repeat it until the loop
  // is over (bounded, in case it was never entered).
  for (int tries = 0; port > 0 && !finished && tries < 5000; ++tries) {
    http->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (thread.joinable()) thread.join();
}

}  // namespace yorunagi::server
