/*
 * Turns save results and load reports into what the player and stderr are told. Record() follows
 * runs of failures in one shared SaveHealth and leaves at most one notice there, which Take()
 * hands out once. StartText() works apart from that state and builds its text from the load report
 * alone. Both name the cause of a failure through ReasonKey().
 */
#include "foundation/SaveNotices.hpp"

#include <cerrno>
#include <iostream>
#include <vector>

#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"

namespace yorunagi {
namespace {

// One run of failed saves: failedCount and lastCause describe the current run and are cleared by a
// success, while pending outlives it until taken, replaced or reset.
struct SaveHealth {
  bool isFailing = false;
  int failedCount = 0;
  std::string lastCause;
  std::optional<SaveNotices::Notice> pending;
};

SaveHealth& Health() {
  static SaveHealth health;
  return health;
}

std::string Text(std::string_view key) { return GamePlayManager::LocalizeText(key); }

// A text with one "{0}" in it; a broken pattern in the table still shows both parts.
std::string TextWith(std::string_view key, const std::string& value) {
  const std::string pattern = Text(key);
  try {
    return fmt::format(fmt::runtime(pattern), value);
  } catch (const fmt::format_error&) {
    // With the pattern "Not moved {" and the value "disk full" this gives "Not moved { disk full".
    return pattern + " " + value;
  }
}

std::string FileLine(std::string_view key, const std::filesystem::path& file) {
  return Text(key) + "\n<color=orange>" + file.filename().string() + "</color>";
}

}  // namespace

std::string SaveNotices::ReasonKey(const SaveFile::WriteResult& result) {
  // Must be tested before the errno, since such a refusal would otherwise fall to the general
  // write error.
  if (result.isUnreadableKept) return "Word_SaveReasonFileKept";
  return ReasonKey(result.errorCode);
}

// Gives a key for the text table, not a text. Codes without a case, such as the EINVAL of a failed
// encryption, give the general write error.
std::string SaveNotices::ReasonKey(int errorCode) {
  switch (errorCode) {
    case EROFS: return "Word_SaveReasonReadOnly";
    case EACCES:
    case EPERM: return "Word_SaveReasonNoAccess";
    case ENOSPC:
    case EDQUOT: return "Word_SaveReasonDiskFull";
    case EFBIG: return "Word_SaveReasonTooLarge";
    default: return "Word_SaveReasonWriteError";
  }
}

// Failures A, A, B and then a success print A once and B once, then "after 3 failed saves". The
// notices are one Failed with cause A and one SavedAgain.
void SaveNotices::Record(const SaveFile::WriteResult& result) {
  SaveHealth& health = Health();
  if (result) {
    if (health.isFailing) {
      std::cerr << "yorunagi: the save file is written again, after " << health.failedCount << " failed saves\n";
      // There is room for one notice, so a Failed not yet taken is replaced and the player hears
      // only that saving works again.
      health.pending = Notice{Notice::Kind::SavedAgain, "", ""};
    }
    // Passing pending on keeps the notice set just above, or an older one not yet taken.
    health = SaveHealth{false, 0, "", health.pending};
    return;
  }
  // The first failure of a run of them and every new cause; repeats would only bury them.
  if (!health.isFailing || result.error != health.lastCause) {
    std::cerr << "yorunagi: the save file could not be written: " << result.error << "\n";
  }
  // Only the start of a run makes a notice; a new cause within it reaches stderr alone.
  if (!health.isFailing) health.pending = Notice{Notice::Kind::Failed, ReasonKey(result), result.error};
  health.isFailing = true;
  ++health.failedCount;
  health.lastCause = result.error;
}

std::optional<SaveNotices::Notice> SaveNotices::Take() {
  std::optional<Notice> notice = std::move(Health().pending);
  // A moved-from optional still counts as holding a value, so without the reset the next Take()
  // would return a hollow notice.
  Health().pending.reset();
  return notice;
}

bool SaveNotices::IsFailing() { return Health().isFailing; }

void SaveNotices::Reset() { Health() = SaveHealth{}; }

// For an unreadable save moved aside and a good backup, the lines are the one about the backup and
// the one naming the moved file; the readable backup adds none.
std::string SaveNotices::StartText(const SaveData::LoadReport& report) {
  using Outcome = SaveData::LoadReport::Outcome;
  using Kind = SaveData::LoadReport::FileFate::Kind;
  if (!report.IsWorthTelling()) return "";
  const SaveData::LoadReport::FileFate& save = report.save;
  const SaveData::LoadReport::FileFate& backup = report.backup;
  std::vector<std::string> lines;
  if (report.outcome == Outcome::FromBackup) {
    lines.push_back(Text(save.kind == Kind::Missing ? "Word_SaveMissingFromBackup" : "Word_SaveFromBackup"));
  } else if (report.outcome == Outcome::StartedEmpty) {
    lines.push_back(Text("Word_SaveStartedEmpty"));
  }
  if (save.kind == Kind::KeptAside) lines.push_back(FileLine("Word_SaveKeptAside", save.aside));
  if (save.kind == Kind::LeftInPlace)
    lines.push_back(TextWith("Word_SaveNotKeptAside", Text(ReasonKey(save.moveError))));
  if (backup.kind == Kind::KeptAside) {
    // Beside a readable save this is the only line, so it needs a wording that stands alone;
    // otherwise it follows the lines about the save.
    lines.push_back(
        FileLine(save.kind == Kind::Readable ? "Word_SaveBackupKeptAside" : "Word_SaveBackupAsideAs", backup.aside));
  }
  if (backup.kind == Kind::LeftInPlace) {
    lines.push_back(TextWith("Word_SaveBackupNotKeptAside", Text(ReasonKey(backup.moveError))));
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace yorunagi
