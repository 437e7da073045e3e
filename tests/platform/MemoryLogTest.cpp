/*
 * Feeds a log made-up frame times across one scene change and checks the summary it prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/MemoryLog.hpp"

namespace yorunagi::platform {
namespace {

TEST(MemoryLogTest, ASceneChangeReportsTheSlowestFrameOfItsFadeItsLoadAndItsFirstFrames) {
  MemoryLog log(3600.0);
  testing::internal::CaptureStdout();
  // Each figure has its own peak: 30 ms before the change, 70 for the loading frame, which is also
  // the slowest, and 45 after it. The processor peak is 14, above the loading frame's 12.
  for (int i = 0; i < 60; ++i) log.FrameDone(i == 30 ? 30.0 : 10.0, 5.0, 1, "TitleScene");
  log.FrameDone(70.0, 12.0, 2, "HomeScene");  // the frame that built the scene and drew it first
  for (int i = 0; i < 100; ++i) log.FrameDone(i == 20 ? 45.0 : 16.0, i == 40 ? 14.0 : 6.0, 2, "HomeScene");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("frames scene=HomeScene change=2 slowest=70.0ms fadeOut=30.0ms load=70.0ms "
                         "firstFrames=45.0ms cpu=14.0ms"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace yorunagi::platform
