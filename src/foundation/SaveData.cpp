/*
 * Keeps the game's values in one in-memory store and carries them to and from disk. Instance()
 * builds the store on first use, and its constructor reads the save file or else the backup.
 * Setters change only the map. A save turns the map into bytes on the calling thread, hands them
 * to the writer, and the result comes back later through TakeResults() to SaveNotices. The store,
 * the chosen folder and the writer are shared by all the static methods, so those that replace the
 * store call FinishSaving() first.
 */
#include "foundation/SaveData.hpp"

#include <cerrno>
#include <iostream>
#include <optional>

#include "foundation/SaveNotices.hpp"
#include "foundation/SaveValueRules.hpp"
#include "foundation/save/ValueText.hpp"
#include "platform/system/AppInfo.hpp"
#include "platform/system/DataFolder.hpp"

namespace yorunagi {

SaveData::SaveDataBase::SaveDataBase(std::string path, std::string fileName)
    : path_(std::move(path)), fileName_(std::move(fileName)) {
  Load();
}

// Writes come here through SetText() and lookups through Stored(), so reading with an empty key
// throws too instead of giving the default.
void SaveData::SaveDataBase::CheckKey(const std::string& key) {
  if (key.empty()) throw std::invalid_argument("invalid key!!");
}

void SaveData::SaveDataBase::SetText(const std::string& key, std::string text) {
  CheckKey(key);
  saveDictionary_.Set(key, std::move(text));
}

const std::string* SaveData::SaveDataBase::Stored(const std::string& key) const {
  CheckKey(key);
  return saveDictionary_.Find(key);
}

void SaveData::SaveDataBase::SetInt(const std::string& key, int value) { SetText(key, ValueText::FromInt(value)); }

// The default stands in only for an absent key. Text that is present goes to ValueText::ToInt()
// whatever it holds.
int SaveData::SaveDataBase::GetInt(const std::string& key, int _default) const {
  const std::string* text = Stored(key);
  return text ? ValueText::ToInt(*text) : _default;
}

void SaveData::SaveDataBase::SetFloat(const std::string& key, float value) {
  SetText(key, ValueText::FromFloat(value));
}

float SaveData::SaveDataBase::GetFloat(const std::string& key, float _default) const {
  const std::string* text = Stored(key);
  return text ? ValueText::ToFloat(*text) : _default;
}

void SaveData::SaveDataBase::SetString(const std::string& key, std::string value) { SetText(key, std::move(value)); }

std::string SaveData::SaveDataBase::GetString(const std::string& key, std::string _default) const {
  if (const std::string* text = Stored(key)) return *text;
  return _default;
}

void SaveData::SaveDataBase::Remove(const std::string& key) {
  CheckKey(key);
  saveDictionary_.Remove(key);
}

bool SaveData::SaveDataBase::ContainsKey(const std::string& _key) const { return Stored(_key) != nullptr; }

std::vector<std::string> SaveData::SaveDataBase::Keys() const { return saveDictionary_.Keys(); }

void SaveData::SaveDataBase::Clear() { saveDictionary_.Clear(); }

// Built with Base64Text(), while the file gets the bytes of FileText(), so the two are not
// interchangeable.
std::string SaveData::SaveDataBase::GetSaveJson() const { return SaveFormat::Base64Text(saveDictionary_); }

// Touches neither the disk nor the store. IsRefused() looks at refusal.ok, so the accepted path
// relies on a new SaveResult being ok.
SaveData::SaveDataBase::PreparedSave SaveData::SaveDataBase::PrepareSave() const {
  PreparedSave prepared;
  if (isSaveBlocked_) {
    prepared.refusal = {false,
                        "the save file '" + FullPath().string() +
                            "' could not be read nor moved aside, so it is not written over: " + lastLoad_.problem};
    // Makes SaveNotices::ReasonKey() choose the text about the kept file instead of going by an
    // errno, which this refusal does not set.
    prepared.refusal.isUnreadableKept = true;
    return prepared;
  }
  try {
    // The last value is keepBackup. A broken backup that could not be moved does not stop the
    // save, it only turns this off, whereas a blocked save file refuses the whole save above.
    prepared.job = {FullPath(), SaveFormat::FileText(saveDictionary_), !isBackupBlocked_};
  } catch (const std::exception& error) {
    prepared.refusal = {false, std::string("cannot encrypt the save: ") + error.what(), EINVAL};
  }
  return prepared;
}

// Goes round the writer and SaveNotices: the caller alone learns the result.
SaveData::SaveResult SaveData::SaveDataBase::Save() const {
  const PreparedSave prepared = PrepareSave();
  if (prepared.IsRefused()) return prepared.refusal;
  return SaveFile(prepared.job.file).WriteText(prepared.job.bytes, prepared.job.keepBackup);
}

// A save that cannot be read is kept aside, never written over; then the backup is
// tried; failing both, the game starts from an empty store. A broken backup beside a good
// save is kept aside too, before the next save would replace it.
void SaveData::SaveDataBase::Load() {
  const SaveFile file(FullPath());
  for (const auto& leftover : SaveFile::RemoveLeftovers(file.Path())) {
    std::cerr << "yorunagi: removed '" << leftover.string() << "', left behind by a save that did not finish\n";
  }
  // Load() can run again on a store already in use, so contents, report and both block flags start
  // afresh. A block left from an earlier read would refuse saves although the file now reads well.
  saveDictionary_.Clear();
  lastLoad_ = LoadReport();
  isSaveBlocked_ = false;
  isBackupBlocked_ = false;

  using Fate = LoadReport::FileFate;
  const auto keepAside = [&](const std::filesystem::path& path, const SaveFile::ReadResult& read, Fate& fate,
                             bool& blocked) {
    if (!lastLoad_.problem.empty()) lastLoad_.problem += "; ";
    lastLoad_.problem += "'" + path.string() + "' cannot be read: " + read.problem;
    std::string error;
    if (auto aside = SaveFile::MoveAside(path, &error, &fate.moveError)) {
      fate.kind = Fate::Kind::KeptAside;
      fate.aside = *aside;
      lastLoad_.keptAside.push_back(*aside);
    } else {
      fate.kind = Fate::Kind::LeftInPlace;
      // A reference to isSaveBlocked_ or isBackupBlocked_, which PrepareSave() checks at every
      // later save until the next Load().
      blocked = true;
      lastLoad_.problem += "; " + error;
    }
  };

  // Reads one file and keeps it aside when it does not read.
  const auto check = [&](const std::filesystem::path& path, Fate& fate, bool& blocked) {
    SaveFile::ReadResult read = SaveFile::Read(path);
    // A missing file matches neither test and keeps the Missing that a new FileFate starts with.
    if (read.status == SaveFile::ReadStatus::Ok) fate.kind = Fate::Kind::Readable;
    if (read.status == SaveFile::ReadStatus::Unreadable) keepAside(path, read, fate, blocked);
    return read;
  };
  const auto take = [&](SaveFile::ReadResult& read, const std::filesystem::path& path, LoadReport::Outcome outcome) {
    saveDictionary_ = std::move(read.dictionary);
    for (const std::string& line : SaveValueRules::Repair(saveDictionary_)) std::cerr << "yorunagi: " << line << "\n";
    lastLoad_.loadedFrom = path;
    lastLoad_.outcome = outcome;
  };

  SaveFile::ReadResult main = check(file.Path(), lastLoad_.save, isSaveBlocked_);
  SaveFile::ReadResult backup = check(file.BackupPath(), lastLoad_.backup, isBackupBlocked_);
  if (main.status == SaveFile::ReadStatus::Ok) {
    take(main, file.Path(), LoadReport::Outcome::Loaded);
  } else if (backup.status == SaveFile::ReadStatus::Ok) {
    take(backup, file.BackupPath(), LoadReport::Outcome::FromBackup);
  } else {
    // Only two missing files count as a first start. A missing save beside an unreadable backup
    // gives StartedEmpty, which Recovered() reports to the player.
    const bool nothingThere =
        main.status == SaveFile::ReadStatus::Missing && backup.status == SaveFile::ReadStatus::Missing;
    lastLoad_.outcome = nothingThere ? LoadReport::Outcome::NoFile : LoadReport::Outcome::StartedEmpty;
  }
}

std::string SaveData::DefaultFileName() {
  return platform::AppInfo::CompanyName() + "." + platform::AppInfo::ProductName() + ".savedata.json";
}

// Null until Instance() fills it, and again after a change of folder, which makes the next access
// read from the new place.
std::unique_ptr<SaveData::SaveDataBase>& SaveData::savedatabase() {
  static std::unique_ptr<SaveDataBase> store;
  return store;
}

std::optional<std::filesystem::path>& SaveData::folder() {
  static std::optional<std::filesystem::path> chosen;
  return chosen;
}

SaveWriter& SaveData::writer() {
  static SaveWriter writer;
  return writer;
}

void SaveData::SetFolder(const std::filesystem::path& folder) {
  FinishSaving();  // saves handed over belong to the old folder
  // The parameter hides the static method of the same name, hence the qualified call.
  SaveData::folder() = folder;
  savedatabase().reset();
  // Comes after FinishSaving(), which has just recorded the old folder's results. The other way
  // round, an old failure would carry over to the new folder.
  SaveNotices::Reset();
}

void SaveData::UseDefaultFolder() {
  FinishSaving();
  folder().reset();
  savedatabase().reset();
  SaveNotices::Reset();
}

// A refusal is told at once, after the saves handed over before it, so the player hears of
// failures in the order the saves were made.
std::optional<SaveData::SaveResult> SaveData::HandOver() {
  DeliverFinishedSaves();
  // The bytes are fixed here, so values set after this call wait for the next save.
  SaveDataBase::PreparedSave prepared = Instance().PrepareSave();
  if (prepared.IsRefused()) {
    FinishSaving();
    SaveNotices::Record(prepared.refusal);
    return prepared.refusal;
  }
  writer().Submit(std::move(prepared.job));
  // Nothing to report means the job was handed over, not that it is on the disk.
  return std::nullopt;
}

void SaveData::Save() { HandOver(); }

SaveData::SaveResult SaveData::SaveAndWait() {
  // HandOver() has already recorded the refusal, so it is returned without a second Record().
  if (std::optional<SaveResult> refusal = HandOver()) return *refusal;
  writer().Finish();
  SaveResult last;
  // The list can also hold results of earlier saves that ended during the wait. Each is recorded
  // and the last one is returned.
  for (const SaveResult& result : writer().TakeResults()) {
    SaveNotices::Record(result);
    last = result;
  }
  return last;
}

void SaveData::FinishSaving() {
  // Waiting comes first. Delivering before it would leave out the saves still being written.
  writer().Finish();
  DeliverFinishedSaves();
}

void SaveData::DeliverFinishedSaves() {
  for (const SaveResult& result : writer().TakeResults()) SaveNotices::Record(result);
}

SaveData::SaveDataBase& SaveData::Instance() {
  auto& store = savedatabase();
  if (!store) {
    // A chosen folder wins, but value_or() evaluates its argument either way, so the platform's
    // path is asked for even then.
    const std::filesystem::path where = folder().value_or(platform::DataFolder::Path());
    // The slash is needed because the store joins folder and file name as plain text: "/data" and
    // "a.json" must become "/data/a.json".
    store = std::make_unique<SaveDataBase>(where.string() + "/", DefaultFileName());
  }
  return *store;
}

void SaveData::UpdateSaveData() {
  FinishSaving();
  auto& store = savedatabase();
  if (!store) {
    Instance();  // the first store reads the file anyway; reading twice would recover twice
    return;
  }
  // Path and name come from the old store, so a change made with SetPath() survives. The new store
  // has read its file before the old one is destroyed, and references from an earlier Instance()
  // call dangle afterwards.
  store = std::make_unique<SaveDataBase>(store->Path(), store->FileName());
}

}  // namespace yorunagi
