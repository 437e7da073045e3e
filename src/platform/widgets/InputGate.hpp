#pragma once

#include "platform/widgets/DoubleTapGuard.hpp"

namespace yorunagi::platform {

// Which taps a scene still takes. Once a scene change has begun, none: the next scene is on its
// way. While a window is open, only that window's own buttons; the screen beneath waits. And a
// quick double tap must not act twice: the second tap after a window opened or closed lands on
// what the first one changed (see DoubleTapGuard), so the handlers that care ask for it.
class InputGate {
 public:
  void OpenWindow() { windowOpen_ = true; }
  // The tap that opened it lands its second half on the window's own buttons.
  void OpenWindowByTap() {
    windowOpen_ = true;
    doubleTap_.NoteWindowOpened();
  }
  void CloseWindow() {
    windowOpen_ = false;
    doubleTap_.NoteWindowClosed();
  }
  // A window the gate does not hold (an event notice, a panel's own sub-window) was closed by a tap.
  void NoteOtherWindowClosed() { doubleTap_.NoteWindowClosed(); }
  void BeginSceneChange() { changingScene_ = true; }
  // The change could not start after all (a login failed): taps count again.
  void CancelSceneChange() { changingScene_ = false; }

  bool IsWindowOpen() const { return windowOpen_; }
  bool IsChangingScene() const { return changingScene_; }
  bool IsSecondTap() const { return doubleTap_.IsSecondTap(); }

  // A tap on the screen beneath the windows (a map button, Gear, Options).
  bool AcceptsScreenTap() const { return !changingScene_ && !windowOpen_ && !IsSecondTap(); }
  // A tap on the open window's own buttons.
  bool AcceptsWindowTap() const { return !changingScene_ && windowOpen_; }

 private:
  bool windowOpen_ = false;
  bool changingScene_ = false;
  DoubleTapGuard doubleTap_;
};

}  // namespace yorunagi::platform
