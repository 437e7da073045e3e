/*
 * Translates between HTTP and BackendService: requests come in as JSON, and outcomes or failures
 * go back as JSON. Routes::Handle looks up method and path and then answers on the calling thread,
 * posts the work to the hashing pool, or hands the reply on to be called later. BackendServer owns
 * the routes and the HttpServer that calls them; it builds the routes first, then opens their
 * ticket checks on the HTTP server's event loop, which has to happen before title data is served.
 * Stop ends the network side before the hashing pool.
 */
#include "server/BackendServer.hpp"

#include <algorithm>
#include <array>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "server/HttpServer.hpp"
#include "server/JsonLimits.hpp"

namespace yorunagi::server {

namespace {

namespace net = boost::asio;
namespace http = boost::beast::http;
using nlohmann::json;

// Upper bound for the ticket checks running at once: 2 serving threads get 2 lanes, 16 get 4.
constexpr int kMaxTicketLanes = 4;

// Takes text that is already JSON, so a caller can pass on a stored document without parsing it.
// 11 is Beast's way of writing HTTP/1.1.
HttpResponse JsonAnswer(http::status status, std::string json) {
  HttpResponse response(status, 11);
  response.set(http::field::content_type, "application/json");
  response.body() = std::move(json);
  return response;
}

// dump throws on strings that are not valid UTF-8; for the routes that run through Answer this
// ends as its failure answer.
HttpResponse JsonAnswer(http::status status, const json& body) { return JsonAnswer(status, body.dump()); }

// The body has the form {"error":{"code":1000,"name":…,"message":…}}. `status` replaces the code's
// usual HTTP status where one code serves several, as InvalidRequest does for an unknown path.
HttpResponse ErrorAnswer(BackendErrorCode code, const std::string& message,
                         std::optional<http::status> status = std::nullopt) {
  const json body = {{"error", {{"code", static_cast<int>(code)}, {"name", ErrorName(code)}, {"message", message}}}};
  return JsonAnswer(status.value_or(static_cast<http::status>(HttpStatus(code))), body);
}

HttpResponse FailureAnswer(const BackendFailure& failure) { return ErrorAnswer(failure.code, failure.message); }

HttpResponse InvalidRequest(const std::string& message) {
  return ErrorAnswer(BackendErrorCode::InvalidRequest, message);
}

// The body as a JSON object of a request's small nesting, or nullopt.
std::optional<json> ReadObject(const HttpRequest& request) {
  json body = ParseJsonWithin(request.body(), kMaxRequestDepth);
  // Valid JSON of another kind, such as an array or a bare number, is refused like text that does
  // not parse, so callers can look up fields without checking the type again.
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

// A missing field and one of another type look the same to the caller: {"userName": 5} gives
// nullopt, where get<std::string> alone would throw.
std::optional<std::string> StringField(const json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A missing header reads as empty text, so it gives an empty ticket just as another scheme does.
// Nothing is refused here; the service judges the ticket.
std::string BearerTicket(const HttpRequest& request) {
  const std::string_view header = request[http::field::authorization];
  constexpr std::string_view prefix = "Bearer ";
  return header.substr(0, prefix.size()) == prefix ? std::string(header.substr(prefix.size())) : std::string();
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // A character other than a blank exists at this point, so the second search cannot come back
  // with npos.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Accepts literal IPv4 and IPv6 addresses and no host names: "localhost" gives nullopt. The error
// code overload keeps bad header text from throwing.
std::optional<net::ip::address> ParseAddress(std::string_view text) {
  boost::system::error_code ec;
  const auto address = net::ip::make_address(std::string(text), ec);
  if (ec) return std::nullopt;
  return address;
}

struct LoginForm {
  std::string userName;
  std::string password;
};

// On nullopt `refusal` holds the answer to send; on success it is left untouched.
std::optional<LoginForm> ReadCredentials(const HttpRequest& request, HttpResponse& refusal) {
  const auto body = ReadObject(request);
  auto userName = body ? StringField(*body, "userName") : std::nullopt;
  auto password = body ? StringField(*body, "password") : std::nullopt;
  // Without a body both fields are empty too, so this test comes first to give the more exact
  // message.
  if (!body) refusal = InvalidRequest("The request body must be a JSON object");
  else if (!userName || !password) refusal = InvalidRequest("userName and password must be strings");
  if (!userName || !password) return std::nullopt;
  return LoginForm{std::move(*userName), std::move(*password)};
}

}  // namespace

// The routes of the API. Registration and login hash a password, so they run on a small pool
// of their own (its size bounds the hashing memory); everything else answers at once on the
// thread that read the request.
class BackendServer::Routes : public HttpHandler {
 public:
  Routes(BackendService& service, const ServerOptions& options)
      : service(service), hashPool(static_cast<std::size_t>(std::max(1, options.hashThreads))) {
    for (const auto& proxy : options.trustedProxies) {
      const auto address = ParseAddress(proxy);
      // Ends the start of the server: the exception passes through the BackendServer constructor,
      // so a mistyped proxy is noticed before anything listens.
      if (!address) throw std::runtime_error("not an IP address: --trusted-proxy " + proxy);
      trustedProxies.push_back(*address);
    }
  }
  // Jobs in the pool use `this`, so they must be finished before the members go.
  ~Routes() override { StopHashing(); }
  Routes(const Routes&) = delete;
  Routes& operator=(const Routes&) = delete;

  // Drops hashing work not yet begun and waits for what is under way.
  void StopHashing() {
    // Without stop, join would first work through the whole queue. Both may run again, as happens
    // when the destructor follows BackendServer::Stop.
    hashPool.stop();
    hashPool.join();
  }

  // Before serving: title data checks its tickets on `loop`, `lanes` at once.
  void ServeOn(net::io_context& loop, int lanes) { tickets = service.OpenTicketChecks(loop, lanes); }

  void Handle(HttpRequest request, const std::string& peerAddress, Reply reply) override {
    const Route* route = Find(request);
    // A known path with the wrong method also ends here: GET /v1/login answers 404.
    if (!route) return reply(ErrorAnswer(BackendErrorCode::InvalidRequest, "Unknown request", http::status::not_found));
    // The request lives just until Handle returns, so such a route must copy what it needs later.
    if (route->answerLater) return (this->*route->answerLater)(request, std::move(reply));
    // Worked out before the post below, which moves the request away.
    std::string client = ClientAddress(request, peerAddress);
    if (!route->hashesPassword) return reply(Answer(*route, request, client));
    // The job owns request, client and reply because Handle returns before it runs. `route` may
    // stay a pointer, as it points into a static table. The reply is called on a pool thread.
    net::post(hashPool, [this, route, request = std::move(request), client = std::move(client),
                         reply = std::move(reply)] { reply(Answer(*route, request, client)); });
  }

  // Gives a bare HTTP status the same JSON error form as the routes use. The status is passed on
  // explicitly because 413 and 431 share the code RequestTooLarge and would otherwise become one.
  // A status not listed turns into the general server failure.
  HttpResponse Refusal(http::status status) override {
    switch (status) {
      case http::status::payload_too_large:
        return ErrorAnswer(BackendErrorCode::RequestTooLarge, "The request body is too large", status);
      case http::status::request_header_fields_too_large:
        return ErrorAnswer(BackendErrorCode::RequestTooLarge, "The request header is too large", status);
      case http::status::bad_request: return ErrorAnswer(BackendErrorCode::InvalidRequest, "Malformed request", status);
      default: return ServerFailed();
    }
  }

 private:
  using Answerer = HttpResponse (Routes::*)(const HttpRequest&, const std::string& client);
  // For a route that waits on the store without holding the thread: replies when it has the answer.
  using LaterAnswerer = void (Routes::*)(const HttpRequest&, Reply reply);
  // A route fills either `answer` or `answerLater`. Handle tests `answerLater` first, so the null
  // `answer` of such a route is not called.
  struct Route {
    http::verb method;
    std::string_view path;
    bool hashesPassword;
    Answerer answer;
    LaterAnswerer answerLater = nullptr;
  };

  const Route* Find(const HttpRequest& request) const {
    // Static, so the pointers Find returns stay valid for jobs that run later. The count has to be
    // raised along with the rows.
    static const std::array<Route, 7> routes = {{
        {http::verb::post, "/v1/register", true, &Routes::Register},
        {http::verb::post, "/v1/login", true, &Routes::Login},
        {http::verb::post, "/v1/title-data", false, nullptr, &Routes::TitleData},
        {http::verb::get, "/v1/news", false, &Routes::News},
        {http::verb::get, "/v1/health", false, &Routes::Live},
        {http::verb::get, "/v1/health/live", false, &Routes::Live},
        {http::verb::get, "/v1/health/ready", false, &Routes::Ready},
    }};
    const std::string_view target = request.target();
    // Cuts off the query: "/v1/news?x=1" matches "/v1/news". Without a '?' find gives npos and
    // substr keeps the whole target.
    const std::string_view path = target.substr(0, target.find('?'));
    const auto found = std::find_if(routes.begin(), routes.end(), [&](const Route& route) {
      return route.method == request.method() && route.path == path;
    });
    return found == routes.end() ? nullptr : &*found;
  }

  // Keeps exceptions from leaving a pool job or the thread that read the request. The details go
  // to stderr, while the client gets a general message without them.
  HttpResponse Answer(const Route& route, const HttpRequest& request, const std::string& client) {
    try {
      return (this->*route.answer)(request, client);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "yorunagi-backend: %s failed: %s\n", std::string(route.path).c_str(), e.what());
      return ServerFailed();
    }
  }

  static HttpResponse ServerFailed() {
    return ErrorAnswer(BackendErrorCode::ServiceUnavailable, "The game server failed. Try again later.");
  }

  // The peer, or behind a trusted proxy the last address X-Forwarded-For names that is not
  // one of the trusted proxies (the ones before it are what the client itself claimed).
  std::string ClientAddress(const HttpRequest& request, const std::string& peerAddress) const {
    // From a peer that is not a listed proxy the header is ignored, since a client can write into
    // it what it likes. With no proxies configured this is the way out for each request.
    if (!IsTrusted(ParseAddress(peerAddress))) return peerAddress;
    std::vector<std::string_view> hops;
    // The header may occur several times; its fields are read in order as one long list.
    const auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) {
      std::string_view list = field->value();
      // "A, B" adds A inside the loop, and B, which has no comma after it, by the push that
      // follows. The views point into the request and must not outlive it.
      for (std::size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1)) {
        hops.push_back(Trim(list.substr(0, comma)));
      }
      hops.push_back(Trim(list));
    }
    // Proxies append to the list, so the right end is the trustworthy one. For "A, B, P" with P
    // trusted, P is passed over, B is returned and A is not looked at. An empty list, or one of
    // trusted addresses alone, leaves the peer.
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
      const auto address = ParseAddress(*hop);
      if (!address) break;  // garbage: the client wrote it, so the proxy's own peer is all we know
      // Written back from the parsed form, so different spellings of an IPv6 address count as one
      // client for the limits.
      if (!IsTrusted(address)) return address->to_string();
    }
    return peerAddress;
  }

