#pragma once

namespace yorunagi::platform {

// Quitting the app: the game asks, the frame loop reads the flag and ends after the frame.
class QuitRequest {
 public:
  static void Request();
  static bool IsRequested();
  static void Clear();
};

}  // namespace yorunagi::platform
