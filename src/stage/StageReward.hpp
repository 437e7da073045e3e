#pragma once

#include <string>

namespace yorunagi {

// Which stage clears open something on the world map or in the run, and the line the result
// announces it with.
class StageReward {
 public:
  static bool CheckStageReward(int stageId);
  // "" for a clear that opens nothing.
  static std::string GetStageRewardText(int stageId);
};

}  // namespace yorunagi
