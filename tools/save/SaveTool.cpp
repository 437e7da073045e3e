/*
 * Carries out the dump, load, get and set commands on the game's encrypted save file, using the
 * game's own file, record and range code. Run strips the flags, picks a command by name and
 * argument count and returns its exit code. Each command first reads the file into a dictionary;
 * load and set then check the new values, and reach Write only when nothing was refused. The
 * helpers ahead of Run work in two directions: stored text to readable JSON for dump, and JSON
 * entries back to stored text for load. The account password is treated apart, with a placeholder
 * that load exchanges for the stored record.
 */
#include "SaveTool.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "foundation/SaveKeys.hpp"
#include "foundation/SaveValueRules.hpp"
#include "foundation/save/RecordJson.hpp"
#include "foundation/save/SaveFile.hpp"
#include "foundation/save/Serialization.hpp"
#include "foundation/save/ValueText.hpp"

namespace yorunagi {
namespace {

using save_json::Json;

// Everything but Int is stored as JSON text, so a kind added later counts as JSON unless it is
// excluded here.
bool IsJsonKind(SaveKeys::Kind kind) { return kind != SaveKeys::Kind::Int; }

// Int is false here because ProblemWithValue checks whole numbers as text and never gets this far
// with them. An item list must also have its "target" key, so {} is refused as a list whatever
// Conforms says of it.
bool FitsKind(const Json& json, SaveKeys::Kind kind) {
  switch (kind) {
    case SaveKeys::Kind::Int: return false;
    case SaveKeys::Kind::ItemList: return save_json::Conforms<Serialization<ItemData>>(json) && json.contains("target");
    case SaveKeys::Kind::SkillSetting: return save_json::Conforms<SkillSetting>(json);
    case SaveKeys::Kind::SkillTree: return save_json::Conforms<SkillTreeData>(json);
    case SaveKeys::Kind::WorldStage: return save_json::Conforms<WorldStageData>(json);
    case SaveKeys::Kind::Statistics: return save_json::Conforms<GameStatistics>(json);
    case SaveKeys::Kind::OnlineUser: return save_json::Conforms<OnlineUserData>(json);
  }
  // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
  // warn when a new kind is not handled above.
  return false;
}

// Why `text` cannot be stored under `key`, or nothing when it can. Keys the game does
// not know take any text.
std::optional<std::string> ProblemWithValue(const std::string& key, const std::string& text) {
  if (key.empty()) return "a key must not be empty";
  // A key without a kind is one the game does not know, so there is nothing to check its text
  // against.
  const std::optional<SaveKeys::Kind> kind = SaveKeys::KindOf(key);
  if (!kind) return std::nullopt;
  if (*kind == SaveKeys::Kind::Int) {
    if (ValueText::ParseInt(text)) return std::nullopt;
    return "'" + key + "' holds a whole number, not '" + text + "'";
  }
  // With exceptions switched off, malformed text gives a discarded value, which ends in the same
  // refusal as JSON of the wrong shape.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_discarded() && FitsKind(json, *kind)) return std::nullopt;
  return "'" + key + "' holds a JSON " +
         (*kind == SaveKeys::Kind::ItemList ? "{\"target\":[...]} item list" : "record") + ", which this value is not";
}

// Stands in for the backend password in what the tool prints, so a dump sent to
// support does not give the account away.
constexpr const char* kHiddenPassword = "<hidden>";

// Returns true only when it replaced something, which tells Get whether to print the changed JSON
// or the stored text. An empty password is left as it is, so load does not later take it for a
// hidden one.
bool HidePassword(const std::string& key, Json& json) {
  if (key != SaveKeys::OnlineUser().name || !json.is_object()) return false;
  const auto it = json.find("password");
  if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return false;
  *it = kHiddenPassword;
  return true;
}

// The counterpart of HidePassword, used on load. The object test must come first because value()
// throws on any other JSON type.
bool IsPasswordHidden(const std::string& text) {
  const Json json = Json::parse(text, nullptr, false);
  return json.is_object() && json.value("password", Json()) == kHiddenPassword;
}

// Records nest two levels; a tampered value nested thousands deep would overflow the
// stack when printed, so it is shown as its text.
bool IsNestedTooDeep(const std::string& text) {
  // The limit itself is still accepted: 64 open brackets pass and the 65th returns true.
  constexpr int kMaxDepth = 64;
  int depth = 0;
  // Brackets inside strings are text, not nesting: {"a":"[[["} has a depth of 1. The escape flag
  // skips the character after a backslash, so an escaped quote does not end the string.
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') ++depth;
    // Nothing checks that brackets match, and stray closing ones can push the count below zero.
    // Such text is not valid JSON, and the parser refuses it on its own.
    if (c == ']' || c == '}') --depth;
    if (depth > kMaxDepth) return true;
  }
  return false;
}

// A stored value as readable JSON: lists and records expanded, everything else as its text.
Json Readable(const std::string& key, const std::string& text, bool showSecrets) {
  // The key's kind decides, not the look of the text: a counter stays the string "1200", and
  // JSON-like text under an unknown key stays a string too, so load can store it back unchanged.
  const std::optional<SaveKeys::Kind> kind = SaveKeys::KindOf(key);
  if (kind && IsJsonKind(*kind) && !IsNestedTooDeep(text)) {
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_discarded() && json.is_structured()) {
      if (!showSecrets) HidePassword(key, json);
      return json;
    }
  }
  return text;
}

