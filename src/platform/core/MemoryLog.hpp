#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace yorunagi::platform {

// Watches a long run for `--memory-watch SECONDS`: resident memory and heap every 10 s, the
// slowest frame of each minute, and the slowest frame across every scene change (the fade out
// before the load, the load's own frame, the first frames after). Prints one line a minute
// ("memory minute=3 resident=...") and one per scene change ("frames scene=... slowest=...").
class MemoryLog {
 public:
  explicit MemoryLog(double secondsToRun);

  // Once a frame: how long it took (update, draw and present: wall clock, and the main
  // thread's processor time, which a machine busy with other work does not stretch) and how
  // many scenes have loaded.
  void FrameDone(double frameMs, double cpuMs, std::int64_t scenesLoaded, const std::string& activeScene);
  bool TimeIsUp() const;
  // The last partial minute and the totals.
  void Finish();

  // Open file descriptors of this process that refer to `path` (Linux; -1 where unknown).
  static int OpenFilesOf(const std::string& path);

 private:
  struct SceneChange {
    std::string scene;
    std::int64_t number = 0;
    double slowestBefore = 0;  // the frames of the fade out
    double loadFrame = 0;      // the frame that built the scene
    double slowestAfter = 0;   // its first frames
    int framesAfter = 0;
    double slowestCpu = 0;  // processor time of the slowest frame by that measure, all three parts
  };

  double Elapsed() const;
  void Sample();
  void PrintMinute();
  void PrintSceneChange();

  double secondsToRun_;
  std::uint64_t start_;
  double nextSample_ = 0;
  int minute_ = 0;
  double slowestThisMinute_ = 0;
  double slowestCpuThisMinute_ = 0;
  double residentMaxThisMinute_ = 0;
  double residentMax_ = 0;
  double slowestSceneChange_ = 0;
  std::string slowestSceneChangeName_;
  std::int64_t lastScenesLoaded_ = -1;
  std::deque<double> recentFrames_;
  std::deque<double> recentCpu_;
  SceneChange change_;
  bool watchingChange_ = false;
  long frames_ = 0;
};

}  // namespace yorunagi::platform
