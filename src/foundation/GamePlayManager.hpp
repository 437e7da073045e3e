#pragma once

#include <string>
#include <string_view>

#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManagerTypes.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SingletonComponent.hpp"

namespace yorunagi {

// The state of play carried from scene to scene while the app runs: chosen stage and
// mode, the next step of the stage run, HP and SP between waves, rewarded-video flags,
// the pending-save flag and the localisation tables. None of it is saved.
class GamePlayManager : public SingletonComponent<GamePlayManager>, public GamePlayManagerTypes {
 public:
  // Set in the scene; when left empty the game's shared tables are used.
  const Entity_LocalizeNameData* localizeNameData = nullptr;
  const Entity_LocalizeTextData* localizeTextData = nullptr;
  StoryType loadStoryType = StoryType::Prologue;
  StageMode stageMode = StageMode::Stage;
  StageType stageType = StageType::Event;
  GameUtility::StageEventType stageEventType = GameUtility::HpUpEvent;
  int selectStageNo = 0;
  int nextEnemyNum = 0;
  int waveNum = 1;
  bool isMovieAdLoad = false;
  bool isMovieAdReward = false;
  bool isFlgSave = false;
  int continueHp = 0;
  int continueSp = 0;
  int stageSoulCount = 0;
  int stageItemCount = 0;
  int stageLostItemCount = 0;  // items found with a full bag, left behind
  int onlineChallengeLv = 0;
  int onlineGameLv = 0;

  static constexpr int kMaxStageSoulCount = 99999;
  static constexpr int kMaxStageItemCount = 99;

  // What the current stage run gained, kept within 0..kMaxStageSoulCount / kMaxStageItemCount.
  void AddStageSoulCount(int soul);
  void AddStageItemCount(int items);

  // A new stage run: first step, a battle of two enemies, nothing gained yet.
  void ResetStageUseData();

  // Saves when an edit left the save pending, or when the last write failed (the values stay
  // in memory, so this is the retry); otherwise does nothing. The write runs in the
  // background and reports to SaveNotices.
  void FlgSave();

  // 0 when the system language is Japanese, 1 for every other language.
  int GetLocalizeCode() const;
  std::string GetLocalizeName(std::string_view searchKey) const;
  std::string GetLocalizeText(std::string_view searchKey) const;

  // The same lookups for code that may run without a live instance (tools, tests):
  // through Instance() when there is one, else on the shared tables.
  static std::string LocalizeName(std::string_view searchKey);
  static std::string LocalizeText(std::string_view searchKey);
  // A text with places ("{0} days until the Night Parade") filled in; a text whose places do
  // not match shows as it stands.
  static std::string LocalizeFormat(std::string_view searchKey, const std::string& first,
                                    const std::string& second = "");
  static int LocalizeCode();

  // Makes "GamePlayManager" usable in scene files (it reads the shared tables).
  static void RegisterComponent();
};

}  // namespace yorunagi
