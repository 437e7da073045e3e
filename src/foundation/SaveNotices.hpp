#pragma once

#include <optional>
#include <string>

#include "foundation/SaveData.hpp"
#include "foundation/save/SaveFile.hpp"

namespace yorunagi {

// Every result of a save passes here (the save writer's come back on the main thread), so no
// failed save goes unseen: the cause goes to stderr, and the player is told once when saving
// starts to fail and once when it works again. The notice waits here until the on-screen service takes it.
class SaveNotices {
 public:
  struct Notice {
    enum class Kind { Failed, SavedAgain };
    Kind kind = Kind::Failed;
    std::string reasonKey;  // localisation key of the reason of a failure; empty otherwise
    std::string cause;      // the system's words, for stderr
  };

  static void Record(const SaveFile::WriteResult& result);
  // The notice not yet shown, once.
  static std::optional<Notice> Take();
  static bool IsFailing();
  // A new session: a fresh store starts with nothing to tell.
  static void Reset();

  // The localisation key telling the player why a write failed, or why a file could not move.
  static std::string ReasonKey(const SaveFile::WriteResult& result);
  static std::string ReasonKey(int errorCode);

  // What the game tells the player at the start about how the save was read: which file was
  // used, which were kept aside under which names, and whether this session can save at all.
  // Empty after a plain load or a first start.
  static std::string StartText(const SaveData::LoadReport& report);
};

}  // namespace yorunagi
