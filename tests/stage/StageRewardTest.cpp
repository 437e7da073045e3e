/*
 * Runs a table of stage ids through CheckStageReward and GetStageRewardText, so each row checks
 * both whether a clear opens something and what it announces. Expected texts are built from
 * localization keys at run time, so rewording a translation does not break the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GamePlayManager.hpp"
#include "stage/StageReward.hpp"

namespace yorunagi {
namespace {

TEST(StageRewardTest, ClearsThatOpenSomethingAndTheirAnnouncement) {
  struct Case {
    int stageId;
    bool opens;
    std::vector<std::string> stageKeys;  // stages named by the announcement
    std::string textKey;                 // or the text it shows instead
  } cases[] = {
      {1006, true, {"Stage0007", "Stage0009", "Stage0013"}, ""},
      {2006, true, {"Stage0007", "Stage0009", "Stage0013"}, ""},
      {1001, true, {"Stage0002"}, ""},
      {203, true, {"Stage0021", "Stage0022"}, ""},
      {101, true, {}, "Word_OpenSkill1"},
      {103, true, {}, "Word_BigHyakkiEnd1"},
      {1008, false, {}, ""},
      {1020, false, {}, ""},
      {201, false, {}, ""},
      {3001, false, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StageReward::CheckStageReward(c.stageId), c.opens) << c.stageId;
    const std::string text = StageReward::GetStageRewardText(c.stageId);
    // A textKey takes precedence over stageKeys; a row with both empty, such as 1008, expects an
    // empty text.
    if (!c.textKey.empty()) {
      EXPECT_EQ(text, GamePlayManager::LocalizeText(c.textKey));
    } else if (c.stageKeys.empty()) {
      EXPECT_EQ(text, "") << c.stageId;
    } else {
      // For 203 this joins the localized names of Stage0021 and Stage0022; the empty check keeps a
      // comma from leading.
      std::string names;
      // In English the names stand plainly, one after another.
      for (const auto& key : c.stageKeys) names += (names.empty() ? "" : ", ") + GamePlayManager::LocalizeName(key);
      EXPECT_EQ(text, GamePlayManager::LocalizeText("Word_RewardMap") + "<color=orange>" + names + "</color>" +
                          GamePlayManager::LocalizeText("Word_RewardOpen"));
    }
  }
}

}  // namespace
}  // namespace yorunagi
