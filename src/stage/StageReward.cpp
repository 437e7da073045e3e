/*
 * Maps stage ids to what their first or later clear opens and builds the line that announces it.
 * The table is made on first use and only read afterwards; both public methods look the id up in
 * it, so an id without an entry counts as opening nothing.
 */
#include "stage/StageReward.hpp"

#include <map>
#include <vector>

#include "foundation/GamePlayManager.hpp"
#include "platform/core/Locale.hpp"

namespace yorunagi {

namespace {

// What a clear opens: a text key of its own, or the stages it opens (name keys).
struct Reward {
  // A text key that is not empty wins, and the stage keys are then not used.
  std::string textKey;
  std::vector<std::string> stageKeys;
};

const std::map<int, Reward>& Rewards() {
  static const std::map<int, Reward> rewards = [] {
    std::map<int, Reward> table{
        {101, {"Word_OpenSkill1", {}}},
        {102, {"Word_OpenSkill2", {}}},
        {103, {"Word_BigHyakkiEnd1", {}}},
        {203, {"", {"Stage0021", "Stage0022"}}},
    };
    // World stages open the same stages on both game levels.
    const std::map<int, std::vector<std::string>> worldOpens{
        {1, {"Stage0002"}},  {2, {"Stage0003"}},  {3, {"Stage0004"}},
        {4, {"Stage0005"}},  {5, {"Stage0006"}},  {6, {"Stage0007", "Stage0009", "Stage0013"}},
        {7, {"Stage0008"}},  {9, {"Stage0010"}},  {10, {"Stage0011", "Stage0017"}},
        {11, {"Stage0012"}}, {13, {"Stage0014"}}, {14, {"Stage0015"}},
        {15, {"Stage0016"}}, {17, {"Stage0018"}}, {18, {"Stage0019"}},
        {19, {"Stage0020"}},
    };
    // Each world stage gets two entries: stage 6 becomes 1006 and 2006, both with the same three
    // stages. A new world stage therefore needs one line above, not two.
    for (const auto& [stageNo, keys] : worldOpens) {
      table[1000 + stageNo] = {"", keys};
      table[2000 + stageNo] = {"", keys};
    }
    return table;
  }();
  return rewards;
}

}  // namespace

bool StageReward::CheckStageReward(int stageId) { return Rewards().count(stageId) > 0; }

std::string StageReward::GetStageRewardText(int stageId) {
  const auto found = Rewards().find(stageId);
  if (found == Rewards().end()) return "";
  const Reward& reward = found->second;
  if (!reward.textKey.empty()) return GamePlayManager::LocalizeText(reward.textKey);
  // Japanese sets the names in 【】; English lists them plainly.
  const bool japanese = platform::Locale::IsJapanese();
  std::string names;
  for (const std::string& key : reward.stageKeys) {
    // The Japanese separator closes one bracket and opens the next, and the outer pair is added
    // after the loop: A and B become 【A】、【B】, in English "A, B".
    if (!names.empty()) names += japanese ? "】、【" : ", ";
    names += GamePlayManager::LocalizeName(key);
  }
  if (japanese) names = "【" + names + "】";
  return GamePlayManager::LocalizeText("Word_RewardMap") + "<color=orange>" + names + "</color>" +
         GamePlayManager::LocalizeText("Word_RewardOpen");
}

}  // namespace yorunagi
