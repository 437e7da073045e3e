#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

// A fixed label of a scene, looked up by key in the text table (or the name table with
// `isName`) when the scene starts. Sits on an object with a Text widget.
class KeyedText : public platform::ComponentOf<KeyedText> {
 public:
  SCENE_VALUE(std::string, key);
  SCENE_VALUE(bool, isName, false);

  void Start() override;

  static void Register();
};

}  // namespace yorunagi
