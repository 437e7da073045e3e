#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/HomeEditor.hpp"

namespace yorunagi {

// A player who never tires: plays run after run through the real scenes, only by tapping what
// the screen shows and reading its texts (ScreenReader). Policies:
// - character select: the chosen character; Hard when asked for and open, else Normal;
// - home: first the edit area (HomeEditor: equipment, build-up, skill tree, skills) when there is
//   something new to look at and no event window covers it (an event taken leaves the edits for
//   the next visit); then the Disaster when it comes; a random stage when one is offered and its level is not
//   above the character's level + 1 (else "later"); otherwise the open world stage of the highest
//   level not above the character's level + 1 (the lowest when none is that low); the levels are
//   read once from each stage's info window;
// - battle: every skill whose button is ready and whose cost the SP covers, recovery skills only
//   while HP is below half;
// - route choice: at half HP or more the route it can see; below, the seen route only when it
//   holds no yokai, else an unseen one.
// Tick once per frame; it acts at most every `actionInterval` seconds of game time.
class AutoplayBot {
 public:
  struct Settings {
    int runs = 1;                       // stop after this many game ends (0 = never)
    std::string character = "Samurai";  // Samurai, Ninja or Monk
    bool hard = false;
    float actionInterval = 0.25f;
    // Called at each game end; its text ends the "run N over" line (the soak checks the save there).
    std::function<std::string()> afterRun;
  };
  struct StageLine {
    std::string kind;  // "stage", "random", "disaster"
    int number = 0;
    std::string name;
    int wave = 0, waves = 0;
    bool won = false;
    int level = 0, hp = 0, maxHp = 0;
    double seconds = 0;  // game time from entering the stage to its result
    int skillsUsed = 0;
    int soul = 0;    // soul the result window showed (won stages)
    int killer = 0;  // id of the yokai on the field at the defeat (0 = none seen)
    int items = 0;   // items the result window showed (won stages)
  };

  AutoplayBot(Settings settings, std::ostream& out);

  void Tick(double gameTime);
  bool Finished() const { return finished_; }
  int RunsDone() const { return runsDone_; }
  const std::vector<StageLine>& Stages() const { return stages_; }
  // One line of totals: runs, stages won and lost, game time, and game seconds per wall second.
  void PrintSummary(double wallSeconds) const;

 private:
  bool Act();
  bool OnTitle();
  bool OnStory();
  bool OnPlayerSelect();
  bool OnHome();
  bool OnStage();
  bool OnGameEnd();
  bool OnOnline();

  // Home.
  bool ReadStageInfo();
  bool SurveyMap();
  std::optional<int> ChooseStage() const;
  bool MapSettled();
  bool EditFirst();
  void LeaveHome();
  void AfterStage(const StageLine& line);
  // Stage.
  void EnterStage();
  bool ChooseRoute();
  bool PressSkill();
  void WatchStage();
  void ReportStage(bool won);

  Settings settings_;
  std::ostream& out_;
  double now_ = 0;
  double startTime_ = -1;  // game time of the first tick
  double nextActionAt_ = 0;
  bool finished_ = false;
  int runsDone_ = 0;
  std::string lastScene_;
  bool tappedOut_ = false;  // the button that leaves this screen was tapped: wait for the next one

  // Home: what the bot learnt about the map (stage number -> level, page).
  std::map<int, int> stageLevels_;
  std::map<int, int> stagePages_;
  int page_ = 0;        // page on screen, 0 = not known yet
  int surveyPage_ = 0;  // 0 = rewinding to page 1, 1..5 = reading that page, 6 = done
  std::vector<int> openStages_;
  int readingStage_ = 0;  // the stage whose info window the bot opened to read
  int targetStage_ = 0;
  float lastPointX_ = -1e9f;
  int level_ = 1;  // the character's level as the stage screen last showed it
  HomeEditor editor_;
  bool editing_ = false;      // this action went to the edit area
  int soulSinceBuildUp_ = 0;  // soul won since the editor last found a build-up too dear
  std::string pendingKind_ = "stage";
  int pendingNumber_ = 0;

  // Stage.
  bool inStage_ = false;
  double stageStart_ = 0;
  StageLine current_;  // what the stage screen showed last
  std::vector<StageLine> stages_;

  // The run under way, for the machine-readable lines the balance simulator reads.
  void PrintMachineStageLine(const StageLine& line) const;
  void PrintMachineRunLine();
  int runsWon_ = 0;
  bool runHard_ = false;
  double runStart_ = 0;
  std::size_t runFirstStage_ = 0;
  std::vector<int> disasterLevels_;  // level when each Disaster of the run began
  int RandomStageShown() const;
};

}  // namespace yorunagi