// The value text for one entry of a dump-style JSON, or nothing (with `problem`).
std::optional<std::string> StoredText(const std::string& key, const Json& value, std::string& problem) {
  // A string is taken as it is, 5 becomes "5", and lists and records are written out by
  // save_json::Dump. Fractions, true, false and null are refused. On every path that returns
  // nothing, problem has been filled in.
  std::string text;
  if (value.is_string()) {
    text = value.get<std::string>();
  } else if (value.is_number_integer()) {
    text = value.dump();
  } else if (value.is_structured()) {
    text = save_json::Dump(value);
  } else {
    problem = "'" + key + "' must be a string, a whole number or JSON of its record";
    return std::nullopt;
  }
  // Checked after conversion, so "5" and 5 in the JSON meet the same rule.
  if (auto wrong = ProblemWithValue(key, text)) {
    problem = *wrong;
    return std::nullopt;
  }
  return text;
}

}  // namespace

int SaveTool::Run(std::vector<std::string> arguments) {
  // Flags are removed wherever they stand, before arguments are counted: "get FILE KEY
  // --show-secrets" and "--show-secrets get FILE KEY" both leave a command with two arguments.
  // Both members are set anew on each Run.
  isShowSecrets_ = std::erase(arguments, std::string("--show-secrets")) > 0;
  isForce_ = std::erase(arguments, std::string("--force")) > 0;
  if (arguments.empty()) {
    PrintHelp();
    return kUsage;
  }
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") {
    PrintHelp();
    return kOk;
  }
  // Excludes the command itself, so set with FILE, KEY and VALUE has a count of 3. The exact
  // counts below also guard the indexing into arguments.
  const std::size_t count = arguments.size() - 1;
  if (command == "dump" && count == 1) return Dump(arguments[1]);
  if (command == "load" && count == 2) return Load(arguments[1], arguments[2]);
  if (command == "get" && count == 2) return Get(arguments[1], arguments[2]);
  if (command == "set" && count == 3) return Set(arguments[1], arguments[2], arguments[3]);
  err_ << "yorunagi-save: unknown command or wrong number of arguments: '" << command << "'\n"
       << "Try 'yorunagi-save --help'.\n";
  return kUsage;
}

