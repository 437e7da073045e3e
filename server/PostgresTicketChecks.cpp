#include "server/PostgresTicketChecks.hpp"

#include <libpq-fe.h>

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

#include "server/SqlStore.hpp"

namespace yorunagi::server {

namespace {

namespace net = boost::asio;
using Descriptor = net::posix::stream_descriptor;

// How long a lane whose connection failed asks the store's pool before it tries again.
constexpr auto kRetryPause = std::chrono::seconds(1);

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string ErrorOf(const PGconn* connection) {
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return "PostgreSQL: " + message;
}

std::int64_t IntColumn(const PGresult* result, int column) {
  const char* text = PQgetvalue(result, 0, column);
  const char* end = text + PQgetlength(result, 0, column);
  std::int64_t value = 0;
  const auto [last, error] = std::from_chars(text, end, value);
  if (PQgetisnull(result, 0, column) || error != std::errc() || last != end) {
    throw StoreError("PostgreSQL: a ticket check answered no number");
  }
  return value;
}

// The status a finished check's result names, none for an unknown ticket; throws StoreError.
std::optional<TicketStatus> StatusOf(const PGresult* result) {
  if (!result) throw StoreError("PostgreSQL: a ticket check got no answer");
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    throw StoreError(std::string("PostgreSQL: ") + PQresultErrorMessage(result));
  }
  if (PQntuples(result) == 0) return std::nullopt;
  return TicketStatus{IntColumn(result, 0), IntColumn(result, 1)};
}

// A failing answer must not take the event loop down with it: the request then times out.
void Deliver(const TicketChecks::Done& done, std::optional<TicketStatus> status, std::exception_ptr failure) {
  try {
    done(status, std::move(failure));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "yorunagi-backend: answering a ticket check failed: %s\n", e.what());
  }
}

}  // namespace

// One connection in pipeline mode, used only on its strand. A check is sent at once, on the
// thread that read its request, without waiting for those still under way; results come back
// in the order the checks went out.
class PostgresTicketChecks::Lane : public std::enable_shared_from_this<Lane> {
 public:
  Lane(net::io_context& loop, std::string connectionString, Store& fallback)
      : strand(net::make_strand(loop)), connectionString(std::move(connectionString)), fallback(fallback) {}
  ~Lane() { Close(); }
  Lane(const Lane&) = delete;
  Lane& operator=(const Lane&) = delete;

  // Connects before the first check, so it need not wait for that.
  void Start() {
    net::dispatch(strand, [self = shared_from_this()] { self->Open(); });
  }

  // Runs on the calling thread unless the strand is busy on another: a hand-over between
  // threads costs more than the check.
  void Check(std::string ticketHash, std::int64_t now, Done done) {
    net::dispatch(strand, [self = shared_from_this(), ticketHash = std::move(ticketHash), now,
                           done = std::move(done)]() mutable { self->Queue(ticketHash, now, std::move(done)); });
  }

 private:
  // A check sent and waiting for its result, or (without `done`) the sync that follows it.
  struct Waiting {
    Done done;
    Result result;
  };

  void Queue(const std::string& ticketHash, std::int64_t now, Done done) {
    if (!connection && !Open()) return AskFallback(ticketHash, now, std::move(done));
    const std::string nowText = std::to_string(now);
    const char* values[] = {ticketHash.c_str(), nowText.c_str()};
    if (!PQsendQueryPrepared(connection, SqlStore::CheckTicketStatement().name, 2, values, nullptr, nullptr, 0)) {
      Break(ErrorOf(connection));
      return AskFallback(ticketHash, now, std::move(done));
    }
    waiting.push_back({std::move(done), nullptr});
    // A sync of its own: the server answers it at once, and a failing check fails alone.
    if (!PQpipelineSync(connection)) return Break(ErrorOf(connection));
    waiting.push_back({});
    ++syncs;
    Flush();
    AwaitResults();
  }

  // The loop learns of readiness by edges, and an edge that comes while nothing waits for it is
  // lost: so a wait is always armed before the socket is read or written, never after.
  void Flush() {
    if (!connection) return;
    const int unsent = PQflush(connection);
    if (unsent < 0) return Break(ErrorOf(connection));
    if (unsent == 0 || writing) return;
    writing = true;
    socket->async_wait(Descriptor::wait_write, [self = shared_from_this(), opened = generation](auto ec) {
      if (opened != self->generation) return;  // the connection it waited on is gone
      self->writing = false;
      if (ec) return self->Break("PostgreSQL: " + ec.message());
      self->Flush();
    });
    if (PQflush(connection) < 0) Break(ErrorOf(connection));  // what became writable meanwhile
  }

