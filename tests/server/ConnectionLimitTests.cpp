/*
 * Checks how a running backend treats peers that send too much, too little, too slowly or over too
 * many connections. A fixture opens an SQLite store, each test starts the backend with its own
 * options, and the test then talks to it over raw loopback sockets, so that malformed bytes,
 * pauses and closes by the server stay visible. Deadlines run on real time and are kept short
 * where a test has to wait for them. Server and test share one process, which is why the last test
 * can measure the server's memory through /proc/self.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "TestBackend.hpp"
#include "TestStores.hpp"

namespace yorunagi::server::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// What a peer can do to the server's connections; the store plays no part, so SQLite only.
class ConnectionLimits : public ::testing::Test {
 protected:
  // Leaves the backend unstarted, because each test chooses its own options and passes them to
  // Start. The published key is what HonestRequestTime asks for.
  void SetUp() override {
    std::string skipReason;
    database = TestDatabase::Create(StoreKind::Sqlite, skipReason);
    store = database->Open();
    store->PublishTitleData({{"PickUpImageNo", "10"}});
  }

  void Start(const ServerOptions& options, const ServiceSettings& settings = RunningBackend::Settings()) {
    backend = std::make_unique<RunningBackend>(*store, now, options, settings);
    ASSERT_TRUE(backend->started);
  }
  // Deadlines short enough for a test to wait them out.
  static ServerOptions ShortDeadlines() {
    ServerOptions options;
    options.threads = 2;
    options.limits.requestTimeout = 300ms;
    options.limits.idleTimeout = 300ms;
    return options;
  }
  int Port() const { return backend->server.Port(); }

  // Opens a new connection for each call, so nothing kept alive carries over from one request to
  // the next. With no reply inside 20 s it returns a default RawResponse and leaves the verdict to
  // the caller's status check.
  RawResponse Exchange(const std::string& request, const std::string& from = "127.0.0.1") {
    RawConnection connection(Port(), from);
    connection.Send(request);
    const auto replies = connection.Read(1, 20s);
    return replies.empty() ? RawResponse{} : replies[0];
  }
  // Registers the name before logging in, so a name can be used once per store. A login answer
  // without a ticket field gives an empty string.
  std::string Ticket(const std::string& name) {
    const std::string body = json{{"userName", name}, {"password", "password-1"}}.dump();
    EXPECT_EQ(Exchange(HttpPost("/v1/register", body)).status, 200);
    return json::parse(Exchange(HttpPost("/v1/login", body)).body).value("ticket", "");
  }
  // The quickest of three title data requests, each on a new connection as a new player's.
  std::chrono::milliseconds HonestRequestTime(const std::string& ticket) {
    // Starts at the maximum so that the first measurement always replaces it. Exchange connects
    // inside the timed span, so a slow accept counts as well as a slow answer.
    auto best = std::chrono::milliseconds::max();
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const auto reply = Exchange(
          HttpPost("/v1/title-data", R"({"keys":["PickUpImageNo"]})", "Authorization: Bearer " + ticket + "\r\n"));
      EXPECT_EQ(reply.status, 200);
      best = std::min(best,
                      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
    }
    return best;
  }

  // Destroyed in reverse order of declaration: the backend stops first, while the clock and the
  // store it was given still exist, and the database goes last.
  std::unique_ptr<TestDatabase> database;
  std::unique_ptr<Store> store;
  // The clock handed to the backend. It stands still in these tests, so the timeouts they wait for
  // cannot depend on it.
  std::atomic<std::int64_t> now{1'000'000};
  std::unique_ptr<RunningBackend> backend;
};

TEST_F(ConnectionLimits, OversizedRequestsAreRefusedAsTheyArrive) {
  Start(ShortDeadlines());
  std::string megabyteInChunks;
  // Chunk sizes are hexadecimal: 400 is 1024 bytes, and 1024 such chunks make 1 MiB. The
  // zero-length chunk ends the body properly, so the request is well formed and just too large.
  for (int i = 0; i < 1024; ++i) megabyteInChunks += "400\r\n" + std::string(1024, 'x') + "\r\n";
  megabyteInChunks += "0\r\n\r\n";
  std::string manyFields;
  // The 100 fields add up to 1,490 bytes, far less than the 20,000 of the padded header below, so
  // a 431 here points to their number and not their size.
  for (int i = 0; i < 100; ++i) manyFields += "X-Field-" + std::to_string(i) + ": v\r\n";
  // Numbers behind the cases: hexadecimal 1000000000 is 2^36 bytes, or 64 GiB, and
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds. The latter is
  // therefore a malformed length (400) and not a large one (413).
  struct Case {
    const char* why;
    std::string request;
    int status;
  };
  // With the deadline at 300 ms, an answer at all shows it came from the header, before any body.
  const std::vector<Case> cases = {
      {"1 MiB chunked, no login needed",
       "POST /v1/health HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" + megabyteInChunks, 413},
      {"one chunk that claims 64 GiB",
       "POST /v1/login HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n1000000000\r\n", 413},
      {"Content-Length of 100 MB, no body sent",
       "POST /v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 100000000\r\n\r\n", 413},
      {"Content-Length past 64 bits",
       "POST /v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 18446744073709551616\r\n\r\n", 400},
      {"a 20 KiB header", "GET /v1/health HTTP/1.1\r\nHost: t\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n", 431},
      {"100 header fields", "GET /v1/health HTTP/1.1\r\nHost: t\r\n" + manyFields + "\r\n", 431},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
  };
  for (const auto& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.request);  // the server may close before all of it is sent
    const auto replies = connection.Read(1, 10s);
    ASSERT_EQ(replies.size(), 1u) << c.why;
    EXPECT_EQ(replies[0].status, c.status) << c.why;
    // Even input that is not HTTP gets a JSON body with a positive error code.
    EXPECT_GT(json::parse(replies[0].body, nullptr, false)["error"].value("code", 0), 0) << c.why;
    // The connection has to end after a refusal: body bytes still on their way would otherwise be
    // read as the next request.
    EXPECT_TRUE(connection.ClosedWithin(5s)) << c.why;
  }
  EXPECT_EQ(Exchange(HttpGet("/v1/health")).status, 200);
}

TEST_F(ConnectionLimits, PipelinedAndKeptAliveRequestsAreAnsweredInOrder) {
  Start(ShortDeadlines());
  RawConnection connection(Port());
  connection.Send(HttpGet("/v1/health") + HttpGet("/v1/news") + HttpGet("/v1/nowhere") +
                  HttpPost("/v1/title-data", R"({"keys":["PickUpImageNo"]})") + HttpGet("/v1/health/live"));
  const auto replies = connection.Read(5, 10s);
  ASSERT_EQ(replies.size(), 5u);
  const std::vector<int> statuses = {replies[0].status, replies[1].status, replies[2].status, replies[3].status,
                                     replies[4].status};
  // News and title data were asked for without a ticket, hence the two 401s. Neighbouring statuses
  // differ, so two adjacent replies in the wrong order would show.
  EXPECT_EQ(statuses, (std::vector<int>{200, 401, 404, 401, 200}));
  // No small cap on requests per connection.
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(connection.Send(HttpGet("/v1/health"))) << i;
    ASSERT_EQ(connection.Read(1, 10s).size(), 1u) << i;
  }
}

TEST_F(ConnectionLimits, StalledPeersAreClosedAtTheirDeadline) {
  Start(ShortDeadlines());
  struct Case {
    const char* why;
    std::string sent;
    // Replies expected before the close. An unfinished request gets none, not even an error
    // status.
    std::size_t answers;
  };
  const std::vector<Case> cases = {
      {"silent", "", 0},
      {"half a header", "GET /v1/health HTTP/1.1\r\nHo", 0},
      {"a body shorter than its Content-Length",
       "POST /v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 100\r\n\r\n{\"userName\":", 0},
      {"idle after a kept-alive request", HttpGet("/v1/health"), 1},
  };
  for (const auto& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.sent);
    EXPECT_EQ(connection.Read(c.answers, 5s).size(), c.answers) << c.why;
    EXPECT_TRUE(connection.ClosedWithin(5s)) << c.why;
  }
  // One byte at a time never extends the deadline.
  RawConnection dripping(Port());
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  // Each pass sends a byte and then waits up to 50 ms for the close, so about six bytes fit into
  // the 300 ms deadline. If a byte restarted it, the peer would still be connected when the loop
  // gives up after 5 s.
  while (!closed && std::chrono::steady_clock::now() - start < 5s) {
    closed = !dripping.Send("G") || dripping.ClosedWithin(50ms);
  }
  EXPECT_TRUE(closed);
}

TEST_F(ConnectionLimits, SilentAndDrippingPeersNeverDelayAnHonestRequest) {
  ServerOptions options;
  options.threads = 2;  // the deadlines stay long: the stalled peers last the whole test
  Start(options);
  const std::string ticket = Ticket("honest-player");
  std::vector<std::unique_ptr<RawConnection>> silent, dripping;
  // Together 80 stalled connections face two server threads. If a waiting connection held a
  // thread, the honest request could not be answered in time.
  for (int i = 0; i < 64; ++i) silent.push_back(std::make_unique<RawConnection>(Port()));
  for (int i = 0; i < 16; ++i) dripping.push_back(std::make_unique<RawConnection>(Port()));
  std::atomic<bool> done{false};
  std::thread dripper([&] {
    for (std::size_t byte = 0; !done; ++byte) {
      // The request line is 25 bytes long and starts again after the last one. No blank line is
      // ever sent, so the header never ends.
      for (auto& connection : dripping) connection->Send(std::string(1, "POST /v1/login HTTP/1.1\r\n"[byte % 25]));
      std::this_thread::sleep_for(20ms);
    }
  });
  std::this_thread::sleep_for(200ms);  // every stalled connection is open and dripping
  // A liveness check, not a benchmark: the quickest of three is far under the bound on a busy machine.
  EXPECT_LT(HonestRequestTime(ticket), 100ms);
  // The flag must be set before join, or the dripper would loop for ever. The check above is an
  // EXPECT for the same reason: leaving the test early would destroy a thread that is still
  // joinable, which terminates the process.
  done = true;
  dripper.join();
}

TEST_F(ConnectionLimits, ConnectionsOverTheCapAreClosedAtOnce) {
  ServerOptions options = ShortDeadlines();
  options.limits.maxConnections = 4;
  // Longer than the test needs, so that the held connections are not closed as idle and free their
  // places too early.
  options.limits.idleTimeout = 10s;
  Start(options);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(Port()));
    held.back()->Send(HttpGet("/v1/health"));
    ASSERT_EQ(held.back()->Read(1, 10s).size(), 1u);  // accepted and kept alive
  }
  RawConnection over(Port());
  over.Send(HttpGet("/v1/health"));
  // The fifth connection is closed without any status, so a client sees a lost connection and not
  // an error reply.
  EXPECT_TRUE(over.Read(1, 2s).empty());
  EXPECT_TRUE(over.ClosedWithin(2s));
  held.pop_back();
  // The freed place serves again once the server has seen the close.
  int status = 0;
  // Up to 50 pauses of 50 ms give the server about 2.5 s to notice the close.
  for (int tries = 0; tries < 50 && status != 200; ++tries) {
    status = Exchange(HttpGet("/v1/health")).status;
    if (status != 200) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(status, 200);
}

TEST_F(ConnectionLimits, ASecondServerCannotTakeAPortInUse) {
  Start(ShortDeadlines());
  ServerOptions same;
  same.port = Port();
  // Bind should return false and leave the reason in BindError. A port-sharing option such as
  // SO_REUSEPORT could let both servers bind and split the connections between them.
  BackendServer second(backend->service, same);
  EXPECT_FALSE(second.Bind());
  EXPECT_NE(second.BindError().find("in use"), std::string::npos) << second.BindError();
  EXPECT_EQ(Exchange(HttpGet("/v1/health")).status, 200);
}

// Peak resident memory of this process, in MiB, since the last reset.
long PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives this value in kB: "VmHWM: 204800 kB" becomes 200. The text after the number
    // is ignored by stol, and a status without this line gives 0.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  }
  return 0;
}

TEST_F(ConnectionLimits, ParallelRegistrationsStayWithinTheHashingMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine, so resident memory says nothing here";
#endif
  ServerOptions options;
  options.threads = 4;
  options.hashThreads = 2;  // the production hash: 2 x 64 MiB at most
  ServiceSettings settings = RunningBackend::Settings();
  settings.passwordStrength = Credentials::Strength::Interactive;
  // All 64 registrations come from one address, so its limit has to be above 64.
  settings.maxRegistrationsPerAddress = 100;
  Start(options, settings);
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to what is resident now
  // Taken after Start, so the memory of the running server itself is not counted as growth.
  const long before = PeakResidentMiB();
  std::vector<std::unique_ptr<RawConnection>> players;
  // Every request is sent before the first reply is read, so the registrations pile up. Hashed all
  // at once they would need 64 x 64 MiB, or 4 GiB.
  for (int i = 0; i < 64; ++i) {
    players.push_back(std::make_unique<RawConnection>(Port()));
    players.back()->Send(
        HttpPost("/v1/register", json{{"userName", "player-" + std::to_string(i)}, {"password", "password-1"}}.dump()));
  }
  for (auto& player : players) {
    const auto replies = player->Read(1, 120s);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 200);
  }
  const long grown = PeakResidentMiB() - before;
  // Two hashes of 64 MiB each plus 32 MiB for everything else: 160 MiB.
  EXPECT_LE(grown, 2 * 64 + 32) << "MiB more at the peak";
  EXPECT_EQ(store->ListAccounts().size(), 64u);
}

}  // namespace
}  // namespace yorunagi::server::testing
