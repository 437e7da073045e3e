#include "autoplay/AutoplayBot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "autoplay/ScreenReader.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"

namespace yorunagi {

namespace {

constexpr int kWorldStages = 22;
constexpr int kMapPages = 5;
constexpr int kSkillSlots = 6;
constexpr int kLevelMargin = 1;
constexpr double kEditTapInterval = 0.1;  // game seconds between taps in the edit area  // a stage up to this many
                                          // levels above the character is still likely won

using S = ScreenReader;

std::string StagePoint(int stageNo) {
  return std::string(stageNo < 10 ? "StagePoint0" : "StagePoint") + std::to_string(stageNo);
}

int CharacterNo(const std::string& name) {
  if (name == "Ninja") return 2;
  if (name == "Monk") return 3;
  return 1;
}

// "Enemy12" -> 12; 0 for any other name.
int EnemyIdOfName(const std::string& name) {
  if (name.rfind("Enemy", 0) != 0 || name.size() == 5) return 0;
  int id = 0;
  for (std::size_t i = 5; i < name.size() && id < 100000; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    id = id * 10 + (name[i] - '0');
  }
  return id;
}

bool HpBelowHalf() {
  const auto hp = S::FractionIn("HpValueText");
  return hp && hp->second > 0 && hp->first * 2 < hp->second;
}

}  // namespace

AutoplayBot::AutoplayBot(Settings settings, std::ostream& out) : settings_(std::move(settings)), out_(out) {}

void AutoplayBot::Tick(double gameTime) {
  now_ = gameTime;
  if (startTime_ < 0) startTime_ = gameTime;
  if (finished_) return;
  const std::string scene = S::SceneName();
  if (scene != lastScene_) {
    // A lost Disaster leaves for the game end at once, without a game-over window.
    if (lastScene_ == "StageScene" && inStage_) ReportStage(false);
    if (scene == "StageScene") EnterStage();
    if (scene == "HomeScene") page_ = surveyPage_ = 0, targetStage_ = readingStage_ = 0, openStages_.clear();
    lastScene_ = scene;
    tappedOut_ = false;
    nextActionAt_ = now_ + settings_.actionInterval;
  }
  if (now_ < nextActionAt_ || S::IsChangingScene() || tappedOut_) return;
  editing_ = false;
  const bool acted = Act();
  // Menus are tapped quicker than a battle is watched; looking costs too: with nothing to do,
  // look again a little later.
  const double interval = editing_ ? kEditTapInterval : settings_.actionInterval;
  nextActionAt_ = now_ + (acted ? interval : interval * 0.5);
}

bool AutoplayBot::Act() {
  const std::string scene = S::SceneName();
  if (scene == "TitleScene") return OnTitle();
  if (scene == "StoryScene") return OnStory();
  if (scene == "PlayerSelectScene") return OnPlayerSelect();
  if (scene == "HomeScene") return OnHome();
  if (scene == "StageScene") return OnStage();
  if (scene == "GameEndScene") return OnGameEnd();
  if (scene == "OnlineScene") return OnOnline();
  return false;
}

bool AutoplayBot::OnTitle() { return S::Tap("SaveNoticeCloseButton") || S::Tap("StartButton"); }

bool AutoplayBot::OnStory() { return S::Tap("SkipButton") || S::Tap("PageButton"); }

bool AutoplayBot::OnPlayerSelect() {
  const std::string shown = S::TextOf("CharacterName");
  if (shown.empty()) return false;
  const std::string wanted =
      GamePlayManager::LocalizeName("Character" + std::to_string(CharacterNo(settings_.character)));
  if (shown != wanted) return S::Tap("SelectRightButton");
  if (S::Tap(settings_.hard ? "GameLvHardButton" : "GameLvNormalButton")) return true;
  // The chosen level's button is the one that cannot be pressed; without the choice it is Normal.
  const bool hard = S::IsVisible("GameLvHardButton") && !S::CanTap("GameLvHardButton");
  if (!S::Tap("SelectOkButton")) return false;
  tappedOut_ = true;
  level_ = 1;
  out_ << "run " << runsDone_ + 1 << "  start     " << settings_.character << " " << (hard ? "Hard" : "Normal") << "\n";
  runHard_ = hard;
  runStart_ = now_;
  runFirstStage_ = stages_.size();
  disasterLevels_.clear();
  // A new run: the end paid character points, and what it wears is worth a look (the bag is the
  // same; the editor reads again only new and worn items).
  editor_.Want(HomeEditor::Items | HomeEditor::BuildUp | HomeEditor::Tree | HomeEditor::Slots);
  soulSinceBuildUp_ = 0;
  return true;
}

bool AutoplayBot::OnGameEnd() {
  if (!S::Tap("OkButton")) return false;
  tappedOut_ = true;
  ++runsDone_;
  PrintMachineRunLine();
  out_ << "run " << runsDone_ << " over" << (settings_.afterRun ? settings_.afterRun() : std::string()) << "\n"
       << std::flush;
  if (settings_.runs > 0 && runsDone_ >= settings_.runs) finished_ = true;
  return true;
}

bool AutoplayBot::OnOnline() { return S::Tap("MapBackButton"); }

// --- home -----------------------------------------------------------------------------------

bool AutoplayBot::OnHome() {
  if (S::Tap("TutorialNextButton")) return true;
  if (editor_.Busy() && EditFirst()) return true;
  if (S::Tap("EventDisasterButton")) {
    pendingKind_ = "disaster";
    pendingNumber_ = 0;
    LeaveHome();
    return true;
  }
  if (S::CanTap("EventRandomButton")) {
    // Taken when it looks winnable; otherwise later (it stays on offer).
    const auto lv = S::NumberIn("EventType2StageLv");
    if (lv && *lv > level_ + kLevelMargin) return S::Tap("EventCancelButton");
    pendingKind_ = "random";
    pendingNumber_ = RandomStageShown();
    if (!S::Tap("EventRandomButton")) return false;
    LeaveHome();
    return true;
  }
  if (S::IsVisible("StageInfoPanel")) return ReadStageInfo();
  if (surveyPage_ <= kMapPages) return SurveyMap();
  if (targetStage_ == 0) {
    const auto choice = ChooseStage();
    if (!choice) return false;
    targetStage_ = *choice;
  }
  const int page = stagePages_[targetStage_];
  if (page < page_) return S::Tap("SelectLeftButton") && (--page_, lastPointX_ = -1e9f, true);
  if (page > page_) return S::Tap("SelectRightButton") && (++page_, lastPointX_ = -1e9f, true);
  return MapSettled() && S::Tap(StagePoint(targetStage_));
}

// The edit area before the stage choice. The event window covers it: the edits wait for the
// next visit when the bot takes the offered stage, and come first when it puts a random stage off.
bool AutoplayBot::EditFirst() {
  if (S::IsVisible("EventWindow")) return false;
  if (S::IsVisible("StageInfoPanel")) return false;
  editing_ = true;
  editor_.Act();
  // While it works, nothing else at home is touched.
  return editor_.Busy();
}

// "autoplay edit key=value ...": what the edit area saw done on this visit.
void AutoplayBot::LeaveHome() {
  tappedOut_ = true;
  const HomeEditor::Done done = editor_.TakeDone();
  out_ << "autoplay edit run=" << runsDone_ + 1 << " equipped=" << done.equipped << " builtUp=" << done.builtUp
       << " treeOpened=" << done.treeOpened << " slots=" << done.slots << " sold=" << done.sold << "\n";
}

// What a stage's end makes worth a look at the next visit home.
void AutoplayBot::AfterStage(const StageLine& line) {
  if (!line.won) return;
  if (line.items > 0) editor_.Want(HomeEditor::Items);
  if (line.kind == "disaster") editor_.Want(HomeEditor::Slots);  // a Disaster cleared may open a slot
  soulSinceBuildUp_ += line.soul;
  if (editor_.SoulShort() > 0 && soulSinceBuildUp_ >= editor_.SoulShort()) {
    editor_.Want(HomeEditor::BuildUp);
    soulSinceBuildUp_ = 0;
  }
}

bool AutoplayBot::ReadStageInfo() {
  if (readingStage_ != 0) {
    if (const auto level = S::NumberIn("StageInfoLv")) stageLevels_[readingStage_] = *level;
    readingStage_ = 0;
    return S::Tap("StageInfoCloseButton");
  }
  if (targetStage_ != 0 && S::Tap("StageInfoDoneButton")) {
    pendingKind_ = "stage";
    pendingNumber_ = targetStage_;
    LeaveHome();
    return true;
  }
  return S::Tap("StageInfoCloseButton");
}

// Goes to the first page, then reads every page: which points are open, and the level of
// each point not read before.
bool AutoplayBot::SurveyMap() {
  if (page_ == 0) {
    // Left until the arrow goes: the first page has none.
    for (int i = 0; i < kMapPages - 1 && S::CanTap("SelectLeftButton"); ++i)
      if (!S::Tap("SelectLeftButton")) return false;
    page_ = surveyPage_ = 1;
    lastPointX_ = -1e9f;
    return true;
  }
  if (!MapSettled()) return false;
  for (int n = 1; n <= kWorldStages; ++n) {
    if (!S::CanTap(StagePoint(n))) continue;
    stagePages_[n] = page_;
    if (std::find(openStages_.begin(), openStages_.end(), n) == openStages_.end()) openStages_.push_back(n);
    if (stageLevels_.count(n) == 0) {
      readingStage_ = n;
      return S::Tap(StagePoint(n));
    }
  }
  if (page_ < kMapPages) {
    if (!S::Tap("SelectRightButton")) return false;
    ++page_;
    lastPointX_ = -1e9f;
    return true;
  }
  surveyPage_ = kMapPages + 1;
  return false;
}

// The offered random stage's number, found by the title the event window shows (0 = not known).
int AutoplayBot::RandomStageShown() const {
  const std::string title = S::TextOf("EventType2StageTitle");
  if (title.empty()) return 0;
  const auto gameLv = runHard_ ? GameUtility::GameLv::Hard : GameUtility::GameLv::Normal;
  constexpr int kMostRandomStages = 20;
  for (int n = 1; n <= kMostRandomStages; ++n) {
    const auto* row = DataTables::Shared().stageData.FindStage(GameUtility::GetRandomStageIdByGameLv(n, gameLv));
    if (row != nullptr && title == GamePlayManager::LocalizeName(row->NameKey)) return n;
  }
  return 0;
}

std::optional<int> AutoplayBot::ChooseStage() const {
  std::optional<int> best, lowest;
  for (int n : openStages_) {
    const auto known = stageLevels_.find(n);
    if (known == stageLevels_.end()) continue;
    const int lv = known->second;
    if (lv <= level_ + kLevelMargin && (!best || lv > stageLevels_.at(*best))) best = n;
    if (!lowest || lv < stageLevels_.at(*lowest)) lowest = n;
  }
  return best ? best : lowest;
}

// The map camera glides to a new page: wait until the points stop moving.
bool AutoplayBot::MapSettled() {
  float x = 0;
  for (int n = 1; n <= kWorldStages; ++n) {
    if (!S::IsVisible(StagePoint(n))) continue;
    if (const auto centre = S::CentreOf(StagePoint(n))) x = centre->x;
    break;
  }
  const bool settled = std::abs(x - lastPointX_) < 2.0f;
  lastPointX_ = x;
  return settled;
}

// --- stage ----------------------------------------------------------------------------------

void AutoplayBot::EnterStage() {
  inStage_ = true;
  stageStart_ = now_;
  current_ = StageLine{};
  current_.kind = pendingKind_;
  current_.number = pendingNumber_;
  if (current_.kind == "disaster") disasterLevels_.push_back(level_);
}

void AutoplayBot::WatchStage() {
  if (const auto lv = S::NumberIn("LvValueText")) level_ = *lv;
  current_.level = level_;
  if (const std::string name = S::TextOf("StageNameText"); !name.empty()) current_.name = name;
  if (const auto wave = S::FractionIn("WaveText")) current_.wave = wave->first, current_.waves = wave->second;
  if (const auto hp = S::FractionIn("HpValueText")) current_.hp = hp->first, current_.maxHp = hp->second;
  for (const std::string& name : S::ShownChildren("Enemies"))
    if (const int id = EnemyIdOfName(name); id > 0) {
      current_.killer = id;
      break;
    }
  if (const auto soul = S::NumberIn("ResultSoulText")) current_.soul = *soul;
  if (const auto items = S::NumberIn("ResultItemText")) current_.items = *items;
}

bool AutoplayBot::OnStage() {
  WatchStage();
  if (S::IsEnabledButton("ResultOkButton") && S::CanTap("ResultOkButton")) {
    ReportStage(true);
    return S::Tap("ResultOkButton") && (tappedOut_ = true);
  }
  if (S::IsEnabledButton("GameOverOkButton") && S::CanTap("GameOverOkButton")) {
    ReportStage(false);
    return S::Tap("GameOverOkButton") && (tappedOut_ = true);
  }
  return ChooseRoute() || PressSkill();
}

bool AutoplayBot::ChooseRoute() {
  std::array<bool, 3> open{}, seen{}, yokai{};
  bool any = false;
  for (int i = 0; i < 3; ++i) any = (open[i] = S::IsEnabledButton("RootButton" + std::to_string(i))) || any;
  if (!any) return false;  // most looks: no choice on screen
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    seen[i] = S::PictureOf("RootIcon" + n).find("choiceunknown") == std::string::npos;
    yokai[i] = S::IsVisible("RootEnemyNum" + n);
  }
  const bool careful = HpBelowHalf();
  int pick = -1;
  for (int i = 0; i < 3 && pick < 0; ++i)
    if (open[i] && seen[i] && (!careful || !yokai[i])) pick = i;
  for (int i = 0; i < 3 && pick < 0; ++i)
    if (open[i] && !seen[i]) pick = i;
  for (int i = 0; i < 3 && pick < 0; ++i)
    if (open[i]) pick = i;
  return S::Tap("RootButton" + std::to_string(pick));
}