  // Also while no check is under way, so a connection the server ends is dropped at once,
  // not found broken by the next check.
  void AwaitResults() {
    if (!connection || reading) return;
    reading = true;
    socket->async_wait(Descriptor::wait_read, [self = shared_from_this(), opened = generation](auto ec) {
      if (opened != self->generation) return;
      self->reading = false;
      if (ec) return self->Break("PostgreSQL: " + ec.message());
      self->AwaitResults();
      self->ReadResults();
    });
  }

  void ReadResults() {
    if (!PQconsumeInput(connection) || PQstatus(connection) != CONNECTION_OK) return Break(ErrorOf(connection));
    while (syncs > 0 && !PQisBusy(connection)) {
      if (!Take(Result(PQgetResult(connection)))) break;
    }
  }

  // Gives one result to the check it belongs to; false when nothing more can be read yet.
  bool Take(Result result) {
    Waiting& head = waiting.front();
    if (result && PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) {
      while (waiting.front().done) Finish();  // checks the server skipped have no result
      waiting.pop_front();
      --syncs;
      return true;
    }
    if (!head.done) return result != nullptr;  // nothing belongs to a sync but its own result
    if (!result) {
      Finish();  // a check's results end with a null one
      return true;
    }
    if (!head.result) head.result = std::move(result);
    return true;
  }

  void Finish() {
    Waiting check = std::move(waiting.front());
    waiting.pop_front();
    std::optional<TicketStatus> status;
    std::exception_ptr failure;
    try {
      status = StatusOf(check.result.get());
    } catch (...) {
      failure = std::current_exception();
    }
    Deliver(check.done, status, failure);
  }

  // The connection is lost: the checks sent on it fail, as they would on the store's pool, and
  // the next check opens a new connection.
  void Break(const std::string& message) {
    std::fprintf(stderr, "yorunagi-backend: ticket checks lost their connection: %s\n", message.c_str());
    auto lost = std::exchange(waiting, {});
    Close();
    const auto failure = std::make_exception_ptr(StoreError(message));
    for (auto& check : lost) {
      if (check.done) Deliver(check.done, std::nullopt, failure);
    }
  }

  bool Open() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextTry) return false;
    nextTry = now + kRetryPause;
    connection = PQconnectdb(connectionString.c_str());
    const SqlStatement& statement = SqlStore::CheckTicketStatement();
    Result prepared;
    if (PQstatus(connection) == CONNECTION_OK) {
      prepared.reset(PQprepare(connection, statement.name, statement.text, 2, nullptr));
    }
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK || PQsetnonblocking(connection, 1) != 0 ||
        PQenterPipelineMode(connection) != 1) {
      // The message may carry the host but never the password: libpq leaves it out.
      std::fprintf(stderr, "yorunagi-backend: ticket checks use the store's pool for now: %s\n",
                   ErrorOf(connection).c_str());
      PQfinish(connection);
      connection = nullptr;
      return false;
    }
    socket.emplace(strand, PQsocket(connection));
    AwaitResults();
    return true;
  }

  void Close() {
    ++generation;
    reading = writing = false;
    syncs = 0;
    if (socket) socket->release();  // the descriptor is libpq's to close
    socket.reset();
    PQfinish(connection);
    connection = nullptr;
  }

  // Off the strand, on any thread of the loop, as every other query waits on the pool.
  void AskFallback(const std::string& ticketHash, std::int64_t now, Done done) {
    net::post(strand.get_inner_executor(), [self = shared_from_this(), ticketHash, now, done = std::move(done)] {
      std::optional<TicketStatus> status;
      std::exception_ptr failure;
      try {
        status = self->fallback.CheckTicket(ticketHash, now);
      } catch (...) {
        failure = std::current_exception();
      }
      Deliver(done, status, failure);
    });
  }

  net::strand<net::io_context::executor_type> strand;
  std::string connectionString;
  Store& fallback;
  PGconn* connection = nullptr;
  std::optional<Descriptor> socket;
  std::deque<Waiting> waiting;
  int syncs = 0;  // in `waiting`
  unsigned generation = 0;
  bool reading = false;
  bool writing = false;
  std::chrono::steady_clock::time_point nextTry{};
};

PostgresTicketChecks::PostgresTicketChecks(net::io_context& loop, const std::string& connectionString, int lanes,
                                           Store& fallback) {
  for (int i = 0; i < std::max(1, lanes); ++i) {
    this->lanes.push_back(std::make_shared<Lane>(loop, connectionString, fallback));
    this->lanes.back()->Start();
  }
}

PostgresTicketChecks::~PostgresTicketChecks() = default;

void PostgresTicketChecks::Check(const std::string& ticketHash, std::int64_t now, Done done) {
  lanes[next.fetch_add(1, std::memory_order_relaxed) % lanes.size()]->Check(ticketHash, now, std::move(done));
}

}  // namespace yorunagi::server
