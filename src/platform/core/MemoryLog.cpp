/*
 * Follows frame times and memory over a long run and prints them to standard output as one line
 * per minute, one per scene change and a closing summary. FrameDone is called after each frame and
 * does the work: it spots a scene change by the load count, keeps a short history of frames, and
 * takes memory samples and prints minutes when their time has come. Finish prints whatever is
 * still open. Each line is flushed, so it can be read while the game runs.
 */
#include "platform/core/MemoryLog.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/CacheFigures.hpp"
#include "platform/text/Fonts.hpp"

namespace yorunagi::platform {
namespace {

constexpr double kSampleSeconds = 10.0;
constexpr std::size_t kFadeFrames = 45;  // more than a fade out at 60 frames a second
constexpr int kFirstFrames = 90;         // the new screen's first one and a half seconds

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

MemoryLog::MemoryLog(double secondsToRun) : secondsToRun_(secondsToRun), start_(SDL_GetPerformanceCounter()) {
  Sample();
}

double MemoryLog::Elapsed() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool MemoryLog::TimeIsUp() const { return Elapsed() >= secondsToRun_; }

// Counts this process's descriptors whose link target is exactly `path`. Returns -1 when the
// directory cannot be read, which keeps "unknown" apart from 0; a single link that cannot be read
// is skipped.
int MemoryLog::OpenFilesOf(const std::string& path) {
  std::error_code error;
  std::filesystem::directory_iterator fds("/proc/self/fd", error);
  if (error) return -1;
  int count = 0;
  for (const auto& fd : fds) {
    const auto target = std::filesystem::read_symlink(fd.path(), error);
    if (!error && target == path) ++count;
  }
  return count;
}

void MemoryLog::Sample() {
  const double resident = ProcessMemory::Now().residentMiB;
  residentMaxThisMinute_ = std::max(residentMaxThisMinute_, resident);
  residentMax_ = std::max(residentMax_, resident);
  // Moves on from the planned time, not from now, so late frames do not shift the schedule.
  nextSample_ += kSampleSeconds;
}

void MemoryLog::FrameDone(double frameMs, double cpuMs, std::int64_t scenesLoaded, const std::string& activeScene) {
  ++frames_;
  slowestThisMinute_ = std::max(slowestThisMinute_, frameMs);
  slowestCpuThisMinute_ = std::max(slowestCpuThisMinute_, cpuMs);
  // A negative count means there is no earlier frame to compare with, so no change is reported.
  if (lastScenesLoaded_ >= 0 && scenesLoaded != lastScenesLoaded_) {
    // A new change cuts the watch on the previous one short; it is printed with the frames it has.
    if (watchingChange_) PrintSceneChange();
    change_ = {activeScene, scenesLoaded, 0, frameMs, 0, 0, cpuMs};
    // The current frame joins the history only further down, so this covers the frames before the
    // load, and the load frame keeps its own figure.
    for (const double ms : recentFrames_) change_.slowestBefore = std::max(change_.slowestBefore, ms);
    for (const double ms : recentCpu_) change_.slowestCpu = std::max(change_.slowestCpu, ms);
    watchingChange_ = true;
  } else if (watchingChange_) {
    change_.slowestAfter = std::max(change_.slowestAfter, frameMs);
    change_.slowestCpu = std::max(change_.slowestCpu, cpuMs);
    if (++change_.framesAfter >= kFirstFrames) PrintSceneChange();
  }
  lastScenesLoaded_ = scenesLoaded;
  recentFrames_.push_back(frameMs);
  recentCpu_.push_back(cpuMs);
  // At 60 frames a second, 45 frames reach back 0.75 seconds.
  if (recentFrames_.size() > kFadeFrames) recentFrames_.pop_front();
  if (recentCpu_.size() > kFadeFrames) recentCpu_.pop_front();
  const double elapsed = Elapsed();
  if (elapsed >= nextSample_) Sample();
  // With minute_ at 0 the first line is due at 60 seconds, the next at 120.
  if (elapsed >= 60.0 * (minute_ + 1)) PrintMinute();
}

void MemoryLog::PrintSceneChange() {
  watchingChange_ = false;
  const double slowest = std::max({change_.slowestBefore, change_.loadFrame, change_.slowestAfter});
  if (slowest > slowestSceneChange_) {
    slowestSceneChange_ = slowest;
    slowestSceneChangeName_ = change_.scene;
  }
  std::printf("frames scene=%s change=%lld slowest=%.1fms fadeOut=%.1fms load=%.1fms firstFrames=%.1fms cpu=%.1fms\n",
              change_.scene.c_str(), static_cast<long long>(change_.number), slowest, change_.slowestBefore,
              change_.loadFrame, change_.slowestAfter, change_.slowestCpu);
  std::fflush(stdout);
}

void MemoryLog::PrintMinute() {
  ++minute_;
  const ProcessMemory now = ProcessMemory::Now();
  // Counts the reading just taken, so the printed maximum is never below the printed resident
  // size.
  residentMaxThisMinute_ = std::max(residentMaxThisMinute_, now.residentMiB);
  const Fonts::Figures fonts = Fonts::Stats();
  std::printf(
      "memory minute=%d resident=%.1fMiB residentMax=%.1fMiB heap=%.1fMiB heapHeld=%.1fMiB slowestFrame=%.1fms "
      "slowestCpu=%.1fms fonts=%d fontHeap=%.1fMiB textFontFiles=%d caches: %s\n",
      minute_, now.residentMiB, residentMaxThisMinute_, now.heapInUseMiB, now.heapHeldMiB, slowestThisMinute_,
      slowestCpuThisMinute_, fonts.open, MiB(static_cast<double>(fonts.heapBytes)), OpenFilesOf(Fonts::kTextFontPath),
      CacheRegistry::Summary().c_str());
  std::fflush(stdout);
  slowestThisMinute_ = 0;
  slowestCpuThisMinute_ = 0;
  residentMaxThisMinute_ = 0;
}

void MemoryLog::Finish() {
  if (watchingChange_) PrintSceneChange();
  // Above zero only when frames came after the last minute line, so the unfinished minute is
  // printed but an empty one is not.
  if (slowestThisMinute_ > 0) PrintMinute();
  std::printf("memory summary seconds=%.0f frames=%ld residentMax=%.1fMiB slowestSceneChange=%.1fms (%s)\n", Elapsed(),
              frames_, residentMax_, slowestSceneChange_, slowestSceneChangeName_.c_str());
  std::fflush(stdout);
}

}  // namespace yorunagi::platform
