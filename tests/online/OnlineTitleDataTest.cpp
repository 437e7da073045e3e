/*
 * Turns title data, the texts a server publishes under keys, into stages, a featured picture
 * number and item ids, and checks the results without a scene or a server. ReadStageList parses
 * the stage text into records, and Listed then picks those that one player may see. Broken data
 * causes no failure: the functions leave out what they cannot use and add a notice to the list
 * passed in, so the tests check the result and the notices together.
 */
#include "online/OnlineTitleData.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace yorunagi {
namespace {

using nlohmann::json;

// With its defaults the stage is sound, open, normal and of version 1, so it is listed for every
// player. A test changes just the property it is about.
json Stage(int stageNo, bool open = true, int gameLv = 0, int stageVersion = 1) {
  return {{"stageVersion", stageVersion},
          {"openFlg", open},
          {"stageNo", stageNo},
          {"challengeLv", 25},
          {"gameLv", gameLv},
          {"stageLv", 30},
          {"pickUpItems", "12,45,101"},
          {"titleNameKey", "Title"},
          {"bodyNameKey", "Body"}};
}

// A null value removes the field and any other value replaces it. The stage is taken by value, so
// the caller's copy stays whole.
json With(json stage, const std::string& key, json value) {
  if (value.is_null()) stage.erase(key);
  else stage[key] = std::move(value);
  return stage;
}

// Keys and values are two arrays matched by position. Values can be any JSON, so that tests can
// pass unequal lengths and wrong types.
std::string StageList(const std::vector<std::string>& keys, const json& values) {
  return json{{"keys", keys}, {"values", values}}.dump();
}

std::vector<int> StageNos(const std::vector<OnlineStageInfo>& stages) {
  std::vector<int> nos;
  for (const auto& stage : stages) nos.push_back(stage.stageNo);
  return nos;
}

TEST(OnlineTitleData, ListsOpenStagesInOrderSkippingClosedNewerAndHardWithoutAWonRun) {
  OnlineTitleData::Notices notices;
  const auto stages = OnlineTitleData::ReadStageList(
      StageList({"a", "b", "c", "d", "e"},
                {Stage(1), Stage(2, false), Stage(3), Stage(4, true, 1), Stage(5, true, 0, 2)}),
      notices);
  // Reading keeps all five, even the closed one; only Listed filters.
  ASSERT_EQ(stages.size(), 5u);
  EXPECT_EQ(stages[0].pickUpItems, "12,45,101");
  EXPECT_TRUE(notices.empty());

  // The arguments after the stages are the newest version supported and the number of won runs. At
  // 1 and 0, stage 2 is closed, 4 is hard and 5 is too new, which leaves 1 and 3. A won run adds
  // 4, and version 2 adds 5. The empty Playable sets no further limits.
  EXPECT_EQ(StageNos(OnlineTitleData::Listed(stages, 1, 0, {}, notices)), (std::vector<int>{1, 3}));
  EXPECT_EQ(StageNos(OnlineTitleData::Listed(stages, 1, 1, {}, notices)), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(StageNos(OnlineTitleData::Listed(stages, 2, 1, {}, notices)), (std::vector<int>{1, 3, 4, 5}));
}

TEST(OnlineTitleData, BrokenStageListsGiveAnEmptyOrShortenedListAndSayWhy) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<int> stageNos;
  };
  // Unequal arrays are read up to the shorter one, a repeated key keeps its first stage, and a bad
  // entry costs only itself, while text of the wrong overall shape gives nothing. The big number,
  // a million million, does not fit a 32-bit int and must not be cut down to one that does.
  const std::vector<Case> cases = {
      {"not JSON", "{keys:", {}},
      {"an array", "[1,2]", {}},
      {"values not an array", R"({"keys":["a"],"values":{"a":1}})", {}},
      {"more keys than values", StageList({"a", "b", "c"}, {Stage(1), Stage(2)}), {1, 2}},
      {"more values than keys", StageList({"a"}, {Stage(1), Stage(2)}), {1}},
      {"a repeated key", StageList({"a", "a", "b"}, {Stage(1), Stage(2), Stage(3)}), {1, 3}},
      {"a value that is not a stage", StageList({"a", "b"}, json::array({json("text"), Stage(2)})), {2}},
      {"a field of the wrong type",
       StageList({"a", "b"}, json::array({With(Stage(1), "stageNo", "1"), Stage(2)})),
       {2}},
      {"a missing field", StageList({"a"}, json::array({With(Stage(1), "bodyNameKey", nullptr)})), {}},
      {"a number too big", StageList({"a"}, json::array({With(Stage(1), "challengeLv", 1'000'000'000'000)})), {}},
  };
  for (const auto& c : cases) {
    OnlineTitleData::Notices notices;
    EXPECT_EQ(StageNos(OnlineTitleData::ReadStageList(c.text, notices)), c.stageNos) << c.name;
    EXPECT_FALSE(notices.empty()) << c.name;
  }
}