  // Compares parsed addresses and not their text; an address that did not parse is not trusted.
  bool IsTrusted(const std::optional<net::ip::address>& address) const {
    return address && std::find(trustedProxies.begin(), trustedProxies.end(), *address) != trustedProxies.end();
  }

  HttpResponse Register(const HttpRequest& request, const std::string& client) {
    HttpResponse refusal;
    const auto credentials = ReadCredentials(request, refusal);
    if (!credentials) return refusal;
    const auto outcome = service.Register(credentials->userName, credentials->password, client);
    if (!outcome.Ok()) return FailureAnswer(outcome.failure);
    // Success is an empty object. No ticket is issued here, so the client still has to log in.
    return JsonAnswer(http::status::ok, json::object());
  }

  HttpResponse Login(const HttpRequest& request, const std::string& client) {
    HttpResponse refusal;
    const auto credentials = ReadCredentials(request, refusal);
    if (!credentials) return refusal;
    const auto outcome = service.Login(credentials->userName, credentials->password, client);
    if (!outcome.Ok()) return FailureAnswer(outcome.failure);
    return JsonAnswer(http::status::ok, {{"ticket", outcome.value.ticket}, {"expiresAt", outcome.value.expiresAt}});
  }

  // Checks the whole request before the service is called, so a bad key costs no ticket check. An
  // empty array of keys is passed on.
  void TitleData(const HttpRequest& request, Reply reply) {
    const auto body = ReadObject(request);
    if (!body) return reply(InvalidRequest("The request body must be a JSON object"));
    const auto keys = body->find("keys");
    if (keys == body->end() || !keys->is_array() || keys->size() > BackendService::kMaxKeys) {
      // The 64 is fixed text and has to follow kMaxKeys when that changes.
      return reply(InvalidRequest("keys must be an array of at most 64 strings"));
    }
    std::vector<std::string> names;
    for (const auto& key : *keys) {
      if (!key.is_string()) return reply(InvalidRequest("keys must be strings"));
      names.push_back(key.get<std::string>());
    }
    // Needs `tickets`, which is null until ServeOn has run. Ticket and names are handed over as
    // strings of their own, because the request is gone when the callback runs.
    service.TitleDataJson(*tickets, BearerTicket(request), std::move(names),
                          [reply = std::move(reply)](const Outcome<std::string>& outcome) {
                            if (!outcome.Ok()) return reply(FailureAnswer(outcome.failure));
                            // The value is JSON text already and is set in as it stands: {"a":1}
                            // becomes {"data":{"a":1}}.
                            reply(JsonAnswer(http::status::ok, R"({"data":)" + outcome.value + "}"));
                          });
  }

