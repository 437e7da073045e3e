/*
 * Settles the difficulty and level of a requested stage, then checks that its table row and wave
 * exist. The difficulty comes from the save, except that an online stage found in the shipped list
 * brings its own. Difficulty and stage number together give the row id, so the difficulty must be
 * final before the lookup. The request is changed in place, and an online one may already carry
 * new values when a later check fails.
 */
#include "app/StageRequest.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "online/OnlineTitleData.hpp"
#include "platform/resources/Resources.hpp"
#include "server/TitleContent.hpp"

namespace yorunagi {

using platform::Resources;

bool PrepareStageRequest(StageStartRequest& request, std::string& error) {
  using GameLv = GamePlayManager::GameLv;
  using Mode = GamePlayManager::StageMode;
  const auto mode = static_cast<Mode>(request.mode);
  // A saved value other than Hard counts as Normal.
  GameLv gameLv = static_cast<GameLv>(SaveData::Get(SaveKeys::GameLv)) == GameLv::Hard ? GameLv::Hard : GameLv::Normal;
  if (mode == Mode::Online) {
    std::string readError;
    const auto titleData =
        server::ReadTitleDataFile(std::filesystem::path(Resources::Root()) / "Online" / "TitleData.json", readError);
    OnlineTitleData::Notices notices;
    // An unreadable file or a missing StageList gives an empty list, not an error: the saved
    // difficulty then stands and the table lookup decides.
    const auto list = titleData && titleData->count("StageList") != 0
                          ? OnlineTitleData::ReadStageList(titleData->at("StageList"), notices)
                          : std::vector<OnlineStageInfo>{};
    const auto stage =
        std::find_if(list.begin(), list.end(), [&](const OnlineStageInfo& s) { return s.stageNo == request.stageNo; });
    if (stage != list.end()) {
      gameLv = stage->gameLv == 1 ? GameLv::Hard : GameLv::Normal;
      request.onlineGameLv = stage->gameLv;
      // A level of 0 or less means none was given: with a challengeLv of 30, 0 becomes 30 while 12
      // stays 12.
      if (request.level <= 0) request.level = stage->challengeLv;
    }
  }
  int id = GameUtility::GetStageIdByGameLv(request.stageNo, gameLv);
  if (mode == Mode::Random) id = GameUtility::GetRandomStageIdByGameLv(request.stageNo, gameLv);
  if (mode == Mode::Disaster) id = GameUtility::GetDisasterStageIdByGameLv(request.stageNo, gameLv);
  if (mode == Mode::Online) id = GameUtility::GetOnlineStageIdByGameLv(request.stageNo, gameLv);
  const Entity_StageData::Param* row = DataTables::Shared().stageData.FindStage(id);
  if (row == nullptr) {
    // The mask keeps the index within the four names.
    const char* modes[] = {"stage", "random", "disaster", "online"};
    error = "there is no " + std::string(gameLv == GameLv::Hard ? "Hard " : "") + modes[request.mode & 3] + " stage " +
            std::to_string(request.stageNo);
    return false;
  }
  // A row with 0 waves counts as having one, so wave 1 passes there and wave 2 is refused.
  if (request.waveNum > std::max(row->Wave, 1)) {
    error = "--wave " + std::to_string(request.waveNum) + ": " + GamePlayManager::LocalizeName(row->NameKey) + " has " +
            std::to_string(std::max(row->Wave, 1)) + " waves (the last is the end point)";
    return false;
  }
  return true;
}

}  // namespace yorunagi