TEST(OnlineTitleData, UnplayableStagesAreNotListed) {
  OnlineTitleData::Notices notices;
  std::vector<OnlineStageInfo> stages(4);
  // Stages 1 to 4 start out alike and playable. Three are then spoiled in one way each, which
  // leaves stage 1 and three notices.
  for (int i = 0; i < 4; ++i) stages[i] = {1, true, i + 1, 25, 0, 30, "1", "T", "B"};
  stages[1].gameLv = 2;        // no such level, even for a player with two won runs
  stages[2].challengeLv = 99;  // no level row
  stages[3].stageNo = 77;      // no layout
  OnlineTitleData::Playable playable{[](int lv) { return lv >= 1 && lv <= 60; },
                                     [](int stageNo, int) { return stageNo < 10; }};
  EXPECT_EQ(StageNos(OnlineTitleData::Listed(stages, 1, 5, playable, notices)), (std::vector<int>{1}));
  EXPECT_EQ(notices.size(), 3u);
}

TEST(OnlineTitleData, FeaturedPictureDependsOnWonRunsAndIgnoresNonNumbers) {
  OnlineTitleData::Notices notices;
  const OnlineTitleData::TitleData both{{"PickUpImageNo", "10"}, {"PickUpImageNo3", "11"}};
  // PickUpImageNo3 counts only after a won run. A missing key gives no number and no notice.
  EXPECT_EQ(OnlineTitleData::PickUpImageNo(both, 0, notices), 10);
  EXPECT_EQ(OnlineTitleData::PickUpImageNo(both, 1, notices), 11);
  EXPECT_EQ(OnlineTitleData::PickUpImageNo({}, 1, notices), std::nullopt);
  EXPECT_TRUE(notices.empty());

  EXPECT_EQ(OnlineTitleData::PickUpImageNo({{"PickUpImageNo", "ten"}}, 0, notices), std::nullopt);
  // The unreadable second number falls back to the first one, 10, but is still noticed.
  EXPECT_EQ(OnlineTitleData::PickUpImageNo({{"PickUpImageNo", "10"}, {"PickUpImageNo3", "x"}}, 1, notices), 10);
  EXPECT_EQ(notices.size(), 2u);
}

TEST(OnlineTitleData, FeaturedItemsKeepWholeIdsUpToThePictures) {
  struct Case {
    std::string text;
    std::vector<int> ids;
    bool noticed;
  };
  // The limit is three, the number of pictures. Spaces are accepted, while empty or non-numeric
  // parts are skipped, so "12,,x,7" gives 12 and 7 with a notice. Ids beyond the third are dropped
  // with a notice, and 99999999999 is refused because it does not fit a 32-bit int.
  const std::vector<Case> cases = {
      {"12,45,101", {12, 45, 101}, false}, {"12, 45", {12, 45}, false},    {"", {}, true},
      {"12,,x,7", {12, 7}, true},          {"1,2,3,4,5", {1, 2, 3}, true}, {"99999999999", {}, true},
  };
  for (const auto& c : cases) {
    OnlineTitleData::Notices notices;
    EXPECT_EQ(OnlineTitleData::PickUpItemIds(c.text, 3, notices), c.ids) << c.text;
    EXPECT_EQ(!notices.empty(), c.noticed) << c.text;
  }
}

}  // namespace
}  // namespace yorunagi
