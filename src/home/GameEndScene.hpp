#pragma once

#include <string>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// Closes a run: the character fallen or victorious, one reward line per Disaster level reached
// and per random stage cleared, their sum paid in character points, and the statistics.
// OK sends the save back to character select.
class GameEndScene : public platform::ComponentOf<GameEndScene> {
 public:
  static constexpr int kMaxCharacterPoint = 99999;

  SCENE_OBJECT(bonusPointObjects);
  SCENE_OBJECT(shinyAnimator);
  SCENE_OBJECT(gameEndUI);
  SCENE_OBJECT(gameClearUI);
  SCENE_VALUE(std::vector<std::string>, downCharacterImages);  // picture paths, characters 1, 2, 3
  SCENE_VALUE(std::vector<std::string>, clearCharacterImages);
  SCENE_REF(platform::Image, downCharacterImage);
  SCENE_REF(platform::Image, clearCharacterImage);
  SCENE_REF(platform::Text, sumRewardText);
  SCENE_OBJECT(scrollView);
  SCENE_REF(platform::Text, scrollText);
  SCENE_OBJECT(okButton);
  bool isDone = false;
  int sumReward = 0;
  const Entity_ResultReward* resultRewardMasterData = nullptr;  // set in tests; the game's table otherwise

  void Start() override;
  void OnGameEndOkButton();

  // The reward lines of a run and their sum (a missing row adds nothing).
  struct Rewards {
    std::string lines;
    int sum = 0;
  };
  static Rewards CollectRewards(const Entity_ResultReward& table, int gameLv, int disasterCount,
                                const std::vector<int>& clearRandomStageList);

  static void Register();

 private:
  void ShowRunEnd(bool isClear, int characterNo);
  void PlayRewardReveal();
};

}  // namespace yorunagi