// Printed to the normal output even when Run then returns kUsage. The placeholder is inserted from
// its constant, so the text follows if that changes.
void SaveTool::PrintHelp() {
  out_ << "Usage: yorunagi-save COMMAND FILE [ARGUMENTS]\n"
          "Reads and writes the game's encrypted save file with the game's own settings.\n"
          "\n"
          "  dump FILE             print the store as readable JSON (lists and records expanded)\n"
          "  load FILE JSON        write FILE from JSON in the form dump prints; JSON is a file, or - to read\n"
          "                        standard input\n"
          "  get FILE KEY          print the text stored under KEY\n"
          "  set FILE KEY VALUE    store VALUE under KEY; FILE is created when it does not exist\n"
          "  --force               set stores a value outside the range the game reads (it repairs it on loading)\n"
          "  --show-secrets        dump and get print the backend password instead of " +
              std::string(kHiddenPassword) +
              "\n"
              "  --help                show this text\n"
              "\n"
              "Values of the game's own keys are checked: whole numbers for counters and flags, JSON of the\n"
              "record for lists and records; set also refuses a value outside the game's range for its key,\n"
              "or one that puts another value outside its range (a Disaster count past the run's status).\n"
              "Every write keeps the previous file as FILE.bak. A file that\n"
              "exists but cannot be read is never written over. load keeps the stored password when the\n"
              "JSON has it hidden and names the same account.\n"
              "\n"
              "Exit codes: 0 done, 1 wrong arguments, 2 the save file is missing or cannot be read,\n"
              "3 the JSON or value does not fit, 4 the key is not stored, 5 the file could not be written.\n";
}

// For dump and get, which need a file that is there: a missing one is an error just like an
// unreadable one.
std::optional<SaveDictionary> SaveTool::ReadExisting(const std::string& file) {
  SaveFile::ReadResult read = SaveFile::Read(file);
  if (read.status == SaveFile::ReadStatus::Ok) return std::move(read.dictionary);
  err_ << "yorunagi-save: cannot read '" << file
       << "': " << (read.status == SaveFile::ReadStatus::Missing ? "no such file" : read.problem) << "\n";
  return std::nullopt;
}

// For load and set, which may create the file: a missing one passes with the dictionary Read
// returned. Only an unreadable file stops here, because writing would replace contents that nobody
// could look at.
std::optional<SaveDictionary> SaveTool::ReadForWriting(const std::string& file) {
  SaveFile::ReadResult read = SaveFile::Read(file);
  if (read.status != SaveFile::ReadStatus::Unreadable) return std::move(read.dictionary);
  err_ << "yorunagi-save: '" << file << "' exists but cannot be read (" << read.problem << "); not writing over it\n";
  return std::nullopt;
}

// Both writing commands end here, after their checks, so a refused value never touches the file.
int SaveTool::Write(const std::string& file, const SaveDictionary& dictionary) {
  if (const SaveFile::WriteResult written = SaveFile(file).Write(dictionary); !written) {
    err_ << "yorunagi-save: " << written.error << "\n";
    return kWriteFailed;
  }
  return kOk;
}

int SaveTool::Dump(const std::string& file) {
  const std::optional<SaveDictionary> read = ReadExisting(file);
  if (!read) return kUnreadableSave;
  // Starts as an object so that an empty store prints {} and not null.
  Json readable = Json::object();
  for (const auto& [key, text] : read->Entries()) readable[key] = Readable(key, text, isShowSecrets_);
  // By default the JSON library throws on text that is not valid UTF-8. The replace handler puts a
  // substitute character there, so one damaged value does not stop the whole dump.
  out_ << readable.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return kOk;
}

