#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/OnlineStageInfo.hpp"

namespace yorunagi {

// Reading the online scene's title data. It comes from outside, so every reader checks what it
// gets and explains what it left out in `notices` (for the developer console; never a crash).
class OnlineTitleData {
 public:
  using TitleData = std::map<std::string, std::string>;
  using Notices = std::vector<std::string>;

  // The "StageList" value: {"keys": [...], "values": [OnlineStageInfo...]} paired by index up to
  // the shorter list; a repeated key or a value that is not a complete stage record is left out.
  static std::vector<OnlineStageInfo> ReadStageList(const std::string& json, Notices& notices);

  // The featured picture: "PickUpImageNo", or "PickUpImageNo3" for players with a won run.
  // nullopt when there is none or it is not a whole number.
  static std::optional<int> PickUpImageNo(const TitleData& data, int clearCount, Notices& notices);

  // What decides whether a stage can be played here: a level row for its challenge level
  // and a layout for its number on its level.
  struct Playable {
    std::function<bool(int challengeLv)> hasLevel;
    std::function<bool(int stageNo, int gameLv)> hasLayout;
  };
  // The stages listed to a player, in order: not newer than the app, open, within the player's
  // won runs, on a known level and playable.
  static std::vector<OnlineStageInfo> Listed(const std::vector<OnlineStageInfo>& stages, int onlineVersion,
                                             int clearCount, const Playable& playable, Notices& notices);

  // The featured item ids: the whole numbers of the list, at most `maxPictures` of them.
  static std::vector<int> PickUpItemIds(const std::string& pickUpItems, std::size_t maxPictures, Notices& notices);
};

}  // namespace yorunagi
