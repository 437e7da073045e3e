#include "foundation/save/SaveFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>

namespace yorunagi {
namespace {

// The test hooks are set on the test's thread and read on the save writer's. Constant
// initialised, so they outlive the writer when the program ends.
constinit std::mutex hookMutex;

struct InjectedFailure {
  std::optional<SaveFile::Step> step;
  int error = 0;
  int times = 0;  // negative: until changed
};

constinit InjectedFailure pendingFailure;
constinit SaveFile::Interruption currentInterruption = SaveFile::Interruption::None;

bool IsInterrupted(SaveFile::Interruption interruption) {
  std::lock_guard lock(hookMutex);
  return currentInterruption == interruption;
}

// True (with errno set) when a test made this step fail.
bool Injected(SaveFile::Step step) {
  std::lock_guard lock(hookMutex);
  if (pendingFailure.step != step || pendingFailure.times == 0) return false;
  if (pendingFailure.times > 0) --pendingFailure.times;
  errno = pendingFailure.error;
  return true;
}

// Past the file-size limit a write must fail with EFBIG, not kill the game.
void IgnoreFileSizeSignal() {
  static const bool ignored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

SaveFile::WriteResult Failed(const std::string& what, const std::filesystem::path& file, int error = errno) {
  return {false, what + " '" + file.string() + "': " + std::strerror(error), error};
}

// Appends to the name itself, so "a.dat" becomes "a.dat.bak" in the same folder, which keeps the
// renames within one folder.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Writes the bytes and waits until they are on the disk.
SaveFile::WriteResult WriteDurably(const std::filesystem::path& file, std::string_view bytes) {
  IgnoreFileSizeSignal();
  const int fd =
      Injected(SaveFile::Step::Create) ? -1 : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Failed("cannot create", file);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        Injected(SaveFile::Step::Write) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = errno;
      ::close(fd);
      return Failed("cannot write", file, error);
    }
    done += static_cast<std::size_t>(written);
  }
  if (Injected(SaveFile::Step::Flush) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed("cannot flush", file, error);
  }
  if (::close(fd) != 0) return Failed("cannot close", file);
  return {};
}

// Makes a rename inside the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open would reject, so "." stands for the
  // current folder. Failure is ignored because the rename itself has already happened.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Moves without ever replacing `to`; false when `to` exists or the move failed.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  // link refuses an existing target in one atomic step, whereas rename would silently replace it.
  // For a moment both names refer to the same file.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  error = errno;
  if (error == EEXIST) return false;
  // No hard links here (or a folder): fall back to a checked rename.
  std::error_code code;
  if (std::filesystem::exists(to, code)) {
    error = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SaveFile::BackupPath() const { return WithSuffix(file_, ".bak"); }
std::filesystem::path SaveFile::TempPath() const { return WithSuffix(file_, ".tmp"); }

void SaveFile::InterruptForTests(Interruption interruption) {
  std::lock_guard lock(hookMutex);
  currentInterruption = interruption;
}

void SaveFile::FailForTests(Step step, int error, int times) {
  std::lock_guard lock(hookMutex);
  pendingFailure = {step, error, times};
}

std::vector<std::filesystem::path> SaveFile::RemoveLeftovers(const std::filesystem::path& file) {
  const SaveFile save(file);
  std::vector<std::filesystem::path> removed;
  for (const std::filesystem::path& leftover : {save.TempPath(), WithSuffix(save.BackupPath(), ".tmp")}) {
    std::error_code code;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(leftover, code)) &&
        std::filesystem::remove(leftover, code)) {
      removed.push_back(leftover);
    }
  }
  return removed;
}

