/*
 * Turns raw feeds into one static frame state. Press and release flags come from comparing a new
 * button state with `held`; EndFrame clears the flags and the wheel but keeps position and held,
 * so a long press carries across frames.
 */
#include "platform/input/Input.hpp"

namespace yorunagi::platform {
namespace {

struct State {
  bool back = false;
  bool down = false;
  bool up = false;
  bool held = false;
  Vector2 position{};
  float wheel = 0.0f;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool Input::GetBackKeyDown() { return S().back; }
bool Input::GetPointerDown() { return S().down; }
bool Input::GetPointerUp() { return S().up; }
bool Input::GetPointer() { return S().held; }
Vector2 Input::PointerPosition() { return S().position; }
float Input::WheelDelta() { return S().wheel; }

void Input::FeedBackKey() { S().back = true; }

void Input::FeedPointer(Vector2 canvasPoint, bool down) {
  auto& s = S();
  s.position = canvasPoint;
  // Both tests need the old `held`, so it is updated last. Repeated down feeds raise no second
  // press, and a tap within one frame sets both flags.
  if (down && !s.held) s.down = true;
  if (!down && s.held) s.up = true;
  s.held = down;
}

void Input::FeedWheel(float steps) { S().wheel += steps; }

void Input::EndFrame() {
  auto& s = S();
  s.back = s.down = s.up = false;
  s.wheel = 0.0f;
}

void Input::Reset() { S() = State{}; }

}  // namespace yorunagi::platform
