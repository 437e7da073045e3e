/*
 * Keeps one process-wide warm-up record and checks texture work against a deadline: Begin sets the
 * deadline, HasTime tests it, and End stores the outcome and counts a warm-up that ran short.
 */
#include "platform/render/WarmUp.hpp"

#include <SDL.h>

namespace yorunagi::platform {
namespace {

struct State {
  std::optional<int> request;
  bool active = false;
  bool finished = true;
  bool lastFinished = true;
  std::uint64_t deadline = 0;
  std::int64_t unfinished = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void WarmUp::RequestBelow(int canvasOrder) { S().request = canvasOrder; }

std::optional<int> WarmUp::TakeRequest() {
  std::optional<int> request = S().request;
  S().request.reset();
  return request;
}

void WarmUp::Begin() {
  State& s = S();
  s.active = true;
  s.finished = true;
  // The deadline is in performance counter ticks, not milliseconds: at 10,000,000 ticks a second
  // the 8 ms budget adds 80,000.
  s.deadline = SDL_GetPerformanceCounter() +
               static_cast<std::uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) * kBudgetMs / 1000.0);
}

void WarmUp::End() {
  State& s = S();
  s.active = false;
  s.lastFinished = s.finished;
  if (!s.finished) ++s.unfinished;
}

bool WarmUp::Active() { return S().active; }

bool WarmUp::HasTime() {
  State& s = S();
  if (!s.active) return true;
  if (s.finished && SDL_GetPerformanceCounter() < s.deadline) return true;
  // The refusal sticks until the next Begin, so later calls in this warm-up are refused without
  // reading the clock again.
  s.finished = false;
  return false;
}

bool WarmUp::LastFinished() { return S().lastFinished; }

std::int64_t WarmUp::UnfinishedCount() { return S().unfinished; }

void WarmUp::Reset() { S() = {}; }

}  // namespace yorunagi::platform