// The save is read before the JSON, so an unreadable save returns kUnreadableSave even if the JSON
// is bad as well. Its contents serve only to restore a hidden password; nothing else is merged.
int SaveTool::Load(const std::string& file, const std::string& jsonSource) {
  const std::optional<SaveDictionary> existing = ReadForWriting(file);
  if (!existing) return kUnreadableSave;
  std::string source;
  if (jsonSource == "-") {
    source.assign(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
  } else {
    std::ifstream stream(jsonSource, std::ios::binary);
    if (!stream) {
      err_ << "yorunagi-save: cannot open the JSON file '" << jsonSource << "'\n";
      return kBadInput;
    }
    source.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }
  // The depth is checked before parsing. Input nested too deep becomes a null value, which the
  // object test below refuses along with malformed JSON.
  const Json json = IsNestedTooDeep(source) ? Json() : Json::parse(source, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    err_ << "yorunagi-save: '" << jsonSource << "' is not a JSON object of keys and values\n";
    return kBadInput;
  }
  // Built from nothing, so keys that the JSON leaves out are gone from the written file. Returning
  // on the first bad entry is harmless because the file has not been touched yet.
  SaveDictionary dictionary;
  for (const auto& [key, value] : json.items()) {
    std::string problem;
    const std::optional<std::string> text = StoredText(key, value, problem);
    if (!text) {
      // StoredText looks at the value's type before the key, so {"": 1.5} would otherwise be
      // reported as a type problem of a key named ''.
      err_ << "yorunagi-save: " << (key.empty() ? "a key must not be empty" : problem) << "; nothing written\n";
      return kBadInput;
    }
    dictionary.Set(key, *text);
  }
  if (!KeepHiddenPassword(*existing, dictionary)) return kBadInput;
  return Write(file, dictionary);
}

int SaveTool::Get(const std::string& file, const std::string& key) {
  const std::optional<SaveDictionary> read = ReadExisting(file);
  if (!read) return kUnreadableSave;
  const std::string* text = read->Find(key);
  if (!text) {
    err_ << "yorunagi-save: '" << key << "' is not stored in '" << file << "'\n";
    return kKeyAbsent;
  }
  Json json = IsNestedTooDeep(*text) ? Json() : Json::parse(*text, nullptr, false);
  // HidePassword changes only the parsed copy. When it is not called or replaces nothing, the
  // stored text goes out exactly as it is, with a line break added.
  if (!isShowSecrets_ && HidePassword(key, json)) {
    out_ << save_json::Dump(json) << "\n";
  } else {
    out_ << *text << "\n";
  }
  return kOk;
}

// A hidden password is taken from the file being replaced when it holds the same account.
bool SaveTool::KeepHiddenPassword(const SaveDictionary& existing, SaveDictionary& incoming) {
  const std::string key = SaveKeys::OnlineUser().name;
  const std::string* text = incoming.Find(key);
  // Nothing to restore when the JSON has no account or carries a real password; the incoming entry
  // then stands.
  if (!text || !IsPasswordHidden(*text)) return true;
  const std::string* stored = existing.Find(key);
  const auto userId = [](const std::string& record) {
    const Json json = Json::parse(record, nullptr, false);
    return json.is_object() ? json.value("userId", Json()) : Json();
  };
  if (stored && userId(*stored) == userId(*text)) {
    // The whole stored record is put back, not only its password, so the entry keeps exactly the
    // text it has in the file.
    incoming.Set(key, *stored);
    return true;
  }
  err_ << "yorunagi-save: the account password is hidden in this JSON and '" << key
       << "' of the file does not hold that account; dump with --show-secrets to move an account; nothing written\n";
  return false;
}

int SaveTool::Set(const std::string& file, const std::string& key, const std::string& value) {
  std::optional<SaveDictionary> dictionary = ReadForWriting(file);
  if (!dictionary) return kUnreadableSave;
  // The kind check applies with --force too: "lots" for a whole-number key is refused either way.
  if (const auto problem = ProblemWithValue(key, value)) {
    err_ << "yorunagi-save: " << *problem << "; nothing written\n";
    return kBadInput;
  }
  if (!isForce_) {
    // The rules get the dictionary as it was before the change together with the new value, since
    // a value that is fine by itself can put another one out of range. All refusals are printed
    // before returning.
    const std::vector<std::string> refusals = SaveValueRules::Refusals(*dictionary, key, value);
    for (const std::string& refusal : refusals) err_ << "yorunagi-save: " << refusal << "\n";
    if (!refusals.empty()) {
      err_ << "yorunagi-save: the game would repair that when it reads the file; --force stores it anyway; nothing "
              "written\n";
      return kBadInput;
    }
  }
  dictionary->Set(key, value);
  return Write(file, *dictionary);
}

}  // namespace yorunagi
