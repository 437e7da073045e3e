#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace yorunagi {

// A fixed label of a scene, looked up by key in the text table (or the name table with
// `isName`) when the scene starts. Sits on an object with a Text widget.
class KeyedText : public platform::ComponentOf<KeyedText> {
 public:
  std::string key;
  bool isName = false;

  void Start() override;

  static void Register();
};

}  // namespace yorunagi
