#pragma once

#include "platform/core/GameTime.hpp"

namespace yorunagi::platform {

// The second tap of a quick double tap lands on what the first one changed: once a window is
// closed by a tap, on what lay beneath its button; once a window is opened by a tap, on the
// window's own button that now lies there. A scene notes each window a tap opened or closed and
// lets the taps that would act on the new screen ask whether they are that second tap.
class DoubleTapGuard {
 public:
  static constexpr double kSeconds = 0.3;

  void NoteWindowClosed() { changedAt = GameTime::Time(); }
  void NoteWindowOpened() { changedAt = GameTime::Time(); }
  bool IsSecondTap() const { return changedAt >= 0.0 && GameTime::Time() - changedAt < kSeconds; }

 private:
  double changedAt = -1.0;  // game time of the last window a tap opened or closed
};

}  // namespace yorunagi::platform
