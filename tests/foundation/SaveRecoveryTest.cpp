/*
 * Checks what survives when saving or loading goes wrong. A save writes a temporary file and
 * renames it into place, keeping the previous save as a backup. A load tries the save file and
 * then the backup, moves what it cannot read aside under a new name, and starts empty when neither
 * is usable. The tests damage files or block steps of that path, call UpdateSaveData to load as a
 * new run would, and then look at LastLoad, the files and the values. Throughout, unreadable bytes
 * must never be lost.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.hpp"
#include "foundation/Crypt.hpp"

namespace yorunagi {
namespace {

using save_test::ReadBytes;
using save_test::WriteBytes;
using Outcome = SaveData::LoadReport::Outcome;

class SaveRecoveryTest : public save_test::SaveFolderTest {
 protected:
  // A good save holding SoulPoint = soul, written to the save file.
  std::string GoodSave(int soul) {
    // Calling this twice also makes a backup, since the second save pushes the first one's file
    // there.
    SaveData::SetInt("SoulPoint", soul);
    EXPECT_TRUE(SaveData::SaveAndWait());
    return ReadBytes(SavePath());
  }
};

// One way a save can be damaged; the name only labels failures in the test trace.
struct BrokenFile {
  const char* name;
  std::string bytes;
};

// Builds files that go wrong at different depths: no content, cut short, not Base64, encrypted
// with another key, decrypting to something other than JSON, a value that is a number instead of
// text, and an object without the two lists.
std::vector<BrokenFile> BrokenFiles(const std::string& good) {
  SaveDictionary dictionary;
  dictionary.Set("SoulPoint", "1");
  // This plaintext is valid, so in the "other key" case nothing but the key material is wrong.
  const std::string plaintext = SaveFormat::Plaintext(dictionary);
  return {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"garbage", "\x89PNG\r\n\x1a\n binary \xff\xfe junk"},
      {"other key", Crypt::Encrypt(plaintext, "0123456789abcdef", "fedcba9876543210")},
      {"not json", Crypt::Encrypt("hello, world")},
      {"wrong shape", Crypt::Encrypt(R"({"keys":["A"],"values":[1]})")},
      {"no lists", Crypt::Encrypt(R"({"target":[]})")},
  };
}

TEST_F(SaveRecoveryTest, PowerCutBeforeTheRenameLeavesTheOldSaveLoadable) {
  const std::string before = GoodSave(100);
  SaveData::SetInt("SoulPoint", 200);
  SaveFile::InterruptForTests(SaveFile::Interruption::AfterTempWritten);
  EXPECT_FALSE(SaveData::SaveAndWait());
  // Switched off again before the later save, which has to run to its end.
  SaveFile::InterruptForTests(SaveFile::Interruption::None);

  EXPECT_TRUE(std::filesystem::exists(SaveFile(SavePath()).TempPath())) << "the crash left its temporary file";
  EXPECT_EQ(ReadBytes(SavePath()), before);
  SaveData::UpdateSaveData();
  // Loaded, not FromBackup: a leftover temporary file does not disturb reading the real save.
  EXPECT_EQ(SaveData::LastLoad().outcome, Outcome::Loaded);
  EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 100);

  // The next save must cope with the leftover temporary file and leave none behind.
  SaveData::SetInt("SoulPoint", 300);
  ASSERT_TRUE(SaveData::SaveAndWait());
  EXPECT_FALSE(std::filesystem::exists(SaveFile(SavePath()).TempPath()));
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 300);
}

TEST_F(SaveRecoveryTest, EachSaveKeepsThePreviousFileAsBackup) {
  const std::string first = GoodSave(1);
  // The first save had no earlier file to keep, so there is no backup yet.
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  GoodSave(2);
  EXPECT_EQ(ReadBytes(BackupPath()), first);
  // Reads the backup straight from disk, without changing what the shared store holds.
  const SaveFile::ReadResult backup = SaveFile::Read(BackupPath());
  ASSERT_EQ(backup.status, SaveFile::ReadStatus::Ok);
  EXPECT_EQ(*backup.dictionary.Find("SoulPoint"), "1");
}

TEST_F(SaveRecoveryTest, UnreadableSaveIsKeptAsideAndTheGoodBackupIsUsed) {
  GoodSave(1);
  const std::string good = GoodSave(2);  // backup holds 1
  for (const BrokenFile& broken : BrokenFiles(good)) {
    SCOPED_TRACE(broken.name);
    const std::string backupBefore = ReadBytes(BackupPath());
    WriteBytes(SavePath(), broken.bytes);
    SaveData::UpdateSaveData();

    // Refers to the store's own report, so it is taken again in each round after the load that
    // fills it.
    const SaveData::LoadReport& report = SaveData::LastLoad();
    EXPECT_EQ(report.outcome, Outcome::FromBackup);
    EXPECT_EQ(report.loadedFrom, BackupPath());
    EXPECT_FALSE(report.problem.empty());
    ASSERT_EQ(report.keptAside.size(), 1u);
    EXPECT_EQ(ReadBytes(report.keptAside[0]), broken.bytes);
    // The broken file was moved, not copied, so the path is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // 1 is the backup's value; the damaged save had held 2.
    EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 1);

    ASSERT_TRUE(SaveData::SaveAndWait());  // no current file, so the backup stays as it was
    EXPECT_EQ(ReadBytes(BackupPath()), backupBefore);
    EXPECT_EQ(ReadBytes(report.keptAside[0]), broken.bytes);
  }
  // Each round sets one file aside in the same folder, so the names must differ for all of them to
  // remain.
  EXPECT_EQ(FilesNamed(".unreadable-").size(), BrokenFiles(good).size()) << "no kept file was overwritten";
}

TEST_F(SaveRecoveryTest, WithoutAGoodBackupTheGameStartsEmptyAndBothFilesAreKept) {
  const std::string good = GoodSave(5);
  for (const BrokenFile& broken : BrokenFiles(good)) {
    SCOPED_TRACE(broken.name);
    // Both files are written anew in each round, because the load before moved both of them away.
    WriteBytes(SavePath(), broken.bytes);
    WriteBytes(BackupPath(), "not a save either");
    SaveData::UpdateSaveData();

    const SaveData::LoadReport& report = SaveData::LastLoad();
    EXPECT_EQ(report.outcome, Outcome::StartedEmpty);
    EXPECT_TRUE(report.loadedFrom.empty());
    ASSERT_EQ(report.keptAside.size(), 2u);
    // The report lists the save file first and the backup second.
    EXPECT_EQ(ReadBytes(report.keptAside[0]), broken.bytes);
    EXPECT_EQ(ReadBytes(report.keptAside[1]), "not a save either");
    EXPECT_TRUE(SaveData::Keys().empty());
    EXPECT_EQ(SaveData::Get(SaveKeys::DaysLeft), 3);
  }
}

TEST_F(SaveRecoveryTest, MissingSaveWithABackupLoadsTheBackup) {
  GoodSave(1);
  GoodSave(2);
  std::filesystem::remove(SavePath());
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::LastLoad().outcome, Outcome::FromBackup);
  // A missing file leaves nothing to set aside, so falling back to the backup does not imply a
  // kept file.
  EXPECT_TRUE(SaveData::LastLoad().keptAside.empty());
  EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 1);
}

TEST_F(SaveRecoveryTest, FailedWriteLeavesTheFileAndTheMapAsTheyWereAndSaysWhy) {
  const std::string before = GoodSave(10);
  SaveData::SetInt("SoulPoint", 20);
  std::filesystem::create_directory(SaveFile(SavePath()).TempPath());  // nothing can be written there

  const SaveData::SaveResult result = SaveData::SaveAndWait();
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(".tmp"), std::string::npos) << result.error;
  EXPECT_EQ(ReadBytes(SavePath()), before);
  // The failed save leaves the change in memory, which is why the retry below can still write 20.
  EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 20);

  std::filesystem::remove(SaveFile(SavePath()).TempPath());
  ASSERT_TRUE(SaveData::SaveAndWait());
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), 20);
}

TEST_F(SaveRecoveryTest, UnreadableSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
  WriteBytes(SavePath(), "garbage");
  // Quoted so that the shell takes a folder name with spaces as one word.
  const std::string folder = "'" + folder_.string() + "'";
  // Making a folder immutable needs rights and a file system that supports it, so a failure here
  // skips the test.
  if (std::system(("chattr +i " + folder + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "needs chattr to make the folder immutable";
  }
  SaveData::UpdateSaveData();  // cannot move the file aside in an immutable folder
  // Lifted before the save below, so that the refusal comes from the store's own rule and not from
  // the folder.
  std::system(("chattr -i " + folder).c_str());

  EXPECT_EQ(SaveData::LastLoad().outcome, Outcome::StartedEmpty);
  EXPECT_TRUE(SaveData::LastLoad().keptAside.empty());
  SaveData::SetInt("SoulPoint", 1);
  const SaveData::SaveResult result = SaveData::SaveAndWait();  // the folder is writable again
  // The store remembers that the unreadable file is still in place and refuses to save, since
  // renaming over it would destroy the only copy.
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("not written over"), std::string::npos) << result.error;
  EXPECT_EQ(ReadBytes(SavePath()), "garbage");
}

TEST_F(SaveRecoveryTest, OversizedFileIsNotReadIntoMemory) {
  // One byte above the limit, the smallest size that must be refused.
  WriteBytes(SavePath(), std::string(SaveFile::kMaxFileBytes + 1, 'A'));
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::LastLoad().outcome, Outcome::StartedEmpty);
  ASSERT_EQ(SaveData::LastLoad().keptAside.size(), 1u);
  // The file is set aside whole, not cut to the limit.
  EXPECT_EQ(std::filesystem::file_size(SaveData::LastLoad().keptAside[0]), SaveFile::kMaxFileBytes + 1);
}

}  // namespace
}  // namespace yorunagi
