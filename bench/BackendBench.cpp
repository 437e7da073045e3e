// Backend requests over loopback HTTP against the real server code on a SQLite store.
// For load runs with many connections use wrk (see the README); these give one client's cost.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "server/BackendServer.hpp"
#include "server/SqliteStore.hpp"
#include "server/TitleContent.hpp"

namespace {

using namespace yorunagi::server;

// Runs the backend inside the benchmark process and times one client's requests to it over
// loopback HTTP. Building the fixture opens a store in a temporary folder, seeds it, starts the
// server and registers one player, so both benchmarks begin with an account that can log in. One
// keep-busy client then sends requests one after another, while the chosen password strength
// decides how much a login costs.
struct LoopbackBackend {
  // The comma expression creates the folder before the store opens its database there. The process
  // id in the name keeps concurrent runs apart.
  explicit LoopbackBackend(Credentials::Strength strength)
      : folder(std::filesystem::temp_directory_path() / ("yn-bench-" + std::to_string(::getpid()))),
        store((std::filesystem::create_directories(folder), folder / "bench.db"),
              ServerOptions{}.threads + ServerOptions{}.hashThreads),
        service(store, Settings(strength)),
        server(service, {}) {
    std::string error;
    SeedDefaults(store, YORUNAGI_SOURCE_ASSETS "/Online", 0, error);
    server.Start();
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    // Turns off Nagle's algorithm, so small requests are not held back and counted as server time.
    client->set_tcp_nodelay(true);
    client->Post("/v1/register", LoginBody(), "application/json");
  }
  ~LoopbackBackend() {
    // Handlers use the store, so the server stops before its folder is deleted.
    server.Stop();
    std::filesystem::remove_all(folder);
  }
  static ServiceSettings Settings(Credentials::Strength strength) {
    ServiceSettings settings;
    settings.passwordStrength = strength;
    return settings;
  }
  static std::string LoginBody() { return R"({"userName":"bench-player","password":"bench-password"})"; }
  std::string Ticket() {
    const auto result = client->Post("/v1/login", LoginBody(), "application/json");
    return nlohmann::json::parse(result->body)["ticket"].get<std::string>();
  }

  // Members are built in this order: the store needs the folder, the service the store, and the
  // server the service.
  std::filesystem::path folder;
  SqliteStore store;
  BackendService service;
  BackendServer server;
  std::unique_ptr<httplib::Client> client;
};

void BM_BackendTitleDataRequest(benchmark::State& state) {
  LoopbackBackend backend(Credentials::Strength::Minimum);
  // Logging in once here keeps password hashing out of the timed loop.
  const httplib::Headers headers{{"Authorization", "Bearer " + backend.Ticket()}};
  const std::string body = R"({"keys":["PickUpImageNo","PickUpImageNo3","StageList"]})";
  for (auto _ : state) {
    const auto result = backend.client->Post("/v1/title-data", headers, body, "application/json");
    if (!result || result->status != 200) state.SkipWithError("title data request failed");
  }
  state.SetItemsProcessed(state.iterations());
}
// Wall time is reported because server threads do work that the client thread's CPU time would
// miss.
BENCHMARK(BM_BackendTitleDataRequest)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The real password cost (argon2id, 64 MiB): bounded by design, it is what limits logins per core.
void BM_BackendLoginRequest(benchmark::State& state) {
  LoopbackBackend backend(Credentials::Strength::Interactive);
  for (auto _ : state) {
    const auto result = backend.client->Post("/v1/login", LoopbackBackend::LoginBody(), "application/json");
    if (!result || result->status != 200) state.SkipWithError("login failed");
  }
  state.SetItemsProcessed(state.iterations());
}
// A fixed 20 iterations bounds the run, since each one hashes a password.
BENCHMARK(BM_BackendLoginRequest)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