bool AutoplayBot::PressSkill() {
  const auto sp = S::FractionIn("SpValueText");
  const bool hpLow = HpBelowHalf();
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    const std::string button = "SkillButton" + std::to_string(slot);
    if (!S::IsEnabledButton(button)) continue;
    const int cost = S::NumberIn("Cost" + std::to_string(slot)).value_or(0);
    if (sp && sp->first < cost) continue;
    const int skillNo = SkillNoOfIcon(S::PictureOf(button));
    if (skillNo <= 0) continue;
    // What a skill does is in its description; recovery waits until it is needed.
    const auto* row =
        DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(skillNo, CharacterNo(settings_.character)));
    if (row != nullptr && row->IsRecovery && !hpLow) continue;
    if (S::Tap(button)) {
      ++current_.skillsUsed;
      return true;
    }
  }
  return false;
}

void AutoplayBot::ReportStage(bool won) {
  if (!inStage_) return;
  inStage_ = false;
  if (S::SceneName() == "StageScene") WatchStage();
  StageLine line = current_;
  line.won = won;
  line.seconds = now_ - stageStart_;
  stages_.push_back(line);
  AfterStage(line);
  char text[256];
  std::snprintf(text, sizeof text,
                "run %d  %-8s %2d  %-24s waves %d/%d  %-4s  Lv %3d  HP %5d/%-5d  skills %3d  %7.1f s\n", runsDone_ + 1,
                line.kind.c_str(), line.number, line.name.c_str(), line.wave, line.waves, won ? "won" : "lost",
                line.level, line.hp, line.maxHp, line.skillsUsed, line.seconds);
  out_ << text;
  PrintMachineStageLine(line);
  out_ << std::flush;
}

