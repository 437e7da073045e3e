#pragma once

#include <string>

#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

class HomeScene;

// The options panel of the home scene: lifetime statistics, giving up the run, and the way
// back to the title.
class OptionController : public platform::ComponentOf<OptionController> {
 public:
  bool isWindow = false;
  bool isFade = false;
  platform::GameObject* statisticsUI = nullptr;
  platform::Text* statisticsTexts = nullptr;
  platform::GameObject* giveUpWindow = nullptr;
  HomeScene* homeScene = nullptr;  // told when a scene change starts, so it takes no more input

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
