#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SaveKeys.hpp"
#include "foundation/save/RecordJson.hpp"
#include "foundation/save/SaveFile.hpp"
#include "foundation/save/SaveFormat.hpp"
#include "foundation/save/SaveWriter.hpp"
#include "foundation/save/Serialization.hpp"

namespace yorunagi {

// The save store: every lasting value of the game, as text under text keys, kept in
// memory and written to one encrypted file only by Save(). Main thread only; the disk work
// of a save runs on the save writer's thread.
class SaveData {
 public:
  template <class... Types>
  using Serialization = yorunagi::Serialization<Types...>;
  using SaveResult = SaveFile::WriteResult;

  // How the store came by its contents, so the game can tell the player when a file
  // could not be read.
  struct LoadReport {
    enum class Outcome { NoFile, Loaded, FromBackup, StartedEmpty };
    // What became of one of the two files at the start.
    struct FileFate {
      enum class Kind { Missing, Readable, KeptAside, LeftInPlace };
      Kind kind = Kind::Missing;
      std::filesystem::path aside;  // KeptAside: where it went
      int moveError = 0;            // LeftInPlace: the errno that kept it from moving
    };
    Outcome outcome = Outcome::NoFile;
    FileFate save;
    FileFate backup;
    std::filesystem::path loadedFrom;              // the file now in the store; empty when none
    std::vector<std::filesystem::path> keptAside;  // unreadable files, moved aside untouched
    std::string problem;                           // what was wrong with them
    bool Recovered() const { return outcome == Outcome::FromBackup || outcome == Outcome::StartedEmpty; }
    // Whether the player should hear about it: anything but a plain load or a first start.
    bool IsWorthTelling() const {
      using Kind = FileFate::Kind;
      const auto troubled = [](const FileFate& fate) {
        return fate.kind == Kind::KeptAside || fate.kind == Kind::LeftInPlace;
      };
      return Recovered() || troubled(save) || troubled(backup);
    }
  };

  // The store instance behind the facade.
  class SaveDataBase {
   public:
    // `path` is the folder with a trailing "/". Reads the file at once.
    SaveDataBase(std::string path, std::string fileName);

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    std::filesystem::path FullPath() const { return std::filesystem::path(path_ + fileName_); }

    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int _default) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float _default) const;
    void SetString(const std::string& key, std::string value);
    std::string GetString(const std::string& key, std::string _default) const;

    template <class T>
    void SetList(const std::string& key, const std::vector<T>& list) {
      SetText(key, save_json::Dump(save_json::ToJson(Serialization<T>(list))));
    }
    // Stored text that is not such a list reads as `_default`.
    template <class T>
    std::vector<T> GetList(const std::string& key, std::vector<T> _default) const {
      Serialization<T> wrapper;
      if (!ParseStored(key, wrapper)) return _default;
      return wrapper.ToList();
    }
    template <class T>
    void SetClass(const std::string& key, const T& record) {
      SetText(key, save_json::Dump(save_json::ToJson(record)));
    }
    // Fields missing from the stored record keep a new record's values.
    template <class T>
    T GetClass(const std::string& key, T _default) const {
      T record{};
      if (!ParseStored(key, record)) return _default;
      return record;
    }

    void Remove(const std::string& key);
    bool ContainsKey(const std::string& _key) const;
    std::vector<std::string> Keys() const;
    void Clear();

    // The file bytes Save() writes, or why nothing may be written.
    struct PreparedSave {
      SaveResult refusal;
      SaveWriter::Job job;
      bool IsRefused() const { return !refusal.ok; }
    };
    PreparedSave PrepareSave() const;
    // Writes now, on this thread. On failure the file on disk and the map in memory are both
    // unchanged.
    SaveResult Save() const;
    void Load();
    std::string GetSaveJson() const;

    const LoadReport& LastLoad() const { return lastLoad_; }
    const SaveDictionary& Dictionary() const { return saveDictionary_; }
    void ReplaceDictionary(SaveDictionary dictionary) { saveDictionary_ = std::move(dictionary); }

   private:
    static void CheckKey(const std::string& key);
    void SetText(const std::string& key, std::string text);
    const std::string* Stored(const std::string& key) const;
    template <class T>
    bool ParseStored(const std::string& key, T& out) const {
      const std::string* text = Stored(key);
      if (!text) return false;
      const save_json::Json json = save_json::Json::parse(*text, nullptr, false);
      return !json.is_discarded() && save_json::Read(json, out);
    }

