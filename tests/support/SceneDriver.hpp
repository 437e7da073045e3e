#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/GameObject.hpp"

struct SDL_Surface;

namespace yorunagi::test_support {

// Drives scenes headless the way a player would: load a scene, let game time pass, tap a
// button by object name, read what is shown. Construct one per test; it runs ResetGlobals
// on both ends. Register the game's components before Load.
class SceneDriver {
 public:
  SceneDriver();
  ~SceneDriver();
  SceneDriver(const SceneDriver&) = delete;
  SceneDriver& operator=(const SceneDriver&) = delete;

  // By name: a registered builder, else assets/Scenes/<name>.json.
  ::testing::AssertionResult Load(const std::string& sceneName);
  // A scene from JSON text (tests' own small scenes).
  ::testing::AssertionResult LoadFromText(const std::string& jsonText, const std::string& displayName = "test.json");

  void Frames(int count);
  // Runs frames until `condition` holds (checked after each frame) or `maxSeconds` of game
  // time pass; fails naming how long it waited.
  ::testing::AssertionResult RunUntil(const std::function<bool()>& condition, float maxSeconds);
  // Runs frames until `condition` holds or `wallSeconds` of real time pass: backend answers
  // take wall-clock time, headless frames almost none.
  ::testing::AssertionResult WaitForAnswer(const std::function<bool()>& condition, double wallSeconds = 10.0);
  // Runs enough fixed-step frames for `seconds` of game time.
  void Seconds(float seconds);

  // Taps the button on the named object (name or path) at its centre: fails clearly when the
  // object is missing, inactive, not a button, not interactable or covered by another widget.
  // Runs one frame afterwards.
  ::testing::AssertionResult Click(const std::string& objectName);
  // Press, move by `delta` canvas pixels and release, starting at the object's centre.
  ::testing::AssertionResult Drag(const std::string& objectName, platform::Vector2 delta);
  // Device back key during the next frame (runs it).
  void PressBack();

  platform::GameObject* Find(const std::string& objectName) const;
  template <class T>
  T* Get(const std::string& objectName) const {
    platform::GameObject* object = Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Plain text (tags removed) of the Text on the named object; "<missing …>" when absent.
  std::string TextOf(const std::string& objectName) const;
  // Active in the hierarchy and not faded out by a transparency group.
  bool IsVisible(const std::string& objectName) const;
  bool IsInteractable(const std::string& objectName) const;

  // What the screen shows now (see SceneRenderer::Describe), for failure messages.
  std::string Describe() const;

  // Draws the current frame offscreen (software renderer) and returns the picture (owned by the engine).
  SDL_Surface* Render();
};

}  // namespace yorunagi::test_support
