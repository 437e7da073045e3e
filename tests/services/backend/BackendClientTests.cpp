/*
 * Tests the game's online clients: the embedded backend over a store file, the HTTP backend
 * against small loopback servers, and the functions that turn HTTP responses into values or
 * errors. Calls answer through callbacks that arrive on the main-thread queue, so a test starts a
 * call, pumps frames with PumpUntil and then reads what an Outcome recorded. The last tests check
 * that a closed backend or a destroyed CallbackScope no longer calls back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/net/MainThreadQueue.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "server/SqliteStore.hpp"
#include "services/backend/BackendAnswers.hpp"
#include "services/backend/CallbackScope.hpp"
#include "services/backend/EmbeddedBackend.hpp"
#include "services/backend/HttpBackend.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

using platform::MainThreadQueue;

// Runs frames' systems (which drain the main-thread queue) until `done` or a few seconds pass.
bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is checked before the clock, so a call that has already answered succeeds
  // without a tick. The callbacks run inside TickAll on the test's own thread, which is why
  // Outcome needs no lock.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    platform::FrameSystems::TickAll(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The outcome of one call: which callback ran, with what.
struct Outcome {
  bool succeeded = false;
  std::optional<BackendError> error;
  Backend::TitleData data;
  std::vector<TitleNewsEntry> news;
  bool Done() const { return succeeded || error.has_value(); }

  // The callbacks made here and below keep a pointer to this Outcome, so it has to stay in place
  // until the call has answered.
  Backend::Done OnSuccess() {
    return [this] { succeeded = true; };
  }
  Backend::Failed OnError() {
    return [this](const BackendError& e) { error = e; };
  }
  Backend::GotTitleData OnData() {
    return [this](const Backend::TitleData& d) { succeeded = true, data = d; };
  }
  Backend::GotNews OnNews() {
    return [this](const std::vector<TitleNewsEntry>& n) { succeeded = true, news = n; };
  }
};

class EmbeddedBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts with an empty queue, so that a callback left by an earlier test does not run during
    // this one.
    MainThreadQueue::Clear();
    EmbeddedBackend::Options options;
    options.storeFile = folder / "OnlineBackend.db";
    options.contentFolder = YORUNAGI_SOURCE_ASSETS "/Online";
    options.passwordStrength = server::Credentials::Strength::Minimum;
    backend = std::make_unique<EmbeddedBackend>(options);
    // An empty StartError means the backend opened its store; the broken-file test below relies on
    // the opposite.
    ASSERT_EQ(backend->StartError(), "");
  }

  // Makes one call and pumps until it answers. Before the first tick it checks that nothing has
  // answered yet, because game code may rely on its callbacks running after the call has returned.
  Outcome Wait(const std::function<void(Outcome&)>& call) {
    Outcome outcome;
    call(outcome);
    EXPECT_FALSE(outcome.Done()) << "a callback ran inside the call";
    EXPECT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    return outcome;
  }
  void RegisterAndLogin(const std::string& name) {
    // A failed ASSERT leaves only this helper, not the test that called it. On success the login
    // stays with the backend, so later calls pass no ticket.
    ASSERT_TRUE(Wait([&](Outcome& o) {
                  backend->RegisterUser(name, "password-16chars", o.OnSuccess(), o.OnError());
                }).succeeded);
    ASSERT_TRUE(
        Wait([&](Outcome& o) { backend->Login(name, "password-16chars", o.OnSuccess(), o.OnError()); }).succeeded);
  }

  // Declared before the backend, so it is destroyed after it: the store is closed before its
  // folder is removed.
  test_support::TempFolder folder{"yn-online"};
  std::unique_ptr<EmbeddedBackend> backend;
};

TEST_F(EmbeddedBackendTest, RegisterLoginThenShippedTitleDataAndNewsArriveOnTheMainThread) {
  RegisterAndLogin("abcdefghijklmna1");
  // Four keys are asked for and three come back. A key the server does not know is left out of the
  // answer and does not make the whole call fail.
  const Outcome data = Wait([&](Outcome& o) {
    backend->GetTitleData({"PickUpImageNo", "PickUpImageNo3", "StageList", "Absent"}, o.OnData(), o.OnError());
  });
  ASSERT_TRUE(data.succeeded);
  EXPECT_EQ(data.data.size(), 3u);
  EXPECT_EQ(data.data.at("PickUpImageNo"), "10");
  const auto stages = nlohmann::json::parse(data.data.at("StageList"));
  // StageList holds two parallel arrays, where the key at an index belongs to the value at the
  // same index, so their lengths must match.
  EXPECT_EQ(stages["keys"].size(), stages["values"].size());
  EXPECT_EQ(stages["values"][0]["titleNameKey"], "OnlineStage0001");

  const Outcome news = Wait([&](Outcome& o) { backend->GetTitleNews(o.OnNews(), o.OnError()); });
  ASSERT_TRUE(news.succeeded);
  ASSERT_FALSE(news.news.empty());
  EXPECT_NE(news.news[0].title.find("Welcome"), std::string::npos);
}

TEST_F(EmbeddedBackendTest, NameClashAndMissingOrRevokedLoginReportTheirErrors) {
  RegisterAndLogin("clashingname0a1");
  const Outcome clash = Wait(
      [&](Outcome& o) { backend->RegisterUser("clashingname0a1", "another-password", o.OnSuccess(), o.OnError()); });
  ASSERT_TRUE(clash.error);
  EXPECT_NE(clash.error->message.find("User name already exists"), std::string::npos);

  // Revokes the tickets behind the backend's back, so it still sends the one it got at login. The
  // refusal must read as a lost login.
  backend->Store()->RevokeTickets(backend->Store()->FindAccount("clashingname0a1")->id);
  const Outcome revoked = Wait([&](Outcome& o) { backend->GetTitleNews(o.OnNews(), o.OnError()); });
  ASSERT_TRUE(revoked.error);
  EXPECT_TRUE(revoked.error->IsNotAuthenticated());

  const Outcome wrong =
      Wait([&](Outcome& o) { backend->Login("clashingname0a1", "wrong-password", o.OnSuccess(), o.OnError()); });
  ASSERT_TRUE(wrong.error);
  // A wrong password is an error of another kind, so the game can tell it from a login that has
  // run out.
  EXPECT_FALSE(wrong.error->IsNotAuthenticated());
}

TEST_F(EmbeddedBackendTest, ABrokenStoreFileIsReportedOnEveryCallAndKept) {
  const auto file = folder / "broken.db";
  // The stream below lives in a block of its own, so the 45 bytes are written and the file is
  // closed before the backend opens it.
  const std::string text = "this is not a database, and it stays as it is";
  { std::ofstream(file) << text; }
  EmbeddedBackend::Options options;
  options.storeFile = file;
  options.contentFolder = YORUNAGI_SOURCE_ASSETS "/Online";
  EmbeddedBackend broken(options);
  EXPECT_NE(broken.StartError(), "");
  Outcome outcome;
  broken.Login("abcdefghijklmna1", "password-16chars", outcome.OnSuccess(), outcome.OnError());
  ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
  ASSERT_TRUE(outcome.error);
  // Code 0 marks an error that carries no server code; the unreachable-server test expects the
  // same.
  EXPECT_EQ(outcome.error->code, 0);
  // The unchanged size shows that the unreadable file was neither replaced by a new database nor
  // emptied.
  EXPECT_EQ(std::filesystem::file_size(file), text.size());
}

// A stand-in server on loopback that answers whatever a test wants.
class FakeServer {
 public:
  explicit FakeServer(std::function<void(const httplib::Request&, httplib::Response&)> answer) {
    server.Post(".*", answer);
    server.Get(".*", answer);
    // Binding happens here and not on the thread, so Url() has the real port as soon as the
    // constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~FakeServer() {
    // The thread sits in listen_after_bind until stop ends it, so the join must come second. A
    // handler that is still running has to finish first.
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST(HttpBackendAnswers, MalformedAnswersBecomeErrorsNeverCrashes) {
  struct Case {
    int status;
    std::string body;
  };
  // Each answer has to fail for all three readers, so rows that are valid JSON give every field a
  // wrong type or content. The row of 100000 opening brackets checks that deep nesting does not
  // exhaust the stack.
  const std::vector<Case> cases = {
      {200, ""},
      {200, "<html>proxy page</html>"},
      {200, "[]"},
      {200, R"({"ticket":42,"data":[],"news":{}})"},
      {200, R"({"ticket":"has space","data":{"k":1},"news":[{"title":1}]})"},
      {200, R"({"ticket":"","data":{"k":null},"news":[null]})"},
      {200, std::string(100000, '[')},
      {500, "{\"error\":7}"},
      {401, R"({"error":{"code":"1074"}})"},
      {302, ""},
  };
  for (const auto& c : cases) {
    const platform::HttpResponse response{c.status, c.body, ""};
    const std::string what = std::to_string(c.status) + " " + c.body.substr(0, 40);
    EXPECT_TRUE(std::holds_alternative<BackendError>(BackendAnswers::LoginTicket(response))) << what;
    EXPECT_TRUE(std::holds_alternative<BackendError>(BackendAnswers::TitleData(response))) << what;
    EXPECT_TRUE(std::holds_alternative<BackendError>(BackendAnswers::News(response))) << what;
    const auto error = std::get<BackendError>(BackendAnswers::TitleData(response));
    // This covers the 401 row too: its code is the string "1074", not the number, so it must not
    // count as a lost login.
    EXPECT_FALSE(error.IsNotAuthenticated()) << what;
    EXPECT_FALSE(error.message.empty()) << what;
  }
}

TEST(HttpBackendAnswers, NewsShowsTheGameLanguageThenTheOtherThenThePlainText) {
  struct Case {
    std::string entry;              // one element of "news"
    std::string japanese, english;  // title|body shown in each game language
  };
  // With only a Japanese text, English shows that one, and the other way round. Texts in neither
  // language, such as the "fr" body, give way to the plain field. In the last row "titles" is an
  // array and the Japanese body a number, so the title falls back to "Plain" and the body to the
  // English "Body".
  const std::vector<Case> cases = {
      {R"({"title":"夜 / Night","body":"b","titles":{"ja":"夜","en":"Night"},"bodies":{"ja":"本文","en":"Body"}})",
       "夜|本文", "Night|Body"},
      {R"({"title":"夜","body":"本文","titles":{"ja":"夜"},"bodies":{"ja":"本文"}})", "夜|本文", "夜|本文"},
      {R"({"title":"Night","body":"Body","titles":{"en":"Night"},"bodies":{"en":"Body"}})", "Night|Body", "Night|Body"},
      {R"({"title":"夜 / Night","body":"本文\nBody","publishedAt":3})", "夜 / Night|本文\nBody",
       "夜 / Night|本文\nBody"},
      {R"({"title":"Plain","body":"Text","titles":{"ja":"","en":""},"bodies":{"fr":"Texte"}})", "Plain|Text",
       "Plain|Text"},
      {R"({"title":"Plain","body":"Text","titles":["ja"],"bodies":{"ja":7,"en":"Body"}})", "Plain|Body", "Plain|Body"},
  };
  for (const auto& c : cases) {
    const platform::HttpResponse response{200, R"({"news":[)" + c.entry + "]}", ""};
    const auto read = BackendAnswers::News(response);
    ASSERT_TRUE(std::holds_alternative<std::vector<TitleNewsEntry>>(read)) << c.entry;
    const auto& entry = std::get<std::vector<TitleNewsEntry>>(read).at(0);
    // True asks for Japanese and false for English. Title and body are joined by a bar so that one
    // comparison covers both.
    EXPECT_EQ(entry.TitleIn(true) + "|" + entry.BodyIn(true), c.japanese) << c.entry;
    EXPECT_EQ(entry.TitleIn(false) + "|" + entry.BodyIn(false), c.english) << c.entry;
  }
}

TEST(HttpBackendAnswers, ServerErrorsKeepTheirCodeAndMessage) {
  // The counterpart of the malformed 401 above: with the number 1074 the error does count as a
  // lost login.
  const platform::HttpResponse response{401, R"({"error":{"code":1074,"message":"Please log in again"}})", ""};
  const auto error = std::get<BackendError>(BackendAnswers::News(response));
  EXPECT_TRUE(error.IsNotAuthenticated());
  EXPECT_EQ(error.message, "Please log in again");
}

TEST(HttpBackendCalls, AGarbledServerGivesAnErrorCallback) {
  MainThreadQueue::Clear();
  // The HTTP exchange itself succeeds and only the JSON breaks off, so the error has to come from
  // reading the body and still arrive through the queue.
  FakeServer garbled(
      [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"ticket\":", "application/json"); });
  HttpBackend backend(garbled.Url());
  Outcome outcome;
  backend.Login("abcdefghijklmna1", "password-16chars", outcome.OnSuccess(), outcome.OnError());
  ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->message, BackendAnswers::kNotUnderstood);
}

// A loopback port nobody listens on: bound for a moment, then closed again.
int ClosedLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port is left at 0, so bind lets the system choose a free one and getsockname then reads it
  // back in network byte order.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Unbound, the port reads 0, where nobody listens either.
  (void)::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

TEST(HttpBackendCalls, AnUnreachableServerOrBadAddressGivesAClearError) {
  MainThreadQueue::Clear();
  const int closedPort = ClosedLoopbackPort();
  // The first address is well formed but refuses the connection, while the second has a scheme
  // that is not HTTP. Both must end in the error callback with a message, not in an exception or
  // silence.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort), std::string("ftp://nowhere")}) {
    // Two seconds stay well below the ten that PumpUntil allows, so a slow attempt still reports
    // its own error first.
    HttpBackend backend(url, {std::chrono::seconds(2), std::chrono::seconds(2)});
    Outcome outcome;
    backend.GetTitleNews(outcome.OnNews(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); })) << url;
    ASSERT_TRUE(outcome.error) << url;
    EXPECT_EQ(outcome.error->code, 0);
    EXPECT_FALSE(outcome.error->message.empty());
  }
}

TEST(HttpBackendCalls, ClosingWithACallUnderWayNeitherWaitsNorCallsBack) {
  MainThreadQueue::Clear();
  std::promise<void> arrived;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> answered{false};
  // The handler runs on a server thread, hence the atomic flag and the promises. It must run only
  // once, since a second set_value on the same promise throws.
  FakeServer stuck([&, released](const httplib::Request&, httplib::Response& res) {
    arrived.set_value();
    // The limit lets the test end even if it never gets as far as the release.
    released.wait_for(std::chrono::seconds(20));  // a server that does not answer
    answered = true;
    res.set_content("{}", "application/json");
  });
  Outcome outcome;
  {
    HttpBackend backend(stuck.Url());
    backend.RegisterUser("abcdefghijklmna1", "password-16chars", outcome.OnSuccess(), outcome.OnError());
    // Waits until the request has reached the server, so the backend is destroyed in the middle of
    // a call and not before it was sent.
    arrived.get_future().wait();
  }
  EXPECT_FALSE(answered);  // the backend closed without waiting for the answer
  // The server's destructor waits for its handler, so the release has to come before the end of
  // the test.
  release.set_value();
  // Runs whatever was queued, so that a callback that slipped through would show up in the
  // outcome.
  MainThreadQueue::Drain();
  EXPECT_FALSE(outcome.Done());
}

TEST(CallbackScopeTest, CallbacksOfAGoneScopeDoNothing) {
  int calls = 0;
  std::function<void(int)> wrapped;
  {
    CallbackScope scope;
    wrapped = scope.Wrap([&calls](int add) { calls += add; });
    wrapped(2);
  }
  // The wrapped function outlives its scope and may still be called. The total stays at 2 and does
  // not become 7.
  wrapped(5);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace yorunagi
