/*
 * Sends the game's calls over HTTP from one worker thread and brings the results back to the main
 * thread. A call becomes a job in a queue; WorkLoop runs jobs one at a time in order, and Deliver
 * posts the chosen callback to the MainThreadQueue. The mutex guards the queue and the stop flag.
 * The ticket needs no lock, since only jobs use it.
 */
#include "services/backend/HttpBackend.hpp"

#include <nlohmann/json.hpp>

#include "platform/net/MainThreadQueue.hpp"
#include "services/backend/BackendAnswers.hpp"

namespace yorunagi {

namespace {

using nlohmann::json;
using platform::MainThreadQueue;

// More waiting calls than any scene makes: something is stuck, so refuse instead of piling up.
constexpr std::size_t kMaxQueuedCalls = 32;

std::string CredentialsBody(const std::string& userName, const std::string& password) {
  // Invalid UTF-8 is replaced; by default, dump would throw on it.
  return json{{"userName", userName}, {"password", password}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

HttpBackend::HttpBackend(const std::string& baseUrl, platform::HttpTimeouts timeouts) : client(baseUrl, timeouts) {
  worker = std::thread([this] { WorkLoop(); });
}

// The order matters: waiting jobs are dropped, then results already posted lose their effect, then
// the client is stopped so that a running request does not hold up the join. Calls still open at
// this point get no callback.
HttpBackend::~HttpBackend() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    jobs.clear();
  }
  alive.reset();
  client.Stop();
  wake.notify_all();
  worker.join();
}

void HttpBackend::Deliver(std::function<void()> task) {
  // The task carries a weak reference, so a result that arrives after destruction is dropped
  // before it touches anything.
  MainThreadQueue::Post([alive = aliveView, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void HttpBackend::Enqueue(Job job, const Failed& onError) {
  MainThreadQueue::Install();
  if (!client.IsValid()) {
    Deliver([onError] { onError({0, "The game server address is not valid."}); });
    return;
  }
  {
    std::lock_guard lock(mutex);
    // The running job has already left the queue, so up to 32 calls can wait behind it.
    if (jobs.size() < kMaxQueuedCalls) {
      jobs.push_back(std::move(job));
      wake.notify_one();
      return;
    }
  }
  // Reached only with a full queue, after the lock is released. The refusal is posted as well, so
  // the caller's callback never runs inside its own call.
  Deliver([onError] { onError({0, "The game server is not answering. Try again later."}); });
}

void HttpBackend::WorkLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      // The condition is tested before sleeping too, so a job queued before the thread got here is
      // not missed.
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // Runs without the lock, so the main thread can add calls during a slow request.
    job();
  }
}

platform::HttpClient::Headers HttpBackend::TicketHeader() const {
  if (ticket.empty()) return {};
  return {{"Authorization", "Bearer " + ticket}};
}

void HttpBackend::RegisterUser(const std::string& userName, const std::string& password, Done onSuccess,
                               Failed onError) {
  Enqueue(
      [this, body = CredentialsBody(userName, password), onSuccess, onError] {
        auto answer = BackendAnswers::Registered(client.Post("/v1/register", body));
        if (std::holds_alternative<bool>(answer)) return Deliver(onSuccess);
        Deliver([onError, error = std::get<BackendError>(answer)] { onError(error); });
      },
      onError);
}

void HttpBackend::Login(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) {
  Enqueue(
      [this, body = CredentialsBody(userName, password), onSuccess, onError] {
        auto answer = BackendAnswers::LoginTicket(client.Post("/v1/login", body));
        if (auto* fresh = std::get_if<std::string>(&answer)) {
          // Stored before success is delivered, so calls made from onSuccess already carry it. A
          // failed login keeps the earlier ticket.
          ticket = std::move(*fresh);
          return Deliver(onSuccess);
        }
        Deliver([onError, error = std::get<BackendError>(answer)] { onError(error); });
      },
      onError);
}

void HttpBackend::GetTitleData(const std::vector<std::string>& keys, GotTitleData onSuccess, Failed onError) {
  Enqueue(
      [this, body = json{{"keys", keys}}.dump(-1, ' ', false, json::error_handler_t::replace), onSuccess, onError] {
        // The header is built when the job runs, not when it is queued: a call queued right behind
        // Login uses the ticket that login brought.
        auto answer = BackendAnswers::TitleData(client.Post("/v1/title-data", body, TicketHeader()));
        if (auto* data = std::get_if<TitleData>(&answer)) {
          return Deliver([onSuccess, data = std::move(*data)] { onSuccess(data); });
        }
        Deliver([onError, error = std::get<BackendError>(answer)] { onError(error); });
      },
      onError);
}

void HttpBackend::GetTitleNews(GotNews onSuccess, Failed onError) {
  Enqueue(
      [this, onSuccess, onError] {
        auto answer = BackendAnswers::News(client.Get("/v1/news", TicketHeader()));
        if (auto* news = std::get_if<std::vector<TitleNewsEntry>>(&answer)) {
          return Deliver([onSuccess, news = std::move(*news)] { onSuccess(news); });
        }
        Deliver([onError, error = std::get<BackendError>(answer)] { onError(error); });
      },
      onError);
}

}  // namespace yorunagi
