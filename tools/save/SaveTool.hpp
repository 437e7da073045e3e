#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/SaveFormat.hpp"

namespace yorunagi {

// The save tool's commands, with the game's own store code and settings.
class SaveTool {
 public:
  enum ExitCode {
    kOk = 0,
    kUsage = 1,           // unknown command or wrong arguments
    kUnreadableSave = 2,  // the save file is missing (dump, get) or cannot be read
    kBadInput = 3,        // the JSON or the value does not fit the key
    kKeyAbsent = 4,       // get: the key is not in the store
    kWriteFailed = 5,     // the save file could not be written; the old one is unchanged
  };

  SaveTool(std::ostream& out, std::ostream& err, std::istream& in) : out_(out), err_(err), in_(in) {}
  int Run(std::vector<std::string> arguments);

 private:
  int Dump(const std::string& file);
  int Load(const std::string& file, const std::string& jsonSource);
  int Get(const std::string& file, const std::string& key);
  int Set(const std::string& file, const std::string& key, const std::string& value);
  void PrintHelp();
  // The store in an existing file; nothing (after saying why) when it is missing or unreadable.
  std::optional<SaveDictionary> ReadExisting(const std::string& file);
  // The store to change: empty for a new file; nothing when the file exists but cannot be read.
  std::optional<SaveDictionary> ReadForWriting(const std::string& file);
  int Write(const std::string& file, const SaveDictionary& dictionary);
  bool KeepHiddenPassword(const SaveDictionary& existing, SaveDictionary& incoming);

  std::ostream& out_;
  std::ostream& err_;
  std::istream& in_;
  bool isShowSecrets_ = false;
  bool isForce_ = false;
};

}  // namespace yorunagi