SaveFile::ReadResult SaveFile::Read(const std::filesystem::path& file) {
  ReadResult result;
  std::error_code code;
  const auto status = std::filesystem::status(file, code);
  if (!std::filesystem::exists(status)) return result;
  // From here the file is known to exist, so each early return reports Unreadable; only a
  // successful parse changes it to Ok.
  result.status = ReadStatus::Unreadable;
  if (!std::filesystem::is_regular_file(status)) {
    result.problem = "it is not a file";
    return result;
  }
  const auto size = std::filesystem::file_size(file, code);
  // Checked before the buffer is allocated, so an oversized file costs no memory. The error code
  // is tested first because the size means nothing when the query failed.
  if (code || size > kMaxFileBytes) {
    result.problem = code ? code.message() : "it is far too large for a save";
    return result;
  }
  std::ifstream stream(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Also fails when the file has shrunk since its size was taken, rather than parsing a partly
  // filled buffer.
  if (!stream || !stream.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    result.problem = "it cannot be read from the disk";
    return result;
  }
  SaveFormat::Parsed parsed = SaveFormat::ParseFileText(text);
  if (!parsed.dictionary) {
    result.problem = parsed.problem;
    return result;
  }
  result.status = ReadStatus::Ok;
  result.dictionary = std::move(*parsed.dictionary);
  return result;
}

SaveFile::WriteResult SaveFile::Write(const SaveDictionary& dictionary, bool keepBackup) const {
  std::string text;
  try {
    text = SaveFormat::FileText(dictionary);
  } catch (const std::exception& error) {
    return {false, std::string("cannot encrypt the save: ") + error.what(), EINVAL};
  }
  return WriteText(text, keepBackup);
}

// The backup is staged first and put in place only once the new save is: a write that fails
// at any step leaves both the save and its backup as they were.
SaveFile::WriteResult SaveFile::WriteText(std::string_view text, bool keepBackup) const {
  std::error_code code;
  std::filesystem::create_directories(file_.parent_path(), code);
  const std::filesystem::path temp = TempPath();
  if (WriteResult written = WriteDurably(temp, text); !written) {
    ::unlink(temp.c_str());
    return written;
  }
  if (IsInterrupted(Interruption::AfterTempWritten)) return {false, "interrupted before the rename", EINTR};
  const std::filesystem::path staging = WithSuffix(BackupPath(), ".tmp");
  const bool isBackupStaged = keepBackup && std::filesystem::exists(file_, code);
  if (isBackupStaged) {
    if (WriteResult backup = StageBackup(staging); !backup) {
      ::unlink(temp.c_str());
      return backup;
    }
  }
  if (Injected(Step::Rename) || ::rename(temp.c_str(), file_.c_str()) != 0) {
    WriteResult failed = Failed("cannot replace", file_);
    ::unlink(temp.c_str());
    if (isBackupStaged) ::unlink(staging.c_str());
    return failed;
  }
  // The new save is in place; a backup that cannot follow leaves the older one, which still reads.
  if (isBackupStaged && ::rename(staging.c_str(), BackupPath().c_str()) != 0) ::unlink(staging.c_str());
  SyncFolder(file_.parent_path());
  return {};
}

// A copy of the current save at `staging`. A hard link costs nothing; a copy is the fallback.
SaveFile::WriteResult SaveFile::StageBackup(const std::filesystem::path& staging) const {
  ::unlink(staging.c_str());
  if (::link(file_.c_str(), staging.c_str()) == 0) return {};
  std::ifstream stream(file_, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (!stream.good() && !stream.eof()) return {false, "cannot keep a backup of '" + file_.string() + "'", EIO};
  if (WriteResult copied = WriteDurably(staging, bytes); !copied) {
    ::unlink(staging.c_str());
    return copied;
  }
  return {};
}

std::optional<std::filesystem::path> SaveFile::MoveAside(const std::filesystem::path& file, std::string* error,
                                                         int* errorCode) {
  const std::string base = file.string() + ".unreadable-" + UtcStamp();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    int code = 0;
    if (MoveWithoutReplacing(file, aside, code)) {
      SyncFolder(file.parent_path());
      return aside;
    }
    if (code != EEXIST) {
      if (error) *error = "cannot move '" + file.string() + "' aside: " + std::strerror(code);
      if (errorCode) *errorCode = code;
      return std::nullopt;
    }
  }
  if (error) *error = "cannot find a free name to move '" + file.string() + "' aside";
  if (errorCode) *errorCode = EEXIST;
  return std::nullopt;
}

}  // namespace yorunagi
