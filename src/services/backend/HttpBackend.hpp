#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/HttpClient.hpp"
#include "services/backend/Backend.hpp"

namespace yorunagi {

// The game backend over HTTP/JSON. Calls run one after another on a worker thread; their
// results come back through the main-thread queue. Holds the login ticket for later calls
// (in memory only, never logged).
class HttpBackend : public Backend {
 public:
  explicit HttpBackend(const std::string& baseUrl, platform::HttpTimeouts timeouts = {});
  // Aborts a call under way and drops the queued ones; their callbacks never run.
  ~HttpBackend() override;
  HttpBackend(const HttpBackend&) = delete;
  HttpBackend& operator=(const HttpBackend&) = delete;

  void RegisterUser(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) override;
  void Login(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) override;
  void GetTitleData(const std::vector<std::string>& keys, GotTitleData onSuccess, Failed onError) override;
  void GetTitleNews(GotNews onSuccess, Failed onError) override;

 private:
  using Job = std::function<void()>;
  void Enqueue(Job job, const Failed& onError);
  void WorkLoop();
  platform::HttpClient::Headers TicketHeader() const;
  // Delivers on the main thread unless this backend is gone by then.
  void Deliver(std::function<void()> task);

  platform::HttpClient client;
  std::string ticket;  // worker thread only
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  const std::weak_ptr<int> aliveView = alive;  // read by the worker while `alive` may be reset

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::thread worker;
};

}  // namespace yorunagi
