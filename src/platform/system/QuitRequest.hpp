#pragma once

namespace yorunagi::platform {

// Quitting the app: the game asks, the frame loop reads the flag and ends after the frame.
class QuitRequest {
 public:
  static void Request();
  static bool IsRequested();
  static void Clear();
  // From now on SIGTERM and SIGINT ask to quit as the window's close button does, also during
  // start-up, so a stopped game still finishes its saves. A repeated signal asks again (a
  // supervisor may send one to the process and one to its group).
  static void RequestOnSignals();
};

}  // namespace yorunagi::platform
