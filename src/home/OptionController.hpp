#pragma once

#include <string>

#include "foundation/SaveRecords.hpp"
#include "home/HomeScene.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The options panel of the home scene: lifetime statistics, giving up the run, and the way
// back to the title.
class OptionController : public platform::ComponentOf<OptionController> {
 public:
  bool isWindow = false;
  bool isFade = false;
  SCENE_OBJECT(statisticsUI);
  SCENE_REF(platform::Text, statisticsTexts);
  SCENE_OBJECT(giveUpWindow);
  SCENE_REF(HomeScene, homeScene);  // told when a scene change starts, so it takes no more input

  void ShowGiveUpWindow();
  void HideGiveUpWindow();
  void OnGiveUpDoneButton();
  void ShowStatistics();
  void HideStatistics();
  void OnTitleBackButton();

  static std::string StatisticsText(const GameStatistics& statistics);

  static void Register();

 private:
  void BeginFade();
};

}  // namespace yorunagi
