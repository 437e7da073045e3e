#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The first title screen: the game's name in the player's language and a start button that
// answers a tap. Its widgets and texts are set up in Scenes/TitleScene.json.
class TitlePlaceholder : public platform::ComponentOf<TitlePlaceholder> {
 public:
  SCENE_REF(platform::Text, titleText);
  SCENE_REF(platform::Text, statusText);
  SCENE_REF(platform::Button, startButton);
  std::string titleJa;
  std::string titleEn;
  std::string promptJa;
  std::string promptEn;
  std::string pressedJa;  // "{0}" becomes the number of taps
  std::string pressedEn;
  std::string backJa;
  std::string backEn;
  int taps = 0;

  void Start() override;
  void Update(float deltaSeconds) override;
  void OnStartButton();

  static void Register();

 private:
  const std::string& ByLanguage(const std::string& ja, const std::string& en) const;
};

}  // namespace yorunagi
