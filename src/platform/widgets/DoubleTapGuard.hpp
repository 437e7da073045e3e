#pragma once

#include "platform/core/GameTime.hpp"

namespace yorunagi::platform {

// The second tap of a quick double tap on a window's Close lands on what lay beneath the
// button once the window is gone. A scene notes each window closed by a tap and lets the taps
// that open a window or leave ask whether they are that second tap.
class DoubleTapGuard {
 public:
  static constexpr double kSeconds = 0.3;

  void NoteWindowClosed() { closedAt = GameTime::Time(); }
  bool IsSecondTapOfAClose() const { return closedAt >= 0.0 && GameTime::Time() - closedAt < kSeconds; }

 private:
  double closedAt = -1.0;  // game time of the last window closed by a tap
};

}  // namespace yorunagi::platform
