#pragma once

#include <cstdint>
#include <optional>

namespace yorunagi::platform {

// Makes the next screen's textures ready while a closed fade hides it, a few milliseconds a
// frame, so its first visible frame draws from kept textures instead of rasterising every
// text, shape and picture at once (that frame took 50-140 ms). While a warm-up runs, Graphics
// draws nothing and only makes what the draws need; each cache makes a new entry only while
// HasTime() says the frame's budget lasts.
class WarmUp {
 public:
  static constexpr double kBudgetMs = 8.0;

  // Asks that this frame's draw warm the widgets below `canvasOrder` (and the world) instead of
  // drawing them. Good for one draw.
  static void RequestBelow(int canvasOrder);
  // The request for the draw under way, cleared as it is taken.
  static std::optional<int> TakeRequest();

  // Brackets the warmed part of a draw; the budget counts from Begin.
  static void Begin();
  static void End();
  static bool Active();
  // True outside a warm-up, and inside one while the budget lasts; a false answer marks the
  // warm-up unfinished (something was left for the next frame).
  static bool HasTime();
  // Whether the last warm-up made everything it was asked for.
  static bool LastFinished();
  // Warm-ups that ran out of time since start (for the memory log).
  static std::int64_t UnfinishedCount();
  static void Reset();
};

}  // namespace yorunagi::platform