  HttpResponse News(const HttpRequest& request, const std::string&) {
    const auto outcome = service.News(BearerTicket(request));
    if (!outcome.Ok()) return FailureAnswer(outcome.failure);
    // Starts as an array so that no news gives [] and not null.
    json news = json::array();
    for (const auto& entry : outcome.value) {
      json line = {{"title", entry.title}, {"body", entry.body}, {"publishedAt", entry.publishedAt}};
      // The optional fields are left out when empty, so clients must not count on finding them.
      if (!entry.titles.empty()) line["titles"] = entry.titles;
      if (!entry.bodies.empty()) line["bodies"] = entry.bodies;
      news.push_back(std::move(line));
    }
    return JsonAnswer(http::status::ok, {{"news", news}});
  }

  // Touches neither service nor store, so it shows just that requests are being answered; Ready is
  // the one that asks the service.
  HttpResponse Live(const HttpRequest&, const std::string&) { return JsonAnswer(http::status::ok, {{"ok", true}}); }

  HttpResponse Ready(const HttpRequest&, const std::string&) {
    if (service.IsReady()) return Live({}, {});
    return ErrorAnswer(BackendErrorCode::ServiceUnavailable, "The game server cannot reach its data.");
  }

  BackendService& service;
  std::vector<net::ip::address> trustedProxies;
  std::unique_ptr<TicketChecks> tickets;
  // Declared last and so destroyed first, while the fields its jobs use still exist.
  net::thread_pool hashPool;
};

