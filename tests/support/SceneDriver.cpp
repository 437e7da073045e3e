/*
 * Plays scenes headless: resets the engine's global state, builds a scene by name or from JSON
 * text, and steps it by hand in fixed time steps. Frames is the one place here that runs frames,
 * so waiting, clicking, dragging and the back key all go through it. The driver holds no state of
 * its own; lookups and input go to engine-wide objects, so two drivers alive at once would share
 * and reset the same engine. Actions and waits answer with an AssertionResult that says what went
 * wrong, while text and visibility queries turn a missing object into a plain value.
 */
#include "SceneDriver.hpp"

#include <chrono>
#include <cmath>
#include <thread>

#include "ResetGlobals.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::test_support {

using namespace platform;

// The reset comes first because it drops scene builders; a fallback installed before it could be
// lost again. Component registrations survive the reset, so the game's own may be made before or
// after construction, as long as they precede loading.
SceneDriver::SceneDriver() {
  ResetGlobals();
  RegisterEngineComponents();
  SceneFile::InstallAsFallback();
}

// Runs before anything declared ahead of the driver is destroyed. In RunFixture that means the
// save folder still exists while the kept services go down.
SceneDriver::~SceneDriver() { ResetGlobals(); }

::testing::AssertionResult SceneDriver::Load(const std::string& sceneName) {
  if (!SceneManager::Instance().LoadSceneNow(sceneName))
    return ::testing::AssertionFailure() << "scene \"" << sceneName
                                         << "\" did not load: " << SceneManager::Instance().LastError();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SceneDriver::LoadFromText(const std::string& jsonText, const std::string& displayName) {
  // The prefix keeps text scenes apart from real ones: "test.json" is registered as "(text)
  // test.json".
  const std::string name = "(text) " + displayName;
  // Captured by value because the builder stays registered after this call returns, when the
  // caller's strings may be gone.
  SceneManager::Instance().RegisterBuilder(name, [jsonText, displayName](std::string& error) {
    return SceneFile::BuildFromText(jsonText, displayName, error);
  });
  return Load(name);
}

void SceneDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The frame runs before EndFrame, so input fed ahead of the call is still in place when the
    // scene updates.
    SceneManager::Instance().RunFrame(GameTime::kFixedStep);
    Input::EndFrame();
  }
}

::testing::AssertionResult SceneDriver::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  // Rounded up so that a partial step still gets a frame. The condition is tested after each frame
  // and not before the first, so a maxSeconds of 0 fails without calling it.
  const int limit = static_cast<int>(std::ceil(maxSeconds / GameTime::kFixedStep));
  for (int i = 0; i < limit; ++i) {
    Frames(1);
    if (condition()) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "still not so after " << maxSeconds << " s of game time; the screen shows:\n"
                                       << Describe();
}

::testing::AssertionResult SceneDriver::WaitForAnswer(const std::function<bool()>& condition, double wallSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // Unlike RunUntil, this tests the condition before running a frame, so an answer that is already
  // there costs no game time.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until)
      return ::testing::AssertionFailure() << "no answer after " << wallSeconds << " s; the screen shows:\n"
                                           << Describe();
    Frames(1);
    // Leaves time for whatever produces the answer, and holds the loop to about a thousand frames
    // per real second at most.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionSuccess();
}

std::string SceneDriver::Describe() const { return SceneRenderer::Describe(); }

void SceneDriver::Seconds(float seconds) {
  // Float division can land just above a whole number, and the small deduction keeps ceil from
  // adding a frame for it: a quotient of 60.00001 gives 60 frames, while 60.5 gives 61.
  Frames(static_cast<int>(std::ceil(seconds / GameTime::kFixedStep - 1e-4f)));
}

GameObject* SceneDriver::Find(const std::string& objectName) const { return GameObject::Find(objectName); }

