// The floor for load runs: the backend's own HTTP server answering every request with one body
// from memory, so a run against it measures the HTTP stack alone (scripts/backend_wrk.sh).
//   yorunagi-backend-floor --body FILE [--port N] [--threads N]
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "server/HttpServer.hpp"

namespace {

using namespace yorunagi::server;
namespace http = boost::beast::http;

// Gives refusals the same body as normal answers, with only the status differing. Each response
// gets its own copy, so `body` stays unchanged for the whole run.
class FixedAnswer : public HttpHandler {
 public:
  explicit FixedAnswer(std::string body) : body(std::move(body)) {}
  void Handle(HttpRequest, const std::string&, Reply reply) override { reply(Answer(http::status::ok)); }
  HttpResponse Refusal(http::status status) override { return Answer(status); }

 private:
  HttpResponse Answer(http::status status) const {
    // Beast writes the HTTP version as a number: 11 is HTTP/1.1.
    HttpResponse response(status, 11);
    response.set(http::field::content_type, "application/json");
    response.body() = body;
    return response;
  }
  std::string body;
};

}  // namespace

int main(int argc, char** argv) {
  HttpServerOptions options;
  options.port = 8090;
  std::string bodyFile;
  // Arguments are read in pairs, so a last option without a value is ignored, as is a pair with an
  // unknown name.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--body") bodyFile = argv[i + 1];
    else if (arg == "--port") options.port = std::stoi(argv[i + 1]);
    else if (arg == "--threads") options.threads = std::stoi(argv[i + 1]);
  }
  std::ifstream in(bodyFile, std::ios::binary);
  // Without --body the path is empty and cannot be opened, so that case ends in the usage text
  // too.
  if (!in) {
    std::cerr << "usage: yorunagi-backend-floor --body FILE [--port N] [--threads N]\n";
    return 2;
  }
  std::stringstream body;
  body << in.rdbuf();
  FixedAnswer handler(body.str());
  HttpServer server(handler, options);
  if (!server.Bind()) {
    std::cerr << "yorunagi-backend-floor: " << server.BindError() << "\n";
    return 1;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked before the stopper starts, because new threads inherit the mask: SIGINT or SIGTERM
  // then waits for sigwait instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  std::cout << "yorunagi-backend-floor: serving http://127.0.0.1:" << server.Port() << std::endl;
  server.Run();
  // The stopper uses `signals` and `server` by reference, so it has to end before they are
  // destroyed.
  stopper.join();
  return 0;
}
