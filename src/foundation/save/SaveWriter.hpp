#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/save/SaveFile.hpp"

namespace yorunagi {

// Writes saves on a thread of its own, so a frame never waits on the disk (write, fsync and
// rename take from under a millisecond to a hundred on a busy disk). The caller hands over the
// finished file bytes; writes land in the order given, and a save handed over while an older
// one to the same file still waits replaces it, as the newer carries everything the older did.
// Results come back to the caller's thread through TakeResults(), oldest first.
class SaveWriter {
 public:
  struct Job {
    std::filesystem::path file;
    std::string bytes;
    bool keepBackup = true;
  };

  // Every save handed over is written or replaced by a newer one: handedOver == written + replaced
  // once nothing is unfinished.
  struct Counts {
    long handedOver = 0;
    long written = 0;   // failed writes too
    long replaced = 0;  // while waiting, by a newer save to the same file
  };

  SaveWriter() = default;
  // Finishes every save handed over before the thread stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void Submit(Job job);
  // Waits until every save handed over so far is on the disk or has failed.
  void Finish();
  // The results of the writes finished since the last call, oldest first.
  std::vector<SaveFile::WriteResult> TakeResults();
  // Saves handed over and not yet finished (waiting or being written).
  int Unfinished() const;
  Counts Totals() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> waiting_;
  bool isWriting_ = false;
  bool isStopping_ = false;
  std::vector<SaveFile::WriteResult> results_;
  Counts counts_;
  std::thread thread_;  // started by the first save
};

}  // namespace yorunagi
