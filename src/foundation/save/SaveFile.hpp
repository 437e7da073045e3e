#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/SaveFormat.hpp"

namespace yorunagi {

// The save file on disk with its backup. A write goes to a temporary file beside the
// save, reaches the disk, and is then renamed over the save; the file it replaces
// becomes the backup. So at any moment the save on disk is either the old or the new one.
class SaveFile {
 public:
  enum class ReadStatus { Missing, Ok, Unreadable };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    SaveDictionary dictionary;
    std::string problem;  // why an unreadable file could not be read
  };
  struct WriteResult {
    bool ok = true;
    std::string error;
    int errorCode = 0;              // the errno behind a failed write, 0 when there was none
    bool isUnreadableKept = false;  // refused: the file there could not be read and stays as it is
    explicit operator bool() const { return ok; }
  };
  // Where a test can stop a write, as a crash would.
  enum class Interruption { None, AfterTempWritten };
  // The system calls of a write a test can make fail, as a full or broken disk would.
  enum class Step { Create, Write, Flush, Rename };

  // Files larger than this are not saves of this game and are never read into memory.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

  explicit SaveFile(std::filesystem::path file);

  const std::filesystem::path& Path() const { return file_; }
  std::filesystem::path BackupPath() const;
  std::filesystem::path TempPath() const;

  static ReadResult Read(const std::filesystem::path& file);
  WriteResult Write(const SaveDictionary& dictionary, bool keepBackup = true) const;
  WriteResult WriteText(std::string_view text, bool keepBackup = true) const;

  // Renames the file to "<name>.unreadable-<UTC time>[-n]", never replacing an existing
  // file. Returns the new path, or nothing (with `error` and its errno) when the file stays
  // where it is.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error,
                                                        int* errorCode = nullptr);

  // Removes the temporary files an interrupted write left beside `file`; returns those removed.
  static std::vector<std::filesystem::path> RemoveLeftovers(const std::filesystem::path& file);

  static void InterruptForTests(Interruption interruption);
  // The next `times` times `step` runs it fails with `error` (negative: until called again).
  static void FailForTests(Step step, int error, int times = 1);

 private:
  WriteResult StageBackup(const std::filesystem::path& staging) const;

  std::filesystem::path file_;
};

}  // namespace yorunagi
