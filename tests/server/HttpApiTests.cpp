/*
 * Exercises the HTTP interface from the client's side against a running server: accounts, logins,
 * tickets, title data, news, health checks and TLS. The main fixture runs its tests on SQLite and
 * on PostgreSQL, with one backend and one HTTP client that a test can replace when it needs other
 * options. Tests reach the server through HTTP but also change the store or database behind its
 * back, to show that it notices. Ticket lifetimes and login limits follow a clock that the tests
 * move forward instead of waiting. Requests that must come from another address use raw sockets,
 * since the shared client sets no source address.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "TestBackend.hpp"
#include "TestStores.hpp"
#include "server/BackendServer.hpp"

namespace yorunagi::server::testing {
namespace {

using nlohmann::json;

// An answer reduced to what the tests compare. Status 0 means that no answer came. Code gives 0
// when there is no error object and -1 when the error has no code, so a check for a code above 0
// demands a real one. A body that is not a JSON object counts as having no error.
struct Reply {  // NOLINT(bugprone-exception-escape): its implicit move is json's, which does not throw
  int status = 0;
  json body;
  int Code() const { return body.contains("error") ? body["error"].value("code", -1) : 0; }
  std::string Message() const { return body.contains("error") ? body["error"].value("message", "") : ""; }
};

class HttpApi : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the store is used.
    if (IsSkipped()) return;
    backend = std::make_unique<RunningBackend>(*store, now);
    ASSERT_TRUE(backend->started);
    client = std::make_unique<httplib::Client>("127.0.0.1", backend->server.Port());
  }

  // Stops the old backend before the new one starts on the same store, and rebuilds the client
  // because the port may differ. The store stays open: accounts, tickets and counted login
  // failures carry over, and a test that needs a clean count has to move the clock.
  void Restart(const ServerOptions& options, const ServiceSettings& settings = RunningBackend::Settings()) {
    client.reset();
    backend.reset();
    backend = std::make_unique<RunningBackend>(*store, now, options, settings);
    ASSERT_TRUE(backend->started);
    client = std::make_unique<httplib::Client>("127.0.0.1", backend->server.Port());
  }

  // The status of a request sent from another loopback address, optionally through a proxy
  // that names `forwardedFor` as the client.
  int PostFrom(const std::string& address, const std::string& path, const std::string& name,
               const std::string& password, const std::string& forwardedFor = "") {
    // A raw connection is used because it can be given a source address. A missing reply comes
    // back as status 0, which matches none of the expected statuses.
    RawConnection connection(backend->server.Port(), address);
    const std::string headers = forwardedFor.empty() ? "" : "X-Forwarded-For: " + forwardedFor + "\r\n";
    connection.Send(HttpPost(path, json{{"userName", name}, {"password", password}}.dump(), headers));
    const auto replies = connection.Read(1, std::chrono::seconds(20));
    return replies.empty() ? 0 : replies[0].status;
  }
  int LoginFrom(const std::string& address, const std::string& name, const std::string& password,
                const std::string& forwardedFor = "") {
    return PostFrom(address, "/v1/login", name, password, forwardedFor);
  }
  Reply Get(const std::string& path) { return ToReply(client->Get(path.c_str())); }

  static Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so the test
    // can still compare the status.
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
  }
  Reply Post(const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Headers headers;
    // An empty ticket means no Authorization header at all, which is how the tests send a request
    // without one. News differs: it sends the header even with nothing after "Bearer".
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    return ToReply(client->Post(path.c_str(), headers, body, "application/json"));
  }
  Reply Register(const std::string& name, const std::string& password) {
    return Post("/v1/register", json{{"userName", name}, {"password", password}}.dump());
  }
  Reply Login(const std::string& name, const std::string& password) {
    return Post("/v1/login", json{{"userName", name}, {"password", password}}.dump());
  }
  // Registers the name first, so it can be used once per name and store; a second call would meet
  // the name clash. Tests that only need another ticket call Login.
  std::string TicketFor(const std::string& name, const std::string& password = "password-1") {
    EXPECT_EQ(Register(name, password).status, 200);
    const Reply login = Login(name, password);
    EXPECT_EQ(login.status, 200);
    return login.body.value("ticket", "");
  }
  Reply TitleData(const std::string& ticket) {
    // No test publishes "Missing", so a good answer has to leave it out and still succeed.
    return Post("/v1/title-data", R"({"keys":["PickUpImageNo","StageList","Missing"]})", ticket);
  }
  Reply News(const std::string& ticket) {
    httplib::Headers headers{{"Authorization", "Bearer " + ticket}};
    return ToReply(client->Get("/v1/news", headers));
  }

  // Seconds, as the service sees them. It is atomic because server threads read it while a test
  // moves it forward.
  std::atomic<std::int64_t> now{1'000'000};
  std::unique_ptr<RunningBackend> backend;
  std::unique_ptr<httplib::Client> client;
};

TEST_P(HttpApi, RegisteredPlayerLogsInAndReadsTitleDataAndNews) {
  store->PublishTitleData({{"PickUpImageNo", "10"}, {"StageList", "{}"}, {"Secret", "x"}});
  store->PublishNews({{"Welcome", "Hello", 1}, {"Second", "More", 2}});
  const std::string ticket = TicketFor("player01");
  EXPECT_EQ(ticket.size(), 64u);

  const Reply data = TitleData(ticket);
  ASSERT_EQ(data.status, 200);
  // The whole object is compared: "Secret" is published but was not asked for, so its presence
  // would fail the test, as would an entry for "Missing".
  EXPECT_EQ(data.body["data"], (json{{"PickUpImageNo", "10"}, {"StageList", "{}"}}));

  const Reply news = News(ticket);
  ASSERT_EQ(news.status, 200);
  ASSERT_EQ(news.body["news"].size(), 2u);
  EXPECT_EQ(news.body["news"][0]["title"], "Welcome");
  EXPECT_EQ(news.body["news"][1]["body"], "More");

  // The ticket itself is never stored; only its hash is.
  for (const auto& account : store->ListAccounts()) EXPECT_EQ(account.passwordHash.rfind("$argon2id$", 0), 0u);
}

TEST_P(HttpApi, NewsPerLanguageIsServedBesideItsPlainTextsForOlderClients) {
  store->PublishNews(
      {{"夜 / Night", "本文\nBody", 1, {{"ja", "夜"}, {"en", "Night"}}, {{"ja", "本文"}, {"en", "Body"}}},
       {"Plain", "Text", 2}});
  const Reply news = News(TicketFor("player02"));
  ASSERT_EQ(news.status, 200);
  const json& perLanguage = news.body["news"][0];
  EXPECT_EQ(perLanguage["title"], "夜 / Night");
  EXPECT_EQ(perLanguage["titles"], (json{{"ja", "夜"}, {"en", "Night"}}));
  EXPECT_EQ(perLanguage["bodies"], (json{{"ja", "本文"}, {"en", "Body"}}));
  const json& plain = news.body["news"][1];
  EXPECT_EQ(plain["title"], "Plain");
  // The extra fields must be absent, not empty, when an item has no texts per language. The item
  // above has both forms, so a client that knows only title and body can read either.
  EXPECT_FALSE(plain.contains("titles") || plain.contains("bodies"));
}

TEST_P(HttpApi, NameClashSaysUserNameAlreadyExists) {
  ASSERT_EQ(Register("taken-name", "password-1").status, 200);
  const Reply clash = Register("taken-name", "password-2");
  EXPECT_EQ(clash.status, 409);
  EXPECT_NE(clash.Message().find("User name already exists"), std::string::npos);
  EXPECT_EQ(Login("taken-name", "password-2").status, 401);  // the first password stays
}

TEST_P(HttpApi, NamesWithSqlMetacharactersAreStoredLiterally) {
  // Pasted into an SQL statement, this name would close the value list and empty the accounts
  // table. Registering a second name and still finding two accounts shows that it was stored as
  // plain data. TicketFor also logs in with it, which covers the lookup.
  const std::string name = "x'); DELETE FROM accounts;--";
  TicketFor(name);
  TicketFor("plain-name");
  ASSERT_EQ(store->ListAccounts().size(), 2u);
  EXPECT_EQ(store->ListAccounts()[0].userName, name);
}

TEST_P(HttpApi, WrongPasswordAndUnknownNameAreRefusedAlike) {
  TicketFor("player02", "right-password");
  const Reply wrong = Login("player02", "wrong-password");
  const Reply unknown = Login("nobody-here", "right-password");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(unknown.status, 401);
  // The bodies must match as well as the statuses, or the answer would tell a caller which names
  // exist.
  EXPECT_EQ(wrong.body, unknown.body);
  EXPECT_FALSE(wrong.body.contains("ticket"));
}

TEST_P(HttpApi, MissingForgedExpiredAndRevokedTicketsAreNotAuthenticated) {
  const std::string ticket = TicketFor("player03");
  std::string forged = ticket;
  // Changes one character and keeps the length, so the ticket can be refused only for its value.
  // The choice between 'a' and 'b' ensures that the character really changes.
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  for (const std::string& bad : {std::string(), forged, std::string("short"), std::string(64, 'z')}) {
    EXPECT_EQ(TitleData(bad).Code(), 1074) << bad;
    EXPECT_EQ(News(bad).Code(), 1074) << bad;
  }
  EXPECT_EQ(TitleData(ticket).status, 200);

  now += 3600;  // the lifetime has passed
  EXPECT_EQ(TitleData(ticket).Code(), 1074);
  EXPECT_EQ(TitleData(ticket).status, 401);

  // A new login works after the old ticket has run out, so expiry ends the ticket and not the
  // account.
  const std::string fresh = Login("player03", "password-1").body.value("ticket", "");
  EXPECT_EQ(News(fresh).status, 200);
  EXPECT_EQ(TitleData(fresh).status, 200);
  // Revoked directly in the store, without the server being told. The same ticket worked a moment
  // ago, so an earlier successful check must not be reused for the next request.
  store->RevokeTickets(store->FindAccount("player03")->id);
  EXPECT_EQ(News(fresh).Code(), 1074);
  EXPECT_EQ(TitleData(fresh).Code(), 1074);
}

// Checks in flight together share database connections: each answer must still be its own.
TEST_P(HttpApi, ParallelTitleDataRequestsEachGetTheirOwnTicketsAnswer) {
  store->PublishTitleData({{"PickUpImageNo", "7"}});
  const std::string valid = TicketFor("reader-1");
  const std::string revoked = TicketFor("reader-2");
  store->RevokeTickets(store->FindAccount("reader-2")->id);
  const std::string forged = std::string(63, '0') + "1";
  const std::vector<std::pair<std::string, int>> cases = {{valid, 200}, {revoked, 401}, {forged, 401}};
  std::atomic<int> wrong{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 8; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client own("127.0.0.1", backend->server.Port());
      for (int i = 0; i < 60; ++i) {
        // The threads start at different places in the list: thread 0 with the valid ticket,
        // thread 1 with the revoked one, thread 2 with the forged one. Different tickets are
        // therefore checked side by side, and an answer handed to the wrong request shows up as a
        // wrong status.
        const auto& [ticket, status] = cases[(c + i) % cases.size()];
        const auto result = own.Post("/v1/title-data", {{"Authorization", "Bearer " + ticket}},
                                     R"({"keys":["PickUpImageNo"]})", "application/json");
        // A 200 has to carry the published value too; a matching status alone would let an empty
        // answer pass.
        const bool right = result && result->status == status &&
                           (status != 200 || json::parse(result->body)["data"].value("PickUpImageNo", "") == "7");
        if (!right) ++wrong;
      }
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(wrong, 0);
}

// The database may end connections (a restart, an operator): requests fail for a moment, then serve.
TEST_P(HttpApi, TitleDataServesAgainAfterTheDatabaseEndsItsConnections) {
  if (GetParam() == StoreKind::Sqlite) return;  // no connections to end
  const std::string ticket = TicketFor("survivor");
  // Makes sure that the server has used its database connections before they are ended. The
  // statement below spares the connection it runs on.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TitleData(ticket).status, 200);
  database->Execute(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
      "pg_backend_pid()");
  int status = 0;
  for (int attempt = 0; attempt < 40 && status != 200; ++attempt) {
    status = TitleData(ticket).status;
    // During the outage 503 is the one failure allowed. A 401 would tell a player with a good
    // ticket to log in again. With 40 attempts and pauses of 100 ms, the server has about 4 s to
    // recover.
    EXPECT_TRUE(status == 200 || status == 503) << status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TitleData(ticket).status, 200);
}

TEST_P(HttpApi, FailedLoginsAreLimitedPerAccountAndPerAddress) {
  TicketFor("victim", "right-password");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Login("victim", "guess-" + std::to_string(i)).status, 401);
  // Locked for the window even with the right password, then open again.
  EXPECT_EQ(Login("victim", "right-password").status, 429);
  // The window is 15 minutes, 900 s; one second more puts the failures outside it.
  now += 15 * 60 + 1;
  EXPECT_EQ(Login("victim", "right-password").status, 200);

  // Spread over names, the same address runs into its own limit.
  for (int i = 0; i < 5; ++i) Login("name-" + std::to_string(i), "password-x");
  EXPECT_EQ(Login("victim", "right-password").status, 429);
}

TEST_P(HttpApi, MalformedAndOversizedRequestsAreRefusedCleanly) {
  const std::string ticket = TicketFor("player04");
  struct Case {
    std::string path;
    std::string body;
    int status;
  };
  // The escapes inside the raw strings belong to JSON: the server receives a backslash sequence
  // and gets the tab, NUL or line break only after parsing. The 5,000 braces would also be broken
  // JSON, so 413 instead of 400 shows that the size is judged before the body is parsed.
  const std::vector<Case> cases = {
      {"/v1/register", "", 400},
      {"/v1/register", "not json", 400},
      {"/v1/register", "[1,2]", 400},
      {"/v1/register", R"({"userName":5,"password":"password-1"})", 400},
      {"/v1/register", R"({"userName":"ab","password":"password-1"})", 400},
      {"/v1/register", R"({"userName":"tab\tname","password":"password-1"})", 400},
      {"/v1/register", R"({"userName":"okname","password":"short"})", 400},
      {"/v1/login", R"({"userName":"player04"})", 400},
      {"/v1/title-data", R"({"keys":"PickUpImageNo"})", 400},
      {"/v1/title-data", R"({"keys":[1]})", 400},
      {"/v1/title-data", R"({"keys":[""]})", 400},
      {"/v1/title-data", json{{"keys", std::vector<std::string>(65, "k")}}.dump(), 400},
      {"/v1/title-data", json{{"keys", {std::string(129, 'k')}}}.dump(), 400},
      {"/v1/title-data", R"({"keys":["PickUpImageNo\u0000x"]})", 400},  // PostgreSQL would cut it at the NUL
      {"/v1/title-data", R"({"keys":["Pick\nUpImageNo"]})", 400},
      {"/v1/title-data", R"({"keys":[[[[[[[[[["PickUpImageNo"]]]]]]]]]]})", 400},
      {"/v1/login", R"({"userName":"player04","password":"password-1","x":[[[[[[[[[[]]]]]]]]]]})", 400},
      {"/v1/login", std::string(5000, '{'), 413},
      {"/v1/unknown", "{}", 404},
  };
  for (const auto& c : cases) {
    // A valid ticket goes with every case, so a refusal is about the path or the body and cannot
    // be a 401 in disguise.
    const Reply reply = Post(c.path, c.body, ticket);
    EXPECT_EQ(reply.status, c.status) << c.path << " " << c.body.substr(0, 60);
    EXPECT_GT(reply.Code(), 0) << c.path << " " << c.body.substr(0, 60);
  }
  EXPECT_EQ(TitleData(ticket).status, 200);  // still serving
}

TEST_P(HttpApi, TwoServersOnOneStoreShareAccountsAndTickets) {
  store->PublishTitleData({{"PickUpImageNo", "12"}});
  // A second store object on the same database, as a second server process would have. The account
  // and ticket are made through the first server, so the second can know them only from the
  // database.
  auto secondStore = database->Open();
  RunningBackend second(*secondStore, now);
  ASSERT_TRUE(second.started);
  const std::string ticket = TicketFor("roaming");

  httplib::Client other("127.0.0.1", second.server.Port());
  const auto result = other.Post("/v1/title-data", {{"Authorization", "Bearer " + ticket}},
                                 R"({"keys":["PickUpImageNo"]})", "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(json::parse(result->body)["data"]["PickUpImageNo"], "12");
}

TEST_P(HttpApi, LookAlikesOfATakenNameAreRefused) {
  ASSERT_EQ(Register("alice", "password-1").status, 200);
  ASSERT_EQ(Register("jos\u00e9", "password-1").status, 200);  // é as one character (NFC)
  struct Case {
    const char* why;
    std::string name;
    int status;
  };
  // Two kinds of refusal: 409 means that the name looks like one already taken, 400 that it
  // contains something no name may contain, whether or not it resembles another. "alicia" shows
  // that a merely similar name is still free.
  const std::vector<Case> cases = {
      {"other case", "Alice", 409},
      {"Cyrillic a", "\u0430lice", 409},
      {"Ukrainian i", "al\u0456ce", 409},
      {"fullwidth letters", "\uff41\uff4c\uff49\uff43\uff45", 409},
      {"e and a combining accent (NFD)", "jose\u0301", 409},
      {"trailing space", "alice ", 400},
      {"leading space", " alice", 400},
      {"zero-width space", "ali\u200bce", 400},
      {"right-to-left override", "\u202ealice", 400},
      {"C1 control", "ali\u0085ce", 400},
      {"a name of its own", "alicia", 200},
  };
  for (const auto& c : cases) EXPECT_EQ(Register(c.name, "password-2").status, c.status) << c.why;
  // The bytes FF and FE never occur in valid UTF-8, so the body is refused as a whole. They are
  // written by hand because the JSON library would not serialise them.
  EXPECT_EQ(Post("/v1/register", "{\"userName\":\"ali\xff\xfe\",\"password\":\"password-2\"}").status, 400);
  // The two names registered first and "alicia"; the refused ones left nothing behind.
  EXPECT_EQ(store->ListAccounts().size(), 3u);
  // Either spelling logs into the one account.
  EXPECT_EQ(Login("jose\u0301", "password-1").status, 200);
  EXPECT_EQ(Login("jos\u00e9", "password-1").status, 200);
}

TEST_P(HttpApi, AccountsFromBeforeNormalisingKeepTheirNamesAndGetLookAlikeKeys) {
  // As an older server left them: no key, one name decomposed (NFD).
  TicketFor("older-name", "password-1");
  TicketFor("older-nfd", "password-1");
  database->Execute("UPDATE accounts SET name_key = NULL");
  database->Execute("UPDATE accounts SET user_name = 'jose\u0301' WHERE user_name = 'older-nfd'");
  // Stands for the first start of a newer server on old rows. The store object stays open
  // throughout, so the look-alike keys checked below cannot come from opening the database again.
  Restart({});
  EXPECT_EQ(Register("Older-Name", "password-2").status, 409);
  EXPECT_EQ(Register("jos\u00e9", "password-2").status, 409);
  EXPECT_EQ(Login("jose\u0301", "password-1").status, 200);
  EXPECT_EQ(Login("older-name", "password-1").status, 200);
}

TEST_P(HttpApi, GuessesFromElsewhereNeverLockTheOwnerOut) {
  TicketFor("owner", "right-password");
  std::vector<int> guesses;
  // The first three guesses are checked and fail (401); the other nine are refused without regard
  // to the password (429). The count belongs to the name together with the address, which is why
  // the owner can still log in from two other addresses below.
  for (int i = 0; i < 12; ++i) guesses.push_back(LoginFrom("127.0.0.2", "owner", "guess-" + std::to_string(i)));
  EXPECT_EQ(std::count(guesses.begin(), guesses.end(), 401), 3);
  EXPECT_EQ(std::count(guesses.begin(), guesses.end(), 429), 9);
  EXPECT_EQ(LoginFrom("127.0.0.2", "owner", "right-password"), 429);  // the guessing address stays locked
  EXPECT_EQ(LoginFrom("127.0.0.3", "owner", "right-password"), 200);
  EXPECT_EQ(Login("owner", "right-password").status, 200);
}

TEST_P(HttpApi, ParallelGuessesNeverOvershootTheLimit) {
  ServerOptions options;
  // Lets up to eight passwords be checked at the same time. If a failure were counted only after
  // its check, several guesses could pass the limit of three before the first was recorded, so a
  // place has to be reserved beforehand.
  options.hashThreads = 8;
  Restart(options);
  TicketFor("target", "right-password");
  std::atomic<int> wrong{0}, limited{0};
  std::vector<std::thread> guessers;
  for (int i = 0; i < 40; ++i) {
    guessers.emplace_back([&, i] {
      const int status = LoginFrom("127.0.0.4", "target", "guess-" + std::to_string(i));
      if (status == 401) ++wrong;
      if (status == 429) ++limited;
    });
  }
  for (auto& guesser : guessers) guesser.join();
  EXPECT_EQ(wrong.load(), 3);
  // Together with the three wrong ones this accounts for all 40 requests. A request without a
  // reply has status 0, is counted in neither group and makes the test fail.
  EXPECT_EQ(limited.load(), 37);
}

TEST_P(HttpApi, ForwardedForNamesTheClientOnlyFromATrustedProxy) {
  struct Case {
    bool trusted;
    int ownerStatus;
  };
  for (const auto& c : {Case{false, 429}, Case{true, 200}}) {
    ServerOptions options;
    if (c.trusted) options.trustedProxies = {"127.0.0.1"};
    Restart(options);
    now += 15 * 60 + 1;  // the previous case's failures are over
    // Separate names, because the store and its accounts outlive the restart.
    const std::string owner = c.trusted ? "proxied-owner" : "direct-owner";
    TicketFor(owner);
    // Each failure comes from another client, and each claims the owner's address first.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(LoginFrom("127.0.0.1", "name-" + std::to_string(i), "password-x",
                          "198.51.100.7, 203.0.113." + std::to_string(i)),
                401);
    }
    // Without trust every failure counted for the proxy's own address.
    EXPECT_EQ(LoginFrom("127.0.0.1", owner, "password-1", "198.51.100.7"), c.ownerStatus) << c.trusted;
  }
}

TEST_P(HttpApi, RegistrationsAreLimitedPerAddress) {
  ServiceSettings settings = RunningBackend::Settings();
  settings.maxRegistrationsPerAddress = 4;
  Restart({}, settings);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PostFrom("127.0.0.5", "/v1/register", "newcomer-" + std::to_string(i), "password-1"), 200);
  EXPECT_EQ(PostFrom("127.0.0.5", "/v1/register", "newcomer-4", "password-1"), 429);
  // The name refused a moment ago is accepted from another address. This also shows that the
  // refused registration created no account, since the answer would then be 409.
  EXPECT_EQ(PostFrom("127.0.0.6", "/v1/register", "newcomer-4", "password-1"), 200);
}

TEST_P(HttpApi, APublicationFromAnotherProcessIsServedAtOnce) {
  store->PublishTitleData({{"PickUpImageNo", "1"}});
  const std::string ticket = TicketFor("reader");
  // Reading once before the second publication matters: anything the server keeps from this answer
  // is out of date when the next request arrives.
  EXPECT_EQ(TitleData(ticket).body["data"]["PickUpImageNo"], "1");
  database->Open()->PublishTitleData({{"PickUpImageNo", "2"}});  // as the admin command does
  EXPECT_EQ(TitleData(ticket).body["data"]["PickUpImageNo"], "2");
}

TEST_P(HttpApi, ReadyFailsWhileTheStoreIsUnreachableLiveDoesNot) {
  EXPECT_EQ(Get("/v1/health/ready").status, 200);
  EXPECT_EQ(Get("/v1/health/live").status, 200);
  if (GetParam() == StoreKind::Sqlite) return;  // an open SQLite file stays reachable
  // The ticket has to be obtained while the store still works. Afterwards it can no longer be
  // checked, and the answer must be 503 and not 401, since nothing is known to be wrong with it.
  const std::string ticket = TicketFor("waiting");
  database.reset();  // drops the database and ends its connections
  const Reply ready = Get("/v1/health/ready");
  EXPECT_EQ(ready.status, 503);
  EXPECT_EQ(ready.Code(), 1500);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TitleData(ticket).status, 503);
  // Liveness must not depend on the store: restarting the server would not bring a lost database
  // back.
  EXPECT_EQ(Get("/v1/health/live").status, 200);
  EXPECT_EQ(Get("/v1/health").status, 200);
}

// The name generator puts the store's kind into each test name, so a failure shows which store it
// concerns. GoogleTest accepts only letters, digits and underscores there, and the names must
// differ.
INSTANTIATE_TEST_SUITE_P(Stores, HttpApi, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return KindName(info.param); });

TEST(HttpsApi, ServesOverTlsWithTheGivenCertificate) {
  // The process id keeps test runs at the same time from overwriting each other's files.
  const auto folder = std::filesystem::temp_directory_path() / ("yn-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string cert = (folder / "cert.pem").string();
  const std::string key = (folder / "key.pem").string();
  // A self-signed certificate for the address the client connects to, so the host check passes.
  // Its key has no passphrase, so the server can load it unattended.
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                              " -out " + cert + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";

  std::string skipReason;
  auto database = TestDatabase::Create(StoreKind::Sqlite, skipReason);
  auto store = database->Open();
  std::atomic<std::int64_t> now{0};
  ServerOptions options;
  options.certificateFile = cert;
  options.privateKeyFile = key;
  RunningBackend backend(*store, now, options);
  ASSERT_TRUE(backend.started);
  EXPECT_TRUE(backend.server.IsTls());

  httplib::SSLClient client("127.0.0.1", backend.server.Port());
  // The certificate is self-signed and so acts as its own authority. With verification switched
  // on, the request succeeds only if the server presents this certificate.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  const auto result = client.Get("/v1/health");
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, 200);

  httplib::Client plain("127.0.0.1", backend.server.Port());
  EXPECT_FALSE(plain.Get("/v1/health"));  // no plain HTTP on a TLS port
  std::filesystem::remove_all(folder);
}

TEST(HttpsApi, RefusesAMissingCertificate) {
  std::string skipReason;
  auto database = TestDatabase::Create(StoreKind::Sqlite, skipReason);
  auto store = database->Open();
  BackendService service(*store, RunningBackend::Settings());
  ServerOptions options;
  options.certificateFile = "/nonexistent/cert.pem";
  // First a certificate without a key, then both paths with no files behind them. Each has to stop
  // the server in its constructor, because carrying on without TLS would send passwords in the
  // clear.
  EXPECT_THROW(BackendServer(service, options), std::runtime_error);
  options.privateKeyFile = "/nonexistent/key.pem";
  EXPECT_THROW(BackendServer(service, options), std::runtime_error);
}

}  // namespace
}  // namespace yorunagi::server::testing
