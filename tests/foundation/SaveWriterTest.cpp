/*
 * Tests that background saving loses nothing and leaves no half-written file. One test drives a
 * writer directly and compares its counts with the files. The other two work as a pair: the parent
 * starts this same program again as a child that saves without pause, stops it with SIGTERM or
 * SIGKILL at a random moment, and then compares the save on disk with what the child reported
 * through a pipe. An environment variable carries the save folder and tells the two roles apart.
 * The folder is kept between rounds, so a child goes on from what the one before it left.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "SaveTestSupport.hpp"
#include "foundation/save/SaveWriter.hpp"

namespace yorunagi {
namespace {

using save_test::ReadBytes;
using test_support::TempFolder;

// The number is followed by an x, so atoi stops right after it: "save 12xxx" reads back as 12.
std::string SaveText(int number) { return "save " + std::to_string(number) + std::string(4000, 'x'); }

// Gives -1 for text that does not begin like a save, which the range check on the backup then
// turns down.
int NumberIn(const std::string& text) { return text.rfind("save ", 0) == 0 ? std::atoi(text.c_str() + 5) : -1; }

TEST(SaveWriterTest, TheNewestSaveLandsLastAndSavesHandedOverBeforeTheEndStillLand) {
  TempFolder folder("yorunagi-writer");
  const std::filesystem::path file = folder / "save";
  // Save 0 gives the first write something to back up. If the writer merged all 200 saves into one
  // write, the backup would be save 0, which the check below accepts.
  ASSERT_TRUE(SaveFile(file).WriteText(SaveText(0)));
  // Declared outside the block because it is read after the writer has been destroyed.
  SaveWriter::Counts totals;
  {
    SaveWriter writer;
    for (int number = 1; number <= 200; ++number) writer.Submit({file, SaveText(number), true});
    // The results and counts below are only settled once this has waited for the saves handed
    // over.
    writer.Finish();
    const std::vector<SaveFile::WriteResult> results = writer.TakeResults();
    EXPECT_EQ(writer.Unfinished(), 0);
    EXPECT_EQ(writer.Totals().written, static_cast<long>(results.size()));
    // A save handed over is either written or replaced by a newer one while it waits, so the two
    // counts must add up to 200 however the thread was scheduled.
    EXPECT_EQ(writer.Totals().written + writer.Totals().replaced, 200);
    ASSERT_GE(results.size(), 1u);
    EXPECT_LE(results.size(), 200u) << "a waiting save is replaced by a newer one, never written twice";
    for (const SaveFile::WriteResult& result : results) EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(ReadBytes(file), SaveText(200));
    const int backup = NumberIn(ReadBytes(SaveFile(file).BackupPath()));
    EXPECT_TRUE(backup >= 0 && backup < 200) << "the backup is an older save: " << backup;

    // There is no Finish after these, so it falls to the writer's destructor to get save 260 onto
    // the disk.
    for (int number = 201; number <= 260; ++number) writer.Submit({file, SaveText(number), true});
    totals = writer.Totals();
  }  // the game ends here without waiting
  EXPECT_EQ(totals.handedOver, 260);
  EXPECT_EQ(ReadBytes(file), SaveText(260));
  EXPECT_FALSE(std::filesystem::exists(SaveFile(file).TempPath()));
}

// The child process: saves a counter as the game would, as fast as it can, telling the parent on
// stdout which saves it has handed over; on SIGTERM it finishes saving as the game does at quit.
volatile std::sig_atomic_t stopRequested = 0;

TEST(SaveKillTest, ChildSavesUntilStopped) {
  const char* folder = std::getenv("YORUNAGI_SAVE_CHILD");
  if (folder == nullptr) GTEST_SKIP() << "run by SaveKillTest.NothingIsLostOrBrokenByKillOrSigtermWhileSaving";
  // The handler does no more than set a flag, as little else is allowed inside a signal handler.
  // The loop sees it after the save it is busy with.
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  SaveData::SetFolder(folder);
  // Goes on from the counter on disk, so the numbers keep rising from round to round.
  int counter = SaveData::GetInt("Counter", 0);
  // The payload's length and letter both follow from the counter, so a mix of two saves shows up.
  // Counter 501 gives 3001 letters, each an h.
  const auto save = [&counter] {
    ++counter;
    SaveData::SetInt("Counter", counter);
    SaveData::SetString("Payload", std::string(3000 + counter % 500, static_cast<char>('a' + counter % 26)));
  };
  save();
  ASSERT_TRUE(SaveData::SaveAndWait());
  std::printf("durable %d\n", counter);
  // Stdout is a pipe here and would be buffered, so without the flush a killed child's last
  // reports would be lost.
  std::fflush(stdout);
  while (!stopRequested) {
    save();
    SaveData::Save();
    // Printed after the save is handed over, so a kill between the two leaves the disk one ahead
    // of the last report.
    std::printf("handed %d\n", counter);
    std::fflush(stdout);
    ::usleep(300);
  }
  SaveData::FinishSaving();
  std::printf("finished %d\n", counter);
  std::fflush(stdout);
}

// -1 means that no such line has arrived yet.
struct ChildReport {
  int durable = -1;
  int handed = -1;
  int finished = -1;
};

// Reads the child's lines until `wanted` saves were handed over, or to the end of its output.
bool ReadUntil(int fd, std::string& pending, ChildReport& report, int wanted) {
  while (report.handed < wanted) {
    pollfd watch{fd, POLLIN, 0};
    // A child that stays silent for 20 seconds counts as hung, so the test cannot block forever.
    if (::poll(&watch, 1, 20000) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // At the end of the output it is a success only if the child said it had finished, which a
    // killed one does not.
    if (got <= 0) return report.finished >= 0;
    pending.append(buffer, static_cast<std::size_t>(got));
    // A read may end in the middle of a line. The rest stays in pending, which belongs to the
    // caller, so the next call can complete it.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      int number = 0;
      if (std::sscanf(line.c_str(), "durable %d", &number) == 1) report.durable = number;
      if (std::sscanf(line.c_str(), "handed %d", &number) == 1) report.handed = number;
      if (std::sscanf(line.c_str(), "finished %d", &number) == 1) report.finished = number;
    }
  }
  return true;
}

TEST(SaveKillTest, NothingIsLostOrBrokenByKillOrSigtermWhileSaving) {
  if (std::getenv("YORUNAGI_SAVE_CHILD") != nullptr) GTEST_SKIP();
  const char* roundsText = std::getenv("YORUNAGI_SAVE_KILL_ROUNDS");
  const int rounds = roundsText != nullptr ? std::atoi(roundsText) : 40;
  TempFolder folder("yorunagi-kill");
  const std::filesystem::path file = folder / SaveData::DefaultFileName();
  // The fixed seed repeats the same draws in each run, though the moment a signal lands still
  // varies with timing.
  std::mt19937 random(7);
  int lastOnDisk = 0;
  for (int round = 0; round < rounds; ++round) {
    // Even rounds stop the child with SIGTERM, odd ones with SIGKILL.
    const bool isKill = round % 2 == 1;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::close(pipeEnds[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);  // a killed child's leftovers are named on the next start
      ::dup2(quiet, STDERR_FILENO);
      ::setenv("YORUNAGI_SAVE_CHILD", folder.Path().c_str(), 1);
      // Running the program afresh gives the child a clean store and no threads or state copied
      // from the parent.
      const char* arguments[] = {"/proc/self/exe", "--gtest_filter=SaveKillTest.ChildSavesUntilStopped", nullptr};
      ::execv(arguments[0], const_cast<char* const*>(arguments));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string pending;
    ChildReport report;
    // With 120 on disk the child makes 121 durable and hands over 122 first. The wait is for a
    // number from 121 to 180, so at least one background save has been handed over before the
    // signal.
    const int wanted = lastOnDisk + 1 + static_cast<int>(random() % 60);
    const bool talked = ReadUntil(pipeEnds[0], pending, report, wanted);
    ::usleep(static_cast<useconds_t>(random() % 2000));  // anywhere inside a write
    ::kill(pid, isKill ? SIGKILL : SIGTERM);
    // The end of the output can be seen because the parent has closed its own writing end. The
    // result is ignored, since a killed child cannot report a finish.
    ReadUntil(pipeEnds[0], pending, report, INT32_MAX);  // what it said until it stopped
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked after waitpid, so that a failing round leaves no child process behind.
    ASSERT_TRUE(talked) << "round " << round << ": the child stopped talking";

    testing::internal::CaptureStderr();  // the start after a kill names the temporary file it removes
    // A separate database object reads the files, so the parent's shared store plays no part in
    // the result.
    const SaveData::SaveDataBase onDisk(folder.Path().string() + "/", SaveData::DefaultFileName());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(onDisk.LastLoad().outcome, SaveData::LoadReport::Outcome::Loaded)
        << "round " << round << ": " << onDisk.LastLoad().problem;
    const int counter = onDisk.GetInt("Counter", 0);
    EXPECT_EQ(onDisk.GetString("Payload", ""), std::string(3000 + counter % 500, static_cast<char>('a' + counter % 26)))
        << "round " << round;
    if (isKill) {
      EXPECT_GE(counter, report.durable) << "round " << round << ": a save that had landed was lost";
      EXPECT_LE(counter, report.handed + 1) << "round " << round << ": killed before it could say so";
    } else {
      // A child ended by the signal itself, instead of by its own return, fails the WIFEXITED
      // check.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": status " << status;
      EXPECT_EQ(counter, report.finished) << "round " << round << ": SIGTERM must leave the newest save";
      EXPECT_EQ(counter, report.handed) << "round " << round;
      EXPECT_FALSE(std::filesystem::exists(SaveFile(file).TempPath())) << "round " << round;
    }
    EXPECT_EQ(SaveFile::Read(SaveFile(file).BackupPath()).status, SaveFile::ReadStatus::Ok) << "round " << round;
    lastOnDisk = counter;
  }
}

}  // namespace
}  // namespace yorunagi
