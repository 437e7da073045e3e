/*
 * Runs the clip tool's command in process and judges it by exit code, printed text and the files
 * it writes. Rendered files are measured by the separate sox program, so the sound is checked by
 * something other than the code that made it; sox must be installed for that. One test covers the
 * whole library, the other a single clip, the listing and bad arguments, where 1 marks a request
 * that failed and 2 a malformed command line.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "clips/ClipsCommand.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "support/TempFolder.hpp"

using yorunagi::platform::ClipLibrary;
using yorunagi::tools::ClipsCommand;

namespace {

// Negative values mean not measured, which a real reading cannot be, so a missing file or unparsed
// output stands apart from true silence at 0.
struct SoxStat {
  double seconds = -1;
  double rms = -1;
};

// What `sox FILE -n stat` measures, the way a person checking a clip would.
SoxStat MeasureWithSox(const std::filesystem::path& file) {
  // sox prints its statistics on the error stream, so that is merged into the pipe; the quotes
  // keep a path with spaces in one piece.
  const std::string command = "sox '" + file.string() + "' -n stat 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  SoxStat stat;
  std::smatch match;
  if (std::regex_search(output, match, std::regex(R"(Length \(seconds\):\s+([0-9.]+))")))
    stat.seconds = std::stod(match[1]);
  if (std::regex_search(output, match, std::regex(R"(RMS\s+amplitude:\s+([0-9.]+))"))) stat.rms = std::stod(match[1]);
  return stat;
}

int RunTool(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream outText, errText;
  const int code = ClipsCommand::Run(args, outText, errText);
  if (out) *out = outText.str();
  if (err) *err = errText.str();
  return code;
}

}  // namespace

TEST(ClipsTool, RendersEveryClipAudiblyWithMusicLongAndEffectsShort) {
  const yorunagi::test_support::TempFolder temp("yorunagi-clips-all");
  const auto folder = temp / "clips";  // the tool makes it
  ASSERT_EQ(RunTool({"--all", folder.string()}), 0);

  auto& library = ClipLibrary::Shared();
  auto names = library.MusicNames();
  for (const auto& name : library.EffectNames()) names.push_back(name);
  // Guards the loop below: an empty or incomplete library would otherwise pass with few or no
  // clips checked.
  ASSERT_EQ(names.size(), 51u);
  for (const auto& name : names) {
    const SoxStat stat = MeasureWithSox(folder / (name + ".wav"));
    ASSERT_GE(stat.seconds, 0) << name << ": sox could not read the file";
    EXPECT_GT(stat.rms, 0.02) << name << " is nearly silent";
    if (library.IsMusic(name)) {
      EXPECT_GE(stat.seconds, 20.0) << name;
    } else {
      EXPECT_LT(stat.seconds, 1.5) << name;
    }
  }
}

TEST(ClipsTool, OneClipByNameAndClearErrorsOtherwise) {
  const yorunagi::test_support::TempFolder temp("yorunagi-clips-one");
  const auto& folder = temp.Path();
  std::string out, err;
  EXPECT_EQ(RunTool({"tap1", (folder / "tap1.wav").string()}, &out), 0);
  EXPECT_GT(MeasureWithSox(folder / "tap1.wav").rms, 0.02);
  EXPECT_NE(out.find("tap1"), std::string::npos);

  EXPECT_EQ(RunTool({"tap9", (folder / "tap9.wav").string()}, nullptr, &err), 1);
  EXPECT_NE(err.find("no clip named 'tap9'"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "tap9.wav"));

  EXPECT_EQ(RunTool({"tap1", (folder / "missing-dir" / "x.wav").string()}, nullptr, &err), 1);
  EXPECT_NE(err.find("cannot write"), std::string::npos);

  EXPECT_EQ(RunTool({"--frobnicate"}, nullptr, &err), 2);
  // RunTool replaces err on each run, so the usage text checked next comes from this call without
  // arguments.
  EXPECT_EQ(RunTool({}, nullptr, &err), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);

  EXPECT_EQ(RunTool({"--recipes", (folder / "nowhere").string(), "--list"}, nullptr, &err), 1);
  EXPECT_NE(err.find("cannot be read"), std::string::npos);

  EXPECT_EQ(RunTool({"--play", "tap9"}, nullptr, &err), 1);
  EXPECT_NE(err.find("no clip named 'tap9'"), std::string::npos);
  // Not a number, zero, negative, far too long and a trailing unit: each must be refused as a
  // malformed command line.
  for (const std::string seconds : {"abc", "0", "-3", "1e9", "5s"}) {
    EXPECT_EQ(RunTool({"--play", "home", "--seconds", seconds}, nullptr, &err), 2) << seconds;
  }
  EXPECT_EQ(RunTool({"--play", "home", "--seconds"}, nullptr, &err), 2);

  EXPECT_EQ(RunTool({"--list"}, &out), 0);
  EXPECT_NE(out.find("hyakkiboss2 (music)"), std::string::npos);
  EXPECT_NE(out.find("wind2 (effect)"), std::string::npos);
}
