#pragma once

#include <functional>

namespace yorunagi::platform {

// Work finished on another thread (HTTP calls) reaches the game here: Post from any thread,
// and the queue runs the tasks on the main thread once per frame, in posting order.
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Any thread.
  static void Post(Task task);
  // Main thread: makes sure the per-frame drain is registered (after a reset of the frame systems too).
  static void Install();
  // Main thread: runs what is queued now; tasks posted meanwhile wait for the next frame.
  static void Drain();
  // Drops what is queued (tests, scene resets).
  static void Clear();
};

}  // namespace yorunagi::platform