BackendServer::BackendServer(BackendService& service, const ServerOptions& options) {
  routes = std::make_unique<Routes>(service, options);
  HttpServerOptions http;
  http.bindAddress = options.bindAddress;
  http.port = options.port;
  http.threads = std::max(1, options.threads);
  http.certificateFile = options.certificateFile;
  http.privateKeyFile = options.privateKeyFile;
  http.limits = options.limits;
  // HttpServer gets a reference to the routes, which therefore must exist by now. `this->` is
  // needed because the local options are also called `http`.
  this->http = std::make_unique<HttpServer>(*routes, std::move(http));
  // A lane per serving thread keeps every core busy; more would only add database connections.
  routes->ServeOn(this->http->EventLoop(), std::min(std::max(1, options.threads), kMaxTicketLanes));
}

// Repeats the steps after an explicit Stop; the thread has been joined by then and is skipped.
BackendServer::~BackendServer() { Stop(); }

bool BackendServer::Bind() { return http->Bind(); }
const std::string& BackendServer::BindError() const { return http->BindError(); }
int BackendServer::Port() const { return http->Port(); }
bool BackendServer::IsTls() const { return http->IsTls(); }

void BackendServer::Run() { http->Run(); }

// Binds on the caller's thread, so a failure comes back as false and Port can be read once Start
// returns. Run then blocks the new thread instead of the caller.
bool BackendServer::Start() {
  if (!Bind()) return false;
  thread = std::thread([this] { Run(); });
  return true;
}

// The network goes first so that no new hashing work arrives while the pool is being emptied. The
// join applies after Start; when the caller used Run directly, Stop does not wait for Run to
// return. It must not be called from the thread Start made, which would then join itself.
void BackendServer::Stop() {
  http->Stop();
  if (thread.joinable()) thread.join();
  routes->StopHashing();
}

}  // namespace yorunagi::server
