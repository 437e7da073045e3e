/*
 * Tests the title scene: where Start leads for a stored status, the option, help, link and quit
 * panels, and the notice about damaged save files. Most tests set values in the store and then
 * open the scene, since it reads them on opening. The notice tests go a step lower: they put raw
 * bytes into a folder, point the store at it so that it loads again, and only then open the title.
 * Sound, the link opener and the quit request are state shared by the whole process, so a test
 * that relies on them sets or clears them itself.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FrontendTestScenes.hpp"
#include "foundation/SaveData.hpp"
#include "frontend/TitleScene.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/system/WebLink.hpp"
#include "services/AudioManager.hpp"

namespace yorunagi {
namespace {

using Story = GamePlayManager::StoryType;

class TitleSceneTest : public FrontendFixture {
 protected:
  // Looks the scene up on every call, because opening a scene again may replace the object. It
  // dereferences the result unchecked, so the title must be open.
  TitleScene& Title() { return *driver.Get<TitleScene>("TitleScene"); }
};

TEST_F(TitleSceneTest, StartResumesEachStoredStatusInItsScene) {
  struct Case {
    int status;
    const char* scene;
    Story story;
  };
  const Case cases[] = {{0, "StoryScene", Story::Prologue},   {1, "PlayerSelectScene", Story::Prologue},
                        {2, "HomeScene", Story::Prologue},    {3, "GameEndScene", Story::Prologue},
                        {4, "GameEndScene", Story::Prologue}, {5, "StoryScene", Story::Ending}};
  for (const Case& c : cases) {
    for (const char* scene : {"StoryScene", "PlayerSelectScene", "HomeScene", "GameEndScene"}) StandIn(scene);
    Set(SaveKeys::GamePlayStatus, c.status);
    ASSERT_TRUE(Open("TitleScene"));
    // Put back before each tap, so that Ending in the last row can only come from this tap.
    Manager().loadStoryType = Story::Prologue;
    ASSERT_TRUE(driver.Click("StartButton"));
    Title().OnStartButton();  // a second tap during the fade
    ASSERT_TRUE(ArriveAt(c.scene)) << "status " << c.status;
    EXPECT_EQ(Manager().loadStoryType, c.story) << "status " << c.status;
  }
}

TEST_F(TitleSceneTest, UnknownStatusLeavesTheTitleUsable) {
  // Set in the running store, which skips the repair a load would make. A repaired status would
  // lead to another scene instead of staying here.
  Set(SaveKeys::GamePlayStatus, 42);
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("StartButton"));
  // Long enough for a change of scene to show, had one been started.
  driver.Seconds(1.0f);
  EXPECT_EQ(Active(), "TitleScene");
  // A flag left set would make the title ignore later taps, which the option button below tries
  // out.
  EXPECT_FALSE(Title().isDone);
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  EXPECT_TRUE(driver.IsVisible("TitleOptionPanel"));
}

TEST_F(TitleSceneTest, SoundSwitchIsStoredAndMutesTheGame) {
  // A SoundFlg of 1 means sound off, so the music must be muted as soon as the title opens.
  Set(SaveKeys::SoundFlg, 1);
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_TRUE(AudioManager::Instance()->bgmSource->Mute());
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  EXPECT_FALSE(driver.IsInteractable("SoundOffButton"));
  ASSERT_TRUE(driver.Click("SoundOnButton"));
  // The switch acts at once on the playing source, before anything is read back from the file.
  EXPECT_FALSE(AudioManager::Instance()->bgmSource->Mute());
  EXPECT_FALSE(driver.IsInteractable("SoundOnButton"));
  // Reads the file again, so the 0 below is the stored value and not just the one in memory.
  SaveData::UpdateSaveData();
  EXPECT_EQ(Get(SaveKeys::SoundFlg), 0);
}

TEST_F(TitleSceneTest, HelpShowsTheTablesPagesAndNoPanelForATopicWithoutOne) {
  ASSERT_TRUE(Open("TitleScene"));
  ASSERT_TRUE(driver.Click("TitleOptionButton"));
  ASSERT_TRUE(driver.Click("HelpButton"));
  // The expected title comes from the same table the scene uses, so rewording the table does not
  // break the test.
  const auto* row = DataTables::Shared().helpData.FindHelp(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(driver.TextOf("HelpItemTitle02"), row->HelpTitleEn);
  // Topic 2 has a window of its own, while topic 5 further down uses the common one. Only one of
  // them may show at a time.
  ASSERT_TRUE(driver.Click("HelpItem02"));
  EXPECT_TRUE(driver.IsVisible("HelpStateDetailWindow"));
  EXPECT_FALSE(driver.IsVisible("HelpDetailWindow"));
  ASSERT_TRUE(driver.Click("HelpStateDetailCloseButton"));
  EXPECT_FALSE(driver.IsVisible("HelpDetailPanel"));
  ASSERT_TRUE(driver.Click("HelpItem05"));
  EXPECT_TRUE(driver.IsVisible("HelpDetailWindow"));
  ASSERT_TRUE(driver.Click("HelpDetailCloseButton"));

  // No button leads to topic 99, so the handler is called directly. It must leave both the panel
  // and its flag off, or the help list would stay covered.
  Title().OnHelpDetailButton(99);
  EXPECT_FALSE(driver.IsVisible("HelpDetailPanel"));
  EXPECT_FALSE(Title().isHelpDetailWindow);
  ASSERT_TRUE(driver.Click("HelpCloseButton"));
  ASSERT_TRUE(driver.Click("CreditButton"));
  ASSERT_TRUE(driver.Click("CreditCloseButton"));
  // Forgets links opened earlier in the process, so that the count of 1 belongs to this tap.
  platform::WebLink::ClearOpened();
  ASSERT_TRUE(driver.Click("PrivacyPolicyButton"));
  EXPECT_EQ(platform::WebLink::Opened().size(), 1u);
  EXPECT_EQ(driver.TextOf("LinkNoticeText"), "");
  // Without a browser the link says it could not open the page, for a moment.
  platform::WebLink::SetOpener([](const std::string&) { return false; });
  ASSERT_TRUE(driver.Click("MoreAppsButton"));
  // The opener is shared by the process, so the real one is put back before the checks that
  // follow.
  platform::WebLink::ResetOpener();
  EXPECT_EQ(driver.TextOf("LinkNoticeText"), "The page could not be opened");
  driver.Seconds(3.0f);
  EXPECT_EQ(driver.TextOf("LinkNoticeText"), "");
}

TEST_F(TitleSceneTest, BackKeyAsksBeforeQuitting) {
  ASSERT_TRUE(Open("TitleScene"));
  driver.PressBack();
  ASSERT_TRUE(driver.IsVisible("AppEndPanel"));
  ASSERT_TRUE(driver.Click("AppEndCancelButton"));
  EXPECT_FALSE(driver.IsVisible("AppEndPanel"));
  driver.PressBack();
  // Cleared just before the tap, so that the request can only come from the button.
  platform::QuitRequest::Clear();
  ASSERT_TRUE(driver.Click("AppEndButton"));
  EXPECT_TRUE(platform::QuitRequest::IsRequested());
  // The request would otherwise outlive this test and be seen by the next one.
  platform::QuitRequest::Clear();
}

// The save folder of one start-notice case: files as a crash or a broken disk left them, and
// optionally a folder nothing can be moved in (a read-only tmpfs as root, else no write right).
class StartFolder {
 public:
  explicit StartFolder(const std::filesystem::path& path) : path_(path) { std::filesystem::create_directories(path_); }
  ~StartFolder() {
    // A lazy unmount works even if something still has a file open in the folder. The rights are
    // given back afterwards, so that the folder can be deleted.
    if (isMounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  std::filesystem::path Save() const { return path_ / SaveData::DefaultFileName(); }
  std::filesystem::path Backup() const { return SaveFile(Save()).BackupPath(); }
  // Writes are done before; false when the folder cannot be locked here.
  bool LockAfter(const std::function<void()>& write) {
    // Root ignores the write bits of a folder, so as root a small file system is mounted to be
    // made read-only later. This comes before the files are written, because a mount hides what
    // the folder held until then.
    isMounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k") == 0;
    write();
    if (isMounted_) return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    // Reached without a mount, as a normal user or as root where mounting is not allowed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asks the system whether the lock really holds. Root without a mount can still write, so
    // access gives 0 and the answer is false.
    return ::access(path_.c_str(), W_OK) != 0;
  }

 private:
  std::filesystem::path path_;
  bool isMounted_ = false;
};

// Real save bytes holding just a soul value, which later tells which file the store was loaded
// from.
std::string GoodSaveBytes(int soul) {
  SaveDictionary dictionary;
  dictionary.Set("SoulPoint", std::to_string(soul));
  return SaveFormat::FileText(dictionary);
}

// A file that does not exist reads as empty text.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before a load looks for them.
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(TitleSceneTest, EachStartNoticeSaysWhatHappenedToTheFiles) {
  struct Case {
    const char* name;
    std::string save;                // bytes of the save file; empty: none
    std::string backup;              // bytes of the backup; empty: none
    bool isLocked;                   // nothing can be moved in the folder
    std::vector<std::string> shown;  // what the notice says, in order
    int soul;                        // what the store holds
    bool canSave;
  };
  // The soul value shows the source of a load: 700 is the save, 600 the backup, and 0 means that
  // neither could be used.
  const std::string good = GoodSaveBytes(700);
  const std::string older = GoodSaveBytes(600);
  const std::string broken = "not a save";
  const std::string save = SaveData::DefaultFileName();
  // The names of files kept aside end in a part that varies, so the expected text stops at the
  // dash before it.
  const Case cases[] = {
      {"missing save, backup used",
       "",
       older,
       false,
       {"The save file was missing, so your progress was restored from its backup."},
       600,
       true},
      {"unreadable save kept aside, backup used",
       broken,
       older,
       false,
       {"The save could not be read and was restored from its backup.",
        "The file was kept aside as:", save + ".unreadable-"},
       600,
       true},
      {"unreadable save kept aside, no backup",
       broken,
       "",
       false,
       {"The save could not be read, so the game starts anew.", "The file was kept aside as:", save + ".unreadable-"},
       0,
       true},
      {"unreadable save that cannot be moved",
       broken,
       older,
       true,
       {"The save could not be read and was restored from its backup.",
        "It could not be moved aside (the save folder is read-only), so nothing will be saved this session."},
       600,
       false},
      {"broken backup beside a good save",
       good,
       broken,
       false,
       {"The backup could not be read; it was kept aside before a save replaces it, as:", save + ".bak.unreadable-"},
       700,
       true},
      {"missing save, broken backup",
       "",
       broken,
       false,
       {"The save could not be read, so the game starts anew.",
        "The backup was kept aside as:", save + ".bak.unreadable-"},
       0,
       true},
  };
  int caseNo = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the files set aside in one case from turning up in the next.
    StartFolder start(folder / ("case" + std::to_string(++caseNo)));
    const auto write = [&] {
      // An empty text means that the file must be missing, which is not the same as a file with no
      // bytes.
      if (!c.save.empty()) WriteFile(start.Save(), c.save);
      if (!c.backup.empty()) WriteFile(start.Backup(), c.backup);
    };
    if (c.isLocked) {
      if (!start.LockAfter(write)) {
        // Reported as a failure, but the loop goes on so that the remaining cases still run.
        ADD_FAILURE() << "cannot make a folder read-only here";
        continue;
      }
      if (::geteuid() != 0) continue;  // the notice would name the missing write right instead
    } else {
      write();
    }
    testing::internal::CaptureStderr();
    SaveData::SetFolder(start.Save().parent_path());  // read again, as at start-up
    ASSERT_TRUE(Open("TitleScene"));
    ASSERT_TRUE(driver.IsVisible("SaveNoticePanel"));
    const std::string shown = driver.TextOf("SaveNoticeText");
    std::size_t at = 0;
    for (const std::string& part : c.shown) {
      // The notice may be wrapped, so line breaks become spaces before the search. One character
      // replaces one, so positions stay valid from part to part.
      std::string flat = shown;
      std::replace(flat.begin(), flat.end(), '\n', ' ');
      // The search starts where the part before was found, so the parts must appear in the given
      // order.
      at = flat.find(part, at);
      ASSERT_NE(at, std::string::npos) << "missing \"" << part << "\" in:\n" << shown;
    }
    EXPECT_EQ(SaveData::GetInt("SoulPoint", 0), c.soul);
    for (const auto& aside : SaveData::LastLoad().keptAside) {
      EXPECT_EQ(ReadBytes(aside), broken) << "kept untouched: " << aside;
    }
    // A changed value gives the save something new to write. In the locked folder that save must
    // fail, and the damaged file must keep its bytes.
    SaveData::SetInt("SoulPoint", 800);
    EXPECT_EQ(bool(SaveData::SaveAndWait()), c.canSave);
    testing::internal::GetCapturedStderr();
    // Applies to the case with a good save beside a broken backup: the save just made moves the
    // 700 file into the backup's place.
    if (c.canSave && !c.save.empty() && c.save != broken) {
      EXPECT_EQ(ReadBytes(start.Backup()), c.save) << "the good save became the backup";
    }
    if (c.isLocked) {
      EXPECT_EQ(ReadBytes(start.Save()), broken) << "never written over";
    }
    ASSERT_TRUE(driver.Click("SaveNoticeCloseButton"));
    EXPECT_FALSE(driver.IsVisible("SaveNoticePanel"));
  }
}

TEST_F(TitleSceneTest, AStatusNoBuildWritesIsRepairedAndStartStillWorks) {
  SaveDictionary dictionary;
  dictionary.Set("GamePlayStatus", "9");
  // Written straight to the file, so that the status passes through the checks made on loading.
  ASSERT_TRUE(SaveFile(folder / SaveData::DefaultFileName()).Write(dictionary, false));
  testing::internal::CaptureStderr();
  SaveData::SetFolder(folder.Path());
  ASSERT_TRUE(Open("TitleScene"));
  // The message has to name both the key and the value that was found, before the repair.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"GamePlayStatus\" 9"), std::string::npos);
  StandIn("StoryScene");
  ASSERT_TRUE(driver.Click("StartButton"));
  ASSERT_TRUE(ArriveAt("StoryScene"));
  // The 9 was brought down to 5, the status of a won run, and from there Start plays the ending.
  EXPECT_EQ(Manager().loadStoryType, Story::Ending);
}

TEST_F(TitleSceneTest, APlainLoadOrAFirstStartShowsNoNotice) {
  WriteFile(folder / SaveData::DefaultFileName(), GoodSaveBytes(1));
  // A readable backup with an older value is the normal state after a few saves, so it is no
  // reason for a notice.
  WriteFile(folder / (SaveData::DefaultFileName() + ".bak"), GoodSaveBytes(0));
  SaveData::SetFolder(folder.Path());
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_FALSE(driver.IsVisible("SaveNoticePanel"));
  // Nothing was stored in this folder, so the load finds neither save nor backup, as on a first
  // start.
  SaveData::SetFolder(folder / "empty");
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_FALSE(driver.IsVisible("SaveNoticePanel"));
}

TEST_F(TitleSceneTest, WinnersSeeTheThreeFigures) {
  GameStatistics statistics;
  // A single cleared run is enough for the figure to appear.
  statistics.clearCount = 1;
  SaveData::Set(SaveKeys::Statistics(), statistics);
  ASSERT_TRUE(Open("TitleScene"));
  EXPECT_TRUE(driver.IsVisible("Chara2"));
  // Finding the text at position 0 means that the label begins with it. The number after it is
  // left open, so a new version does not break the test.
  EXPECT_EQ(driver.TextOf("VersionText").rfind("Ver:", 0), 0u);
}

}  // namespace
}  // namespace yorunagi
