#pragma once

#include <string>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// Closes a run: the character fallen or victorious, one reward line per Disaster level reached
// and per random stage cleared, their sum paid in character points, and the statistics.
// OK sends the save back to character select.
class GameEndScene : public platform::ComponentOf<GameEndScene> {
 public:
  static constexpr int kMaxCharacterPoint = 99999;

  platform::GameObject* bonusPointObjects = nullptr;
  platform::GameObject* shinyAnimator = nullptr;
  platform::GameObject* gameEndUI = nullptr;
  platform::GameObject* gameClearUI = nullptr;
  std::vector<std::string> downCharacterImages;  // picture paths, characters 1, 2, 3
  std::vector<std::string> clearCharacterImages;
  platform::Image* downCharacterImage = nullptr;
  platform::Image* clearCharacterImage = nullptr;
  platform::Text* sumRewardText = nullptr;
  platform::GameObject* scrollView = nullptr;
  platform::Text* scrollText = nullptr;
  platform::GameObject* okButton = nullptr;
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
