/*
 * Tests the save command line tool from outside: each step starts the built binary through a shell
 * and judges it by exit code, output and the files it leaves. The fixture supplies a temporary
 * folder, quotes arguments for the shell and keeps the error output in a file there. Some tests
 * cross-check with the game's SaveDataBase, either reading what the tool wrote or writing what the
 * tool then dumps. Files carry state from one step to the next, so the order of runs within a test
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/SaveData.hpp"
#include "foundation/SaveTestSupport.hpp"

namespace yorunagi {
namespace {

// exitCode stays -1 when the command could not be started, and is -1 too when it did not exit
// normally; this matches none of the tool's own codes, 0 to 5.
struct ToolRun {
  int exitCode = -1;
  std::string out;
};

using save_test::ReadBytes;

// Runs the built tool as a player would, from a shell.
class SaveToolTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so a missing binary gives this one
  // message and not a row of puzzling exit codes.
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(Tool())) << "build the yorunagi-save target first"; }

  static std::filesystem::path Tool() { return std::filesystem::path(YORUNAGI_BINARY_DIR) / "tools/yorunagi-save"; }
  // Inside single quotes a shell takes every character literally except the quote itself, so that
  // one is closed, escaped and reopened: it's becomes 'it'\''s'. JSON, spaces and even an empty
  // key thus arrive as one argument each.
  static std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  // Output comes through the pipe, while errors go to stderr.txt, which the shell empties on every
  // run; Stderr() therefore speaks of the latest run only. Standard input defaults to /dev/null,
  // so a tool that reads it gets an end of file instead of waiting.
  ToolRun Run(const std::vector<std::string>& arguments, const std::string& stdinFile = "/dev/null") {
    std::string command = Quoted(Tool().string());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " < " + Quoted(stdinFile) + " 2>" + Quoted((folder_ / "stderr.txt").string());
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The pipe is read to its end before pclose, or a long dump would be cut short. Appending by
    // length also keeps zero bytes in the output.
    std::array<char, 4096> buffer{};
    while (std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  std::string Stderr() const { return ReadBytes(folder_ / "stderr.txt"); }
  std::string File(const char* name) const { return (folder_ / name).string(); }

  // Must stay declared above folder_, which is initialised from it.
  save_test::TempFolder temp_;
  const std::filesystem::path folder_ = temp_.Path();
};

// Each set is a process of its own and the first starts without a file, so finding all three
// values afterwards also shows that set keeps the entries already stored.
TEST_F(SaveToolTest, SetCreatesAFileTheGameReadsAndGetPrintsTheText) {
  const std::string save = File("game.savedata.json");
  EXPECT_EQ(Run({"set", save, "SoulPoint", "1200"}).exitCode, 0) << Stderr();
  EXPECT_EQ(Run({"set", save, "Inventory", R"({"target":[{"itemId":7,"lockType":1}]})"}).exitCode, 0) << Stderr();
  EXPECT_EQ(Run({"set", save, "Note", "夜凪 \"quoted\""}).exitCode, 0) << Stderr();

  SaveData::SaveDataBase store(folder_.string() + "/", "game.savedata.json");
  EXPECT_EQ(store.LastLoad().outcome, SaveData::LoadReport::Outcome::Loaded);
  EXPECT_EQ(store.GetInt("SoulPoint", 0), 1200);
  const auto items = store.GetList<ItemData>("Inventory", {});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].lockType, 1);
  EXPECT_EQ(store.GetString("Note", ""), "夜凪 \"quoted\"");

  const ToolRun get = Run({"get", save, "Note"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "夜凪 \"quoted\"\n");
  // 4 means the file was read but lacks the key, as opposed to 2 for a file that could not be
  // read.
  EXPECT_EQ(Run({"get", save, "Missing"}).exitCode, 4);
}

// Covers a number, a record, an item list and free text with a line break. The JSON goes back in
// through standard input, which the lone dash selects.
TEST_F(SaveToolTest, DumpThenLoadGivesBackTheSameStore) {
  SaveData::SaveDataBase store(folder_.string() + "/", "a.json");
  store.SetInt("GamePlayStatus", 2);
  store.SetClass("SkillSetting1", SkillSetting{2, 3, 0, 0, 0, 0});
  store.SetList("ItemBox1", std::vector<ItemData>{ItemData{}, ItemData{}});
  store.SetString("Free", "line\nbreak");
  ASSERT_TRUE(store.Save());

  const ToolRun dump = Run({"dump", File("a.json")});
  ASSERT_EQ(dump.exitCode, 0) << Stderr();
  EXPECT_NE(dump.out.find("\"skillSet1\": 2"), std::string::npos) << "records are expanded:\n" << dump.out;
  std::ofstream(folder_ / "dump.json") << dump.out;

  ASSERT_EQ(Run({"load", File("b.json"), "-"}, File("dump.json")).exitCode, 0) << Stderr();
  SaveData::SaveDataBase loaded(folder_.string() + "/", "b.json");
  // Lists and records were expanded and turned back into text on the way, so equality needs the
  // tool to write them exactly as the game does.
  EXPECT_EQ(loaded.Dictionary(), store.Dictionary());
  EXPECT_EQ(ReadBytes(folder_ / "b.json"), ReadBytes(folder_ / "a.json")) << "byte for byte the game's file";
}

TEST_F(SaveToolTest, TamperedValuesNestedVeryDeepArePrintedAsTextAndRefusedAsInput) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  SaveData::SaveDataBase store(folder_.string() + "/", "deep.json");
  store.SetString("OnlineUserData", R"({"password":"x","more":)" + deep + "}");
  store.SetString("SkillSetting1", deep);
  ASSERT_TRUE(store.Save());

  const ToolRun dump = Run({"dump", File("deep.json")});
  EXPECT_EQ(dump.exitCode, 0) << Stderr();
  // This key normally expands to a record; the quote mark before the brackets shows that its value
  // was printed as a plain string instead.
  EXPECT_NE(dump.out.find("\"SkillSetting1\": \"[[[["), std::string::npos);
  EXPECT_EQ(Run({"get", File("deep.json"), "OnlineUserData"}).exitCode, 0);

  // Here the brackets stand in the input's own structure, outside any string, so the depth check
  // applies to the whole document.
  std::ofstream(folder_ / "deep-input.json") << R"({"Free":)" + deep + "}";
  EXPECT_EQ(Run({"load", File("new.json"), File("deep-input.json")}).exitCode, 3);
}

// Follows one account through set, dump, get and load. A value given to set is stored as the text
// it came in, which is why the output can be compared with the account string exactly.
TEST_F(SaveToolTest, BackendPasswordIsHiddenUnlessAskedForAndKeptWhenLoadingTheSameAccount) {
  const std::string save = File("account.json");
  const std::string account = R"({"userId":"abcdefghijklmna1","password":"secret0000000000"})";
  ASSERT_EQ(Run({"set", save, "OnlineUserData", account}).exitCode, 0) << Stderr();

  const ToolRun dump = Run({"dump", save});
  EXPECT_EQ(dump.out.find("secret0000000000"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("abcdefghijklmna1"), std::string::npos);
  EXPECT_EQ(Run({"get", save, "OnlineUserData"}).out.find("secret"), std::string::npos);
  EXPECT_EQ(Run({"get", save, "OnlineUserData", "--show-secrets"}).out, account + "\n");

  std::ofstream(folder_ / "dump.json") << dump.out;
  // The dump carries only the placeholder, yet loading it over the same file keeps the password
  // because the userId matches the stored one.
  EXPECT_EQ(Run({"load", save, File("dump.json")}).exitCode, 0) << Stderr();
  EXPECT_EQ(Run({"--show-secrets", "get", save, "OnlineUserData"}).out, account + "\n") << "password kept";
  // other.json does not exist, so there is no stored account to take the password from.
  EXPECT_EQ(Run({"load", File("other.json"), File("dump.json")}).exitCode, 3) << "a hidden password cannot move";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "other.json"));
}

TEST_F(SaveToolTest, RefusesToWriteOverAFileItCannotReadAndRejectsValuesThatDoNotFit) {
  const std::string broken = File("broken.json");
  std::ofstream(broken) << "garbage that is not a save";
  std::ofstream(folder_ / "in.json") << R"({"SoulPoint":"5"})";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  // 2 stands for a save that is missing or unreadable, 3 for input that does not fit and 1 for
  // wrong usage. The save is read before the value is checked, so the broken file gives 2. The
  // new.json cases each expect a missing file, which holds as long as no earlier case creates it.
  const Case cases[] = {
      {{"set", broken, "SoulPoint", "5"}, 2},
      {{"load", broken, File("in.json")}, 2},
      {{"dump", broken}, 2},
      {{"dump", File("absent.json")}, 2},
      {{"set", File("new.json"), "SoulPoint", "lots"}, 3},
      {{"set", File("new.json"), "SkillSetting2", "[1,2]"}, 3},
      {{"set", File("new.json"), "", "1"}, 3},
      {{"set", File("new.json"), "GamePlayStatus", "9"}, 3},
      {{"set", File("new.json"), "CharacterLv", "999"}, 3},
      {{"set", File("new.json"), "SelectCharacter", "7"}, 3},
      {{"set", File("new.json"), "SkillSetting1", R"({"skillSet1":99})"}, 3},
      {{"load", File("new.json"), File("absent-input.json")}, 3},
      {{"frobnicate", broken}, 1},
      {{"get", broken}, 1},
      {{}, 1},
  };
  for (const Case& c : cases) {
    const ToolRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << (c.arguments.empty() ? "" : c.arguments[0]) << ": " << Stderr();
    // Without arguments the tool prints its help on standard output and leaves the error stream
    // empty.
    if (!c.arguments.empty()) {
      EXPECT_FALSE(Stderr().empty()) << "says why";
    }
  }
  EXPECT_EQ(ReadBytes(broken), "garbage that is not a save");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "new.json"));

  // "A" is acceptable and comes first, so the absent file shows that one bad entry stops the whole
  // load, not just its own key.
  std::ofstream(folder_ / "bad-value.json") << R"({"A":"1","Inventory":{"target":5}})";
  EXPECT_EQ(Run({"load", File("new.json"), File("bad-value.json")}).exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "new.json")) << "nothing written on bad input";

  // Outside the game's range only when asked for; a value that puts another outside counts too.
  const std::string save = File("force.json");
  ASSERT_EQ(Run({"set", save, "GamePlayStatus", "2"}).exitCode, 0) << Stderr();
  // 3 is a whole number and passes the kind check; the refusal comes from the range rules, which
  // see the status 2 stored just before.
  EXPECT_EQ(Run({"set", save, "DisasterCount", "3"}).exitCode, 3);
  EXPECT_NE(Stderr().find("\"DisasterCount\" 3"), std::string::npos) << Stderr();
  EXPECT_EQ(Run({"set", save, "DisasterCount", "3", "--force"}).exitCode, 0) << Stderr();
  EXPECT_EQ(Run({"get", save, "DisasterCount"}).out, "3\n");
  EXPECT_EQ(Run({"set", save, "SoulPoint", "10"}).exitCode, 0) << "what is already out of range stops no other change";

  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("dump FILE"), std::string::npos);
}

}  // namespace
}  // namespace yorunagi
