/*
 * Checks what loading does to stored values that break their rules, and what a planned change
 * would be refused for. The load tests write a real save file, point the static store at its
 * folder, and compare both the values read back and the stderr text with what is expected. The
 * refusal test works on a dictionary in memory and touches no file. Since the store is shared
 * static state, a load has to set the folder before it reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.hpp"
#include "foundation/SaveValueRules.hpp"

namespace yorunagi {
namespace {

// A format string for snprintf: the three %d take rank, build-up and slot, in that order. The
// other fields stay fixed, so two texts differ just where a test means them to.
constexpr const char* kItem =
    R"({"itemGetTime":"","itemId":1,"itemRareLv":%d,"itemType":1,"itemBuildUp":%d,"equipNo":%d,"equipType":1,)"
    R"("lockType":0,"normalOption":0,"exOption1":0,"exOption2":0,"exOption3":0,"exOption4":0})";

std::string Items(int rareLv, int buildUp, int equipNo) {
  char item[512];
  std::snprintf(item, sizeof item, kItem, rareLv, buildUp, equipNo);
  return std::string(R"({"target":[)") + item + "]}";
}

// Only slot 2 varies, so a repair of that slot must give back the same text with a 0 there:
// Loadout(99) becomes Loadout(0).
std::string Loadout(int slot2) {
  return R"({"skillSet1":1,"skillSet2":)" + std::to_string(slot2) +
         R"(,"skillSet3":0,"skillSet4":0,"skillSet5":0,"skillSet6":0})";
}

class SaveValueRulesTest : public save_test::SaveFolderTest {
 protected:
  // Writes a save holding `values` and the untouched ones, and starts the store on it.
  std::string LoadSave(const std::vector<std::pair<std::string, std::string>>& values) {
    SaveDictionary dictionary;
    // The case's values go in second so that they win over the defaults: the negative soul case
    // replaces 4321 with -5.
    for (const auto& [key, text] : kUntouched) dictionary.Set(key, text);
    for (const auto& [key, text] : values) dictionary.Set(key, text);
    EXPECT_TRUE(SaveFile(SavePath()).Write(dictionary, false));
    // Capturing starts after the write, so the returned text holds what the load printed.
    testing::internal::CaptureStderr();
    SaveData::SetFolder(folder_);
    SaveData::Keys();  // the first use reads the file
    return testing::internal::GetCapturedStderr();
  }

  // These are within the rules or unknown to them, so a load must hand them back character for
  // character, including the outer spaces of the last one.
  const std::vector<std::pair<std::string, std::string>> kUntouched = {
      {"SoulPoint", "4321"}, {"Inventory", Items(3, 2, 1)}, {"NotAGameKey", "  keep me as I am "}};
};

TEST_F(SaveValueRulesTest, EachValueOutsideItsRangeLoadsRepairedAndNamedAndNothingElseChanges) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;
    std::string key;      // the value repaired
    std::string readsAs;  // its text after loading
  };
  // Some limits depend on a second value. A DisasterCount of 3 falls to 2 under status 2, while 8
  // falls to 3 under status 4. Repairs also need not pick the nearest limit: a RandomEvent of
  // 2147483647 becomes 0. One item can need two repairs, as rank 9 in slot 7 becomes rank 4 in
  // slot 9.
  const Case cases[] = {
      {"status past the last", {{"GamePlayStatus", "9"}}, "GamePlayStatus", "5"},
      {"negative status", {{"GamePlayStatus", "-3"}}, "GamePlayStatus", "0"},
      {"no such character", {{"SelectCharacter", "7"}}, "SelectCharacter", "3"},
      {"level past the Samurai's table", {{"SelectCharacter", "1"}, {"CharacterLv", "999"}}, "CharacterLv", "60"},
      {"level 0", {{"CharacterLv", "0"}}, "CharacterLv", "1"},
      {"level that is no number", {{"CharacterLv", "high"}}, "CharacterLv", "1"},
      {"third Disaster cleared while the run goes on",
       {{"GamePlayStatus", "2"}, {"DisasterCount", "3"}},
       "DisasterCount",
       "2"},
      {"Disaster count past the last", {{"GamePlayStatus", "4"}, {"DisasterCount", "8"}}, "DisasterCount", "3"},
      {"days past three", {{"DaysLeft", "9"}}, "DaysLeft", "3"},
      {"no such game level", {{"GameLv", "5"}}, "GameLv", "1"},
      {"random stage far out", {{"RandomEvent", "2147483647"}}, "RandomEvent", "0"},
      {"Hard's random stage 5 on Normal", {{"GameLv", "0"}, {"RandomEvent", "5"}}, "RandomEvent", "0"},
      {"negative soul", {{"SoulPoint", "-5"}}, "SoulPoint", "0"},
      {"map page 0", {{"LastWorldMap", "0"}}, "LastWorldMap", "1"},
      {"flag 2", {{"EndingFlg", "2"}}, "EndingFlg", "1"},
      {"loadout slot with no such skill", {{"SkillSetting2", Loadout(99)}}, "SkillSetting2", Loadout(0)},
      {"item rank 9 worn in slot 7", {{"ItemBox1", Items(9, 2, 7)}}, "ItemBox1", Items(4, 2, 9)},
      {"item built up past its row", {{"ItemBox2", Items(1, 99, 9)}}, "ItemBox2", Items(1, 5, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stderrText = LoadSave(c.stored);
    EXPECT_EQ(SaveData::GetString(c.key, "<absent>"), c.readsAs);
    EXPECT_NE(stderrText.find("\"" + c.key + "\""), std::string::npos) << stderrText;
    // Two repairs inside one key still make a single line, as with the item whose rank and slot
    // both change.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << "one line per repaired key: " << stderrText;
    for (const auto& [key, text] : c.stored) {
      if (key != c.key) {
        EXPECT_EQ(SaveData::GetString(key, "<absent>"), text) << key;
      }
    }
    for (const auto& [key, text] : kUntouched) {
      // In the negative soul case SoulPoint is itself the repaired key, so its default text is not
      // expected back.
      if (key != c.key) {
        EXPECT_EQ(SaveData::GetString(key, "<absent>"), text) << key;
      }
    }
  }
}

// Several of these sit right on a limit the repairs above fall back to, such as level 60, rank 4
// and build-up 5, which guards against a check that is off by one.
TEST_F(SaveValueRulesTest, SoundValuesLoadAsTheyAreAndSayNothing) {
  const std::string stderrText = LoadSave({{"GamePlayStatus", "4"},
                                           {"DisasterCount", "3"},
                                           {"RandomEvent", "-1"},
                                           {"GameLv", "1"},
                                           {"CharacterLv", "60"},
                                           {"SkillSetting1", Loadout(15)},
                                           {"ItemBox3", Items(4, 5, 9)}});
  EXPECT_EQ(stderrText, "");
  EXPECT_EQ(SaveData::GetInt("DisasterCount", 0), 3);
  EXPECT_EQ(SaveData::GetString("SkillSetting1", ""), Loadout(15));
}

TEST_F(SaveValueRulesTest, RefusalsNameWhatAChangeWouldPutOutsideTheTable) {
  SaveDictionary store;
  store.Set("GamePlayStatus", "2");
  EXPECT_TRUE(SaveValueRules::Refusals(store, "DisasterCount", "2").empty());
  EXPECT_EQ(SaveValueRules::Refusals(store, "DisasterCount", "3").size(), 1u);
  store.Set("DisasterCount", "3");  // already out of range: only what the change adds counts
  EXPECT_TRUE(SaveValueRules::Refusals(store, "SoulPoint", "10").empty());
  // Back in range, so that the single refusal below can come from the status alone.
  store.Set("DisasterCount", "2");
  EXPECT_EQ(SaveValueRules::Refusals(store, "GamePlayStatus", "7").size(), 1u);
  EXPECT_TRUE(SaveValueRules::Refusals(store, "SkillSetting3", "not json").empty()) << "the kind check says that";
}

}  // namespace
}  // namespace yorunagi
