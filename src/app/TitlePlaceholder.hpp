#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The first title screen: the game's name in the player's language and a start button that
// answers a tap. Its widgets are set up in Scenes/TitleScene.json, its texts come from the
// text table ("Title_…").
class TitlePlaceholder : public platform::ComponentOf<TitlePlaceholder> {
 public:
  SCENE_REF(platform::Text, statusText);
  SCENE_REF(platform::Button, startButton);
  int taps = 0;

  void Start() override;
  void Update(float deltaSeconds) override;
  void OnStartButton();

  static void Register();
};

}  // namespace yorunagi
