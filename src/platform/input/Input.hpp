#pragma once

#include "platform/core/Math.hpp"

namespace yorunagi::platform {

// What the player did this frame, for game code to read during Update. The frame loop (or
// the headless driver) feeds it; per-frame flags clear at the end of the frame.
// Positions are canvas pixels (y up). Mouse and touch are the same single pointer.
class Input {
 public:
  // The device back key (Escape) went down this frame.
  static bool GetBackKeyDown();
  static bool GetPointerDown();  // pressed this frame
  static bool GetPointerUp();    // released this frame
  static bool GetPointer();      // held
  static Vector2 PointerPosition();
  static float WheelDelta();  // steps this frame, positive = away from the player

  // --- feeding (frame loop, driver) -----------------------------------------------------------
  static void FeedBackKey();
  static void FeedPointer(Vector2 canvasPoint, bool down);
  static void FeedWheel(float steps);
  static void EndFrame();
  static void Reset();
};

}  // namespace yorunagi::platform
