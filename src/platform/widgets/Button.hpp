#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/ButtonCall.hpp"
#include "platform/widgets/Graphic.hpp"
#include "platform/widgets/UiEvent.hpp"

namespace yorunagi::platform {

class GameObject;

// A pressable widget. A press and release on it (while it is the topmost active
// interactable target) is a click: first the handlers set up in the scene (calls by object
// and method name, see ComponentRegistry), then the listeners added in code.
// The Graphic on the same object is tinted by state (normal, pressed, disabled).
class Button : public ComponentOf<Button> {
 public:
  using Call = ButtonCall;

  SCENE_VALUE(bool, interactable, true);
  std::vector<Call> calls;  // "onClick": read and checked by the engine's registration
  UiEvent onClick;
  SCENE_VALUE(Color, normalColor, Color::White());
  SCENE_VALUE(Color, pressedColor, Color::FromBytes(200, 200, 200));
  SCENE_VALUE(Color, disabledColor, Color::FromBytes(200, 200, 200, 128));

  // Interactable here and in every enclosing transparency group.
  bool IsInteractable() const;
  // Runs the click (scene handlers, then listeners). Does nothing when not interactable or
  // not active. Scene files' handlers are checked when they load; a handler whose object is
  // gone is reported on stderr and skipped.
  void Click();
  bool IsPressed() const { return pressed_; }
  // Tint multiplier for the Graphic on this object.
  Color StateTint() const;

 private:
  friend class PointerInput;
  bool pressed_ = false;
};

}  // namespace yorunagi::platform