// "autoplay stage key=value ...": one line per stage for tools that read the bot's play.
void AutoplayBot::PrintMachineStageLine(const StageLine& line) const {
  const std::string mode = line.kind == "disaster" ? "Disaster" : line.kind == "random" ? "Random" : "Stage";
  // Disasters come in order, so the one just played is the count so far in this run.
  const int number = line.kind == "disaster" ? static_cast<int>(disasterLevels_.size()) : line.number;
  char text[320];
  std::snprintf(text, sizeof text,
                "autoplay stage run=%d character=%s gameLv=%s mode=%s no=%d waves=%d result=%s level=%d hp=%d "
                "maxHp=%d seconds=%.1f soul=%d",
                runsDone_ + 1, settings_.character.c_str(), runHard_ ? "Hard" : "Normal", mode.c_str(), number,
                line.wave, line.won ? "won" : "lost", line.level, line.hp, line.maxHp, line.seconds, line.soul);
  out_ << text;
  if (!line.won && line.killer > 0) out_ << " killer=" << line.killer;
  out_ << "\n";
}

void AutoplayBot::PrintMachineRunLine() {
  int disastersWon = 0, played = 0, soul = 0, killer = 0;
  for (std::size_t i = runFirstStage_; i < stages_.size(); ++i) {
    ++played;
    soul += stages_[i].soul;
    if (!stages_[i].won) killer = stages_[i].killer;
    if (stages_[i].kind == "disaster" && stages_[i].won) ++disastersWon;
  }
  const bool won = disastersWon >= GameUtility::MaxDisasterCount;
  runsWon_ += won ? 1 : 0;
  std::string levels;
  for (const int level : disasterLevels_) levels += (levels.empty() ? "" : ",") + std::to_string(level);
  char text[320];
  std::snprintf(text, sizeof text,
                "autoplay run run=%d character=%s gameLv=%s result=%s disasters=%d disasterLevels=%s seconds=%.1f "
                "stages=%d soul=%d",
                runsDone_, settings_.character.c_str(), runHard_ ? "Hard" : "Normal", won ? "won" : "lost",
                disastersWon, levels.empty() ? "-" : levels.c_str(), now_ - runStart_, played, soul);
  out_ << text;
  // The game end shows the points it pays; killer stays unknown when no yokai was seen.
  if (const auto points = S::NumberIn("SumRewardText")) out_ << " points=" << *points;
  if (won) out_ << " killer=-";
  else if (killer > 0) out_ << " killer=" << killer;
  out_ << "\n";
}

void AutoplayBot::PrintSummary(double wallSeconds) const {
  int won = 0, disastersWon = 0, disasters = 0;
  double gameSeconds = 0;
  for (const StageLine& line : stages_) {
    won += line.won ? 1 : 0;
    if (line.kind == "disaster") ++disasters, disastersWon += line.won ? 1 : 0;
  }
  gameSeconds = startTime_ < 0 ? 0.0 : now_ - startTime_;
  char text[256];
  std::snprintf(text, sizeof text,
                "autoplay: %d runs, %zu stages (%d won, %zu lost), Disasters %d/%d won, %.0f s of game time in "
                "%.1f s: %.0fx real time\n",
                runsDone_, stages_.size(), won, stages_.size() - static_cast<std::size_t>(won), disastersWon, disasters,
                gameSeconds, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
  out_ << text;
  std::snprintf(text, sizeof text, "autoplay summary runs=%d won=%d seconds=%.1f wallSeconds=%.2f speed=%.1f\n",
                runsDone_, runsWon_, gameSeconds, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
  out_ << text << std::flush;
}

}  // namespace yorunagi