    std::string path_;
    std::string fileName_;
    SaveDictionary saveDictionary_;
    LoadReport lastLoad_;
    // Set when an unreadable save could not be moved aside: it is never written over.
    bool isSaveBlocked_ = false;
    bool isBackupBlocked_ = false;
  };

  // "<company>.<product>.savedata.json".
  static std::string DefaultFileName();
  // The store reads and writes in `folder` from the next operation on; changes not yet
  // saved are dropped. Without it the store uses the platform's data folder.
  static void SetFolder(const std::filesystem::path& folder);
  static void UseDefaultFolder();

  static SaveDataBase& Instance();

  static void SetInt(const std::string& key, int value) { Instance().SetInt(key, value); }
  static int GetInt(const std::string& key, int _default) { return Instance().GetInt(key, _default); }
  static void SetFloat(const std::string& key, float value) { Instance().SetFloat(key, value); }
  static float GetFloat(const std::string& key, float _default) { return Instance().GetFloat(key, _default); }
  static void SetString(const std::string& key, std::string value) { Instance().SetString(key, std::move(value)); }
  static std::string GetString(const std::string& key, std::string _default) {
    return Instance().GetString(key, std::move(_default));
  }
  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& list) {
    Instance().SetList(key, list);
  }
  template <class T>
  static std::vector<T> GetList(const std::string& key, std::vector<T> _default) {
    return Instance().GetList(key, std::move(_default));
  }
  template <class T>
  static void SetClass(const std::string& key, const T& record) {
    Instance().SetClass(key, record);
  }
  template <class T>
  static T GetClass(const std::string& key, T _default) {
    return Instance().GetClass(key, std::move(_default));
  }
  static void Remove(const std::string& key) { Instance().Remove(key); }
  static bool ContainsKey(const std::string& _key) { return Instance().ContainsKey(_key); }
  static std::vector<std::string> Keys() { return Instance().Keys(); }
  static void Clear() { Instance().Clear(); }
  // The game's one way to write the file: takes the store's bytes and hands them to the save
  // writer, so the frame never waits on the disk. The write's result reaches SaveNotices on
  // this thread later (DeliverFinishedSaves), which names a failure on stderr and has the
  // player told.
  static void Save();
  // Save(), then waits for the write and returns its result: for a caller that must know now.
  static SaveResult SaveAndWait();
  // Waits until every save handed over is on the disk or has failed, and delivers the results.
  // Quitting, switching folders and reading the file again all pass here first.
  static void FinishSaving();
  // Passes the results of the writes finished so far on to SaveNotices, without waiting.
  static void DeliverFinishedSaves();
  // Saves handed over whose write has not finished yet.
  static int UnfinishedSaves() { return writer().Unfinished(); }
  static SaveWriter::Counts SaveTotals() { return writer().Totals(); }
  static void Load() {
    FinishSaving();
    Instance().Load();
  }
  static std::string GetSaveJson() { return Instance().GetSaveJson(); }
  // A fresh store from the file, dropping changes not yet saved.
  static void UpdateSaveData();
  static const LoadReport& LastLoad() { return Instance().LastLoad(); }

  // The catalogued keys with their absent values.
  static int Get(const IntKey& key) { return GetInt(key.name, key.absent); }
  static void Set(const IntKey& key, int value) { SetInt(key.name, value); }
  template <class T>
  static std::vector<T> Get(const ListKey<T>& key) {
    return GetList<T>(key.name, {});
  }
  template <class T>
  static void Set(const ListKey<T>& key, const std::vector<T>& list) {
    SetList(key.name, list);
  }
  template <class T>
  static T Get(const RecordKey<T>& key) {
    return GetClass<T>(key.name, T{});
  }
  template <class T>
  static void Set(const RecordKey<T>& key, const T& record) {
    SetClass(key.name, record);
  }

 private:
  static std::unique_ptr<SaveDataBase>& savedatabase();
  static SaveWriter& writer();
  static std::optional<SaveResult> HandOver();
  static std::optional<std::filesystem::path>& folder();
};

}  // namespace yorunagi
