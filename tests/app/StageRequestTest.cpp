/*
 * Checks which stage requests are accepted and how a prepared one looks once its scene is open.
 * The first test only calls PrepareStageRequest and reads its answer and error text. The second
 * goes on to store the request in StageStartRequest::Current() and load the scene. That request,
 * the language and the save folder are static state that outlives a test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.hpp"
#include "app/StageRequest.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/Locale.hpp"
#include "services/ServiceHost.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

using Mode = GamePlayManager::StageMode;

class StageRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    ServiceHost::Install();
    // The refusal texts are compared in English, so the language is fixed before a request is
    // prepared.
    platform::Locale::SetOverride("en");
    SaveData::SetFolder(folder_.Path());
  }
  void TearDown() override {
    StageStartRequest::Current().reset();
    platform::Locale::SetOverride("");
    SaveData::UseDefaultFolder();
  }
  static StageStartRequest Request(Mode mode, int stageNo, int wave = 1, int level = 0) {
    return StageStartRequest{static_cast<int>(mode), stageNo, wave, -1, level};
  }

  test_support::TempFolder folder_{"yorunagi-stage-request"};
  test_support::SceneDriver driver_;
};

TEST_F(StageRequestTest, WavesTheStageDoesNotHaveAreRefusedSayingHowManyItHas) {
  // Waves 7 and 8 of stage 1 sit on either side of its limit: with seven waves, 7 is the last that
  // opens.
  struct Case {
    StageStartRequest request;
    bool opens;
    const char* says;
  } cases[] = {
      {Request(Mode::Stage, 1, 7), true, ""},
      {Request(Mode::Stage, 1, 8), false, "--wave 8: Dusk Village has 7 waves"},
      {Request(Mode::Online, 99), false, "there is no online stage 99"},
      {Request(Mode::Disaster, 1, 1), true, ""},
  };
  for (Case& c : cases) {
    std::string error;
    EXPECT_EQ(PrepareStageRequest(c.request, error), c.opens) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// An online stage opened by hand plays at the level the title data fixes for it (or --level),
// never at level 0 with no HP.
TEST_F(StageRequestTest, AnOnlineStageOpensAtItsFixedLevel) {
  for (int level : {0, 40}) {
    StageStartRequest request = Request(Mode::Online, 1, 1, level);
    std::string error;
    ASSERT_TRUE(PrepareStageRequest(request, error)) << error;
    // Load gets only the scene's name, so the request must be in place before it.
    StageStartRequest::Current() = request;
    ASSERT_TRUE(driver_.Load("StageScene"));
    driver_.Frames(2);
    const std::string shown = level == 0 ? "25" : "40";  // stage 1's challenge level in the shipped title data
    EXPECT_EQ(driver_.TextOf("LvValueText"), shown);
    EXPECT_EQ(driver_.TextOf("HpValueText").find("0 / 0"), std::string::npos) << driver_.TextOf("HpValueText");
  }
}

}  // namespace
}  // namespace yorunagi
