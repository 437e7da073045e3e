#pragma once

namespace yorunagi {

// The enums of GamePlayManager, in a header of their own so the rule classes can use
// them without the scene tree. Reach them as GamePlayManager::StageMode etc.
struct GamePlayManagerTypes {
  // Where a run stands between app starts; kept under the save key "GamePlayStatus".
  enum class GamePlayStatus : int {
    Prologue = 0,
    PlayerSelect = 1,
    Playing = 2,
    GameEnd = 3,
    GameClear = 4,
    Ending = 5
  };
  enum class StoryType : int { Prologue = 0, Ending = 1 };
  enum class GameLv : int { Normal = 0, Hard = 1 };
  enum class StageMode : int { Stage = 0, Random = 1, Disaster = 2, Online = 3 };
  enum class StageType : int { Event = 0, Battle = 1, EndPoint = 2 };
};

}  // namespace yorunagi
