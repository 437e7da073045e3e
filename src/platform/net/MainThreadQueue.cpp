#include "platform/net/MainThreadQueue.hpp"

#include <mutex>
#include <vector>

#include "platform/scene/FrameSystems.hpp"

namespace yorunagi::platform {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<MainThreadQueue::Task> tasks;
};

// Never destroyed: a worker thread that is still finishing a request while the program
// exits must find the queue alive, whatever order the statics go in.
Queue& Shared() {
  static auto* queue = new Queue;
  return *queue;
}

}  // namespace

void MainThreadQueue::Post(Task task) {
  std::lock_guard lock(Shared().mutex);
  Shared().tasks.push_back(std::move(task));
}

void MainThreadQueue::Install() {
  FrameSystems::Add("main-thread-queue", [](float) { Drain(); });
}

void MainThreadQueue::Drain() {
  std::vector<Task> ready;
  {
    std::lock_guard lock(Shared().mutex);
    // The swap keeps the lock short and the tasks run without it, so a task may call Post without
    // deadlocking.
    ready.swap(Shared().tasks);
  }
  for (auto& task : ready) task();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Shared().mutex);
  Shared().tasks.clear();
}

}  // namespace yorunagi::platform
