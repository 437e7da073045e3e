#include "foundation/save/SaveWriter.hpp"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

namespace yorunagi {
namespace {

// An exception must not end the game from this thread: it becomes a failed write.
SaveFile::WriteResult WriteGuarded(const SaveWriter::Job& job) {
  try {
    return SaveFile(job.file).WriteText(job.bytes, job.keepBackup);
  } catch (const std::exception& error) {
    return {false, "cannot write '" + job.file.string() + "': " + error.what(), EIO};
  }
}

}  // namespace

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    isStopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(Job job) {
  std::unique_lock lock(mutex_);
  ++counts_.handedOver;
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // No thread to be had: this save waits for the disk, but it is not lost.
      lock.unlock();
      SaveFile::WriteResult result = WriteGuarded(job);
      lock.lock();
      ++counts_.written;
      results_.push_back(std::move(result));
      return;
    }
  }
  if (!waiting_.empty() && waiting_.back().file == job.file) {
    ++counts_.replaced;
    waiting_.back() = std::move(job);
  } else {
    waiting_.push_back(std::move(job));
  }
  lock.unlock();
  wake_.notify_one();
}

void SaveWriter::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !isWriting_; });
}

std::vector<SaveFile::WriteResult> SaveWriter::TakeResults() {
  std::lock_guard lock(mutex_);
  return std::exchange(results_, {});
}

int SaveWriter::Unfinished() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(waiting_.size()) + (isWriting_ ? 1 : 0);
}

SaveWriter::Counts SaveWriter::Totals() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

// Stops only once nothing waits, so a save handed over before the end still lands.
void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return isStopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    isWriting_ = true;
    lock.unlock();
    SaveFile::WriteResult result = WriteGuarded(job);
    lock.lock();
    isWriting_ = false;
    ++counts_.written;
    results_.push_back(std::move(result));
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace yorunagi