namespace {

::testing::AssertionResult Reachable(GameObject* object, const std::string& name, Button*& button, Vector2& centre) {
  // The order matters: the null checks guard the calls after them, and the first check that fails
  // supplies the message. The caller may use button and centre only after success.
  if (object == nullptr) return ::testing::AssertionFailure() << "no object named \"" << name << "\"";
  if (!object->activeInHierarchy()) return ::testing::AssertionFailure() << "\"" << name << "\" is not active";
  button = object->GetComponent<Button>();
  if (button == nullptr) return ::testing::AssertionFailure() << "\"" << name << "\" is not a button";
  if (!button->enabled || !button->IsInteractable())
    return ::testing::AssertionFailure() << "\"" << name << "\" is not interactable";
  if (object->rectTransform() == nullptr) return ::testing::AssertionFailure() << "\"" << name << "\" is not a widget";
  centre = object->rectTransform()->CanvasBounds().Center();
  // Asks which button the pointer would hit at the centre, so a widget lying over the target fails
  // the click instead of receiving it.
  Button* top = PointerInput::ButtonAt(centre);
  if (top != button) {
    Graphic* hit = SceneRenderer::Raycast(centre);
    return ::testing::AssertionFailure() << "\"" << name << "\" is covered by "
                                         << (hit ? "\"" + hit->gameObject().Path() + "\""
                                                 : std::string("nothing that catches the pointer"));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult SceneDriver::Click(const std::string& objectName) {
  Button* button = nullptr;
  Vector2 centre;
  if (auto reachable = Reachable(Find(objectName), objectName, button, centre); !reachable) return reachable;
  PointerInput::Shared().Press(centre);
  PointerInput::Shared().Release(centre);
  Frames(1);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SceneDriver::Drag(const std::string& objectName, Vector2 delta) {
  // Asks for less than Click does: any widget will do, and whether it is active or covered is not
  // checked.
  GameObject* object = Find(objectName);
  if (object == nullptr || object->rectTransform() == nullptr)
    return ::testing::AssertionFailure() << "no widget named \"" << objectName << "\"";
  const Vector2 start = object->rectTransform()->CanvasBounds().Center();
  auto& pointer = PointerInput::Shared();
  pointer.Press(start);
  constexpr int kSteps = 8;
  // Eight even moves instead of one jump: for a delta 80 pixels wide the pointer passes 10, 20 and
  // so on up to 80. No frame runs in between, so the whole gesture is over before the next one.
  for (int i = 1; i <= kSteps; ++i) pointer.Move(start + delta * (static_cast<float>(i) / kSteps));
  pointer.Release(start + delta);
  Frames(1);
  return ::testing::AssertionSuccess();
}

void SceneDriver::PressBack() {
  Input::FeedBackKey();
  Frames(1);
}

std::string SceneDriver::TextOf(const std::string& objectName) const {
  GameObject* object = Find(objectName);
  // A placeholder instead of a null access: a text comparison in a test then fails and names the
  // object.
  if (object == nullptr) return "<missing object " + objectName + ">";
  auto* text = object->GetComponent<Text>();
  return text ? text->PlainText() : "<no text on " + objectName + ">";
}

bool SceneDriver::IsVisible(const std::string& objectName) const {
  GameObject* object = Find(objectName);
  if (object == nullptr || !object->activeInHierarchy()) return false;
  // Starts at the object itself and climbs to the root, since a group on any ancestor can hide it.
  // Only an alpha of 0 or less hides; at 0.1 the object still counts as visible.
  for (GameObject* o = object; o != nullptr; o = o->parent())
    for (auto* group : o->GetComponents<CanvasGroup>())
      if (group->alpha <= 0.0f) return false;
  return true;
}

bool SceneDriver::IsInteractable(const std::string& objectName) const {
  // Covering widgets are not considered, so this can be true for a button that Click refuses.
  auto* button = Get<Button>(objectName);
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable();
}

SDL_Surface* SceneDriver::Render() { return Engine::Instance().RenderOffscreen(); }

}  // namespace yorunagi::test_support
