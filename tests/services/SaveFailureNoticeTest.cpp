/*
 * Runs one story for each cause of a failed save: four good saves, a failure, the notice and
 * stderr text it gives, recovery, and a second failure while the game plays on. Failures() pairs
 * the code that starts a cause with the code that ends it, working through the real file system, a
 * process limit or SaveFile::FailForTests. The fixture points SaveData at the folder before any
 * save, and results reach the notice strip only as SceneDriver runs frames.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include "foundation/SaveData.hpp"
#include "foundation/SaveNotices.hpp"
#include "platform/core/Locale.hpp"
#include "services/SaveNoticeView.hpp"
#include "services/ServiceHost.hpp"
#include "support/BaseComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A scene whose button sits right under the notice strip: play must go on through it.
constexpr const char* kPlayScene = R"({"objects": [
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "TopButton", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -58],
     "sizeDelta": [600, 60]}, "components": [{"type": "Image", "color": "#c04030ff"}, {"type": "Button"}]}
  ]}
]})";

// The save folder, on a tmpfs of its own when the test may mount one (root), so a full disk
// and a read-only folder are real; otherwise a plain folder and injected failures.
class SaveFolder {
 public:
  // Without root the mount is not even tried, and a refused mount just leaves isMounted_ false.
  // The 64 KiB size keeps the full-disk case quick: it takes at most 64 filler blocks of 1 KiB.
  SaveFolder() { isMounted_ = ::geteuid() == 0 && ::mount("tmpfs", temp_.Path().c_str(), "tmpfs", 0, "size=64k") == 0; }
  // This body runs before temp_ is destroyed, so the tmpfs is gone from the path when the folder
  // beneath it goes. MNT_DETACH lets the unmount succeed even while a file there is still open.
  ~SaveFolder() {
    if (isMounted_) ::umount2(temp_.Path().c_str(), MNT_DETACH);
  }
  bool IsMounted() const { return isMounted_; }
  const std::filesystem::path& Path() const { return temp_.Path(); }
  bool Remount(bool readOnly) const {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", temp_.Path().c_str(), "tmpfs", flags, "size=64k") == 0;
  }

 private:
  test_support::TempFolder temp_{"yorunagi-savefail"};
  bool isMounted_ = false;
};

// One way a save can fail: how to bring it about, how to end it, and what the player and stderr are told.
struct Failure {
  const char* name;
  std::function<bool(const SaveFolder&)> start;  // false: the case cannot run here (says why)
  // Runs in the test body and again in TearDown, even when an early assertion kept start from
  // running, so it must do no harm when repeated or when there is nothing to end.
  std::function<void(const SaveFolder&)> end;
  bool isLasting;             // later saves keep failing until it ends
  const char* reasonEnglish;  // in the notice
  const char* causeOnStderr;  // the system's words
};

// Named in test output by its case, not its bytes.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

const std::filesystem::path kFiller = "filler";

std::vector<Failure> Failures() {
  // Arms a single failure at the given step. Four saves have succeeded by the time the test calls
  // start, so the one that fails is the fifth.
  const auto once = [](SaveFile::Step step, int error) {
    return [step, error](const SaveFolder&) {
      SaveFile::FailForTests(step, error);
      return true;
    };
  };
  const auto nothing = [](const SaveFolder&) {};
  return {
      {"read-only folder",
       [](const SaveFolder& folder) {
         if (folder.IsMounted()) return folder.Remount(true);
         // Stands in for the read-only mount: with -1 the saves at points 5, 6 and 7 are all
         // expected to fail, until end resets the step with zeros.
         SaveFile::FailForTests(SaveFile::Step::Create, EROFS, -1);
         return true;
       },
       [](const SaveFolder& folder) {
         if (folder.IsMounted()) folder.Remount(false);
         SaveFile::FailForTests(SaveFile::Step::Create, 0, 0);
       },
       true, "the save folder is read-only", "Read-only file system"},
      {"full disk",
       [](const SaveFolder& folder) {
         if (!folder.IsMounted()) {
           SaveFile::FailForTests(SaveFile::Step::Write, ENOSPC, -1);
           return true;
         }
         std::ofstream filler(folder.Path() / kFiller, std::ios::binary);
         // Flushing after each block makes the stream meet the full disk at once rather than hold
         // data in its buffer. A failed flush leaves the stream in an error state, so the next
         // write fails and ends the loop.
         const std::string block(1024, 'x');
         while (filler.write(block.data(), block.size())) filler.flush();
         return true;
       },
       [](const SaveFolder& folder) {
         // Removing a filler that does not exist is no error, so this also serves the injected
         // variant and a second call.
         std::filesystem::remove(folder.Path() / kFiller);
         SaveFile::FailForTests(SaveFile::Step::Write, 0, 0);
       },
       true, "the disk is full", "No space left on device"},
      {"write fails at the 5th save", once(SaveFile::Step::Write, EIO), nothing, false, "the file could not be written",
       "cannot write"},
      {"flush fails at the 5th save", once(SaveFile::Step::Flush, EIO), nothing, false, "the file could not be written",
       "cannot flush"},
      {"rename fails at the 5th save", once(SaveFile::Step::Rename, EIO), nothing, false,
       "the file could not be written", "cannot replace"},
      {"file-size limit",
       [](const SaveFolder&) {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered, so end can raise it again without privileges. Past the
         // limit the kernel also sends SIGXFSZ, whose default action ends the process, so this
         // case needs that signal ignored or handled when the save is written.
         limit.rlim_cur = 512;  // below any save's size
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       [](const SaveFolder&) {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         ::setrlimit(RLIMIT_FSIZE, &limit);
       },
       true, "the file would pass the system's size limit", "File too large"},
  };
}

class SaveFailureNoticeTest : public ::testing::TestWithParam<Failure> {
 protected:
  void SetUp() override {
    test_support::RegisterBaseComponents();
    ServiceHost::Install();
    // The expected reasons are English text, so the language must not depend on the machine that
    // runs the tests.
    platform::Locale::SetOverride("en");
    SaveData::SetFolder(folder_.Path());
    ASSERT_TRUE(driver_.LoadFromText(kPlayScene));
    driver_.Frames(1);
  }
  void TearDown() override {
    // A failed assertion can leave the test before it ends the failure itself. The file-size limit
    // holds for the whole process and would otherwise reach the cases that follow.
    GetParam().end(folder_);
    platform::Locale::SetOverride("");
    SaveData::UseDefaultFolder();
  }

  // A save point of the game, with a little more progress each time.
  SaveData::SaveResult SavePoint(int number) {
    // Point 5 sets SoulPoint to 500 and adds Progress5, 200 times the letter f. As each point adds
    // a key of its own, a failed save leaves one that only a later save can bring to disk.
    SaveData::SetInt("SoulPoint", number * 100);
    SaveData::SetString("Progress" + std::to_string(number), std::string(200, 'a' + number % 26));
    return SaveData::SaveAndWait();
  }
  std::filesystem::path SavePath() const { return folder_.Path() / SaveData::DefaultFileName(); }
  // Gives the empty string unless the view exists, is showing and its strip is visible, so a
  // single comparison checks both the text and whether it can be seen.
  std::string NoticeShown() {
    SaveNoticeView* view = SaveNoticeView::Instance();
    return view != nullptr && view->IsShowing() && driver_.IsVisible("SaveStatusStrip")
               ? driver_.TextOf("SaveStatusText")
               : "";
  }

  SaveFolder folder_;
  test_support::SceneDriver driver_;
};

TEST_P(SaveFailureNoticeTest, PlayGoesOnThePlayerIsToldAndNothingIsLost) {
  const Failure& failure = GetParam();
  for (int number = 1; number <= 4; ++number) ASSERT_TRUE(SavePoint(number)) << number;
  driver_.Frames(2);
  EXPECT_EQ(NoticeShown(), "") << "good saves say nothing";
  // Taken before the failure starts, to show later that failed saves change neither the save nor
  // its backup by a single byte.
  const std::string goodSave = ReadBytes(SavePath());
  const std::string goodBackup = ReadBytes(SaveFile(SavePath()).BackupPath());

  ASSERT_TRUE(failure.start(folder_)) << "cannot bring about: " << failure.name;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SavePoint(5));
  // A one-time failure is used up by point 5, so a further save would succeed and spoil the
  // recovery step below.
  if (failure.isLasting) {
    EXPECT_FALSE(SavePoint(6));
  }
  const std::string stderrText = testing::internal::GetCapturedStderr();
  driver_.Frames(2);

  EXPECT_EQ(NoticeShown(), std::string("Your progress could not be saved: ") + failure.reasonEnglish + ".");
  EXPECT_NE(stderrText.find(failure.causeOnStderr), std::string::npos) << stderrText;
  // The first and last match are the same position when the phrase occurs no more than once.
  EXPECT_EQ(stderrText.find("could not be written"), stderrText.rfind("could not be written"))
      << "one line for a run of failures with the same cause: " << stderrText;
  EXPECT_TRUE(driver_.Click("TopButton")) << "the notice never takes a tap";
  EXPECT_EQ(ReadBytes(SavePath()), goodSave);
  EXPECT_EQ(ReadBytes(SaveFile(SavePath()).BackupPath()), goodBackup);
  EXPECT_FALSE(std::filesystem::exists(SaveFile(SavePath()).TempPath()));

  driver_.Seconds(SaveNoticeView::kShownSeconds + 0.5f);
  EXPECT_EQ(NoticeShown(), "") << "the notice goes by itself";
  if (failure.isLasting) {
    EXPECT_FALSE(SavePoint(7));
    driver_.Frames(2);
    EXPECT_EQ(NoticeShown(), "") << "told once while it keeps failing";
  }

  // The cause has to end before point 8, the first save that is expected to succeed again and so
  // to bring the recovery notice.
  failure.end(folder_);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(SavePoint(8));
  testing::internal::GetCapturedStderr();
  driver_.Frames(2);
  EXPECT_EQ(NoticeShown(), "Your progress is being saved again.");
  const SaveFile::ReadResult onDisk = SaveFile::Read(SavePath());
  ASSERT_EQ(onDisk.status, SaveFile::ReadStatus::Ok) << onDisk.problem;
  EXPECT_EQ(onDisk.dictionary.Entries(), SaveData::Instance().Dictionary().Entries())
      << "the later save carries everything, the failed saves' progress too";
  // Progress5 was set just before a save that failed, so finding it on disk shows that the
  // progress stayed in memory and went out with point 8.
  EXPECT_NE(onDisk.dictionary.Find("Progress5"), nullptr);

  // Failing again after a success is told again, also when the game saves as it plays: the
  // save writer's result reaches the strip through the frames that follow.
  driver_.Seconds(SaveNoticeView::kShownSeconds + 0.5f);
  SaveFile::FailForTests(SaveFile::Step::Write, EIO);
  testing::internal::CaptureStderr();
  SaveData::SetInt("SoulPoint", 900);
  // Save does not hand back a result as SaveAndWait does, so the loop below waits for the writer
  // to finish. No frame has run by then, which is why the strip is still expected to be empty.
  SaveData::Save();
  while (SaveData::UnfinishedSaves() > 0) std::this_thread::yield();
  EXPECT_EQ(NoticeShown(), "");
  driver_.Frames(2);
  const std::string laterStderr = testing::internal::GetCapturedStderr();
  EXPECT_EQ(NoticeShown(), "Your progress could not be saved: the file could not be written.");
  EXPECT_NE(laterStderr.find("cannot write"), std::string::npos) << laterStderr;
  // SoulPoint is 900 in memory, but the file must still hold the 800 from point 8.
  EXPECT_EQ(SaveFile::Read(SavePath()).dictionary.Entries(), onDisk.dictionary.Entries())
      << "the failed write left the last good save";
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveFailureNoticeTest, ::testing::ValuesIn(Failures()),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                           std::string name;
                           // GoogleTest does not accept spaces or hyphens in parameter names, so
                           // "file-size limit" becomes "file_size_limit". The results must also
                           // differ from one another.
                           for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace yorunagi
