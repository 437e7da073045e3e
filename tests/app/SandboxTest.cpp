/*
 * Drives the battle and stage shortcuts of the command line through RunApp, checking the printed
 * outcome of a fight and the exit code for arguments it cannot use.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/App.hpp"

namespace yorunagi {
namespace {

TEST(SandboxTest, FightsTheGivenYokaiAndPrintsTheOutcome) {
  testing::internal::CaptureStdout();
  // Two yokai ids follow the hero's name, which is why the output is searched for 2/2 below.
  EXPECT_EQ(RunApp({"--battle", "Ninja", "1", "2", "--level", "40", "--headless", "--frames", "3600"}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("battle won: "), std::string::npos) << out;
  EXPECT_NE(out.find("2/2 yokai defeated"), std::string::npos) << out;
  EXPECT_NE(out.find("damage dealt "), std::string::npos) << out;
}

TEST(SandboxTest, BadArgumentsEndWithAnError) {
  // Each row breaks one thing: missing ids, an unknown name, id 0, a non-number, level 0, an
  // unknown place, an unknown event. A row needs at least two words, since the failure message
  // reads args[1].
  for (const auto& args : std::vector<std::vector<std::string>>{{"--battle", "Ninja"},
                                                                {"--battle", "Knight", "1"},
                                                                {"--battle", "Monk", "0"},
                                                                {"--battle", "Monk", "x1"},
                                                                {"--battle", "Monk", "3", "--level", "0"},
                                                                {"--stage", "castle", "1"},
                                                                {"--stage", "stage", "1", "--event", "Picnic"}})
    EXPECT_EQ(RunApp(args), 2) << args[0] << " " << args[1];
}

}  // namespace
}  // namespace yorunagi
