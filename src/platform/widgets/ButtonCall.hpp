#pragma once

#include <memory>
#include <optional>
#include <string>

namespace yorunagi::platform {

class GameObject;

// A handler set up in the scene: method `method` of component type `component` on the
// object named `object`, with an optional int or text argument. Calls read from a file
// have their `target` found when the file loads; calls made in code are found by name.
// Apart from Button so the scene registry can name it without the widget.
struct ButtonCall {
  std::string object;
  std::string component;
  std::string method;
  std::optional<int> intArgument;
  std::optional<std::string> textArgument;
  std::weak_ptr<GameObject> target;
};

}  // namespace yorunagi::platform
