#pragma once

#include <string>

namespace yorunagi {

// One online stage as the backend's title data describes it; the layouts ship with the game.
struct OnlineStageInfo {
  int stageVersion = 0;  // lowest online version of the app able to play it
  bool openFlg = false;
  int stageNo = 0;
  int challengeLv = 0;      // character level used in the stage
  int gameLv = 0;           // 0 Normal, 1 Hard; also the won runs needed before it is listed
  int stageLv = 0;          // level shown
  std::string pickUpItems;  // featured item ids, "12,45,101"
  std::string titleNameKey;
  std::string bodyNameKey;

  bool operator==(const OnlineStageInfo&) const = default;
};

}  // namespace yorunagi
