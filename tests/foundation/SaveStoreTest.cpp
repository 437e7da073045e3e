/*
 * Checks the calls of the key-value store: how numbers, text and lists are kept as strings, what
 * reads give for absent or unparsable values, and when the file is touched. Setting, removing and
 * clearing change only the map in memory. The file is written by a save and read on first use or
 * when a reload is asked for, so the order of those calls decides which values a test sees. An
 * empty key is refused by reads and writes alike.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <functional>

#include "SaveTestSupport.hpp"

namespace yorunagi {
namespace {

using SaveStoreTest = save_test::SaveFolderTest;

TEST_F(SaveStoreTest, EveryKeyedOperationRefusesAnEmptyKey) {
  // A new operation that takes a key belongs in this table too.
  const std::vector<std::function<void()>> operations = {
      [] { SaveData::SetInt("", 1); },
      [] { SaveData::GetInt("", 1); },
      [] { SaveData::SetFloat("", 1.0f); },
      [] { SaveData::GetFloat("", 1.0f); },
      [] { SaveData::SetString("", "x"); },
      [] { SaveData::GetString("", "x"); },
      [] { SaveData::SetList<int>("", {1}); },
      [] { SaveData::GetList<int>("", {}); },
      [] { SaveData::SetClass("", SkillSetting{}); },
      [] { SaveData::GetClass("", SkillSetting{}); },
      [] { SaveData::Remove(""); },
      [] { SaveData::ContainsKey(""); },
  };
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // Caught by hand because the message is checked as well as the type.
    try {
      operations[i]();
      // Records the failure without leaving the loop, so the remaining operations are still tried.
      ADD_FAILURE() << "operation " << i << " accepted an empty key";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "invalid key!!") << i;
    }
  }
  // The refused writes must not have left an entry behind.
  EXPECT_TRUE(SaveData::Keys().empty());
}

TEST_F(SaveStoreTest, IntTextsThatDoNotParseReadZeroNotTheDefault) {
  // The reads below pass 5 as default, so a 0 means the text was present but not a number. A sign
  // and surrounding white space are accepted, trailing letters are not, and 2147483648, one above
  // the largest int, gives 0 instead of wrapping round.
  const std::pair<std::string, int> cases[] = {
      {"3", 3},
      {"-1", -1},
      {"+4", 4},
      {" 12\n", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"abc", 0},
      {"", 0},
      {"3.5", 0},
      {"2147483648", 0},
      {"12abc", 0},
      {"0x10", 0},
  };
  for (const auto& [text, expected] : cases) {
    SaveData::SetString("Value", text);
    EXPECT_EQ(SaveData::GetInt("Value", 5), expected) << '"' << text << '"';
  }
  EXPECT_EQ(SaveData::GetInt("Absent", 5), 5);
  SaveData::SetInt("Negative", -1);
  EXPECT_EQ(SaveData::GetString("Negative", ""), "-1");
}

TEST_F(SaveStoreTest, FloatsKeepEveryBitAsPlainDecimalText) {
  // The text holds just enough digits to read back the same float, written without an exponent:
  // 1e20f is really 100000002004087734272 but is stored as a 1 and twenty zeros.
  const std::pair<float, std::string> cases[] = {
      {0.1f, "0.1"},         {-2.5f, "-2.5"},         {3.0f, "3"},  {1e20f, "100000000000000000000"}, {0.0f, "0"},
      {1.5e-5f, "0.000015"}, {-123.456f, "-123.456"}, {-0.0f, "-0"}};
  for (const auto& [value, text] : cases) {
    SaveData::SetFloat("F", value);
    EXPECT_EQ(SaveData::GetString("F", ""), text);
  }
  for (float value : {0.1f, 1.0f / 3.0f, -123.456f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-30f, -0.0f}) {
    SaveData::SetFloat("F", value);
    // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(SaveData::GetFloat("F", 9.0f)), std::bit_cast<std::uint32_t>(value))
        << SaveData::GetString("F", "");
  }
  // As with ints, present but unparsable text reads as zero and not as the default of 9. A decimal
  // comma and a C++ suffix both make the text unparsable.
  for (const std::string text : {"abc", "1,5", "", "1.5f"}) {
    SaveData::SetString("F", text);
    EXPECT_EQ(SaveData::GetFloat("F", 9.0f), 0.0f) << text;
  }
  // An exponent is accepted on reading, although the texts above are written without one.
  SaveData::SetString("F", "1.5e3");
  EXPECT_EQ(SaveData::GetFloat("F", 0.0f), 1500.0f);
  EXPECT_EQ(SaveData::GetFloat("Absent", 9.0f), 9.0f);
}

TEST_F(SaveStoreTest, AbsentListIsTheDefaultAndChangingACopyLeavesTheStoreAlone) {
  const std::vector<int> fallback = {4, 5};
  EXPECT_EQ(SaveData::GetList<int>("Numbers", fallback), fallback);

  SaveData::SetList<int>("Numbers", {1, 2});
  EXPECT_EQ(SaveData::GetString("Numbers", ""), R"({"target":[1,2]})");
  std::vector<int> copy = SaveData::GetList<int>("Numbers", {});
  // GetList hands out a copy, so this change reaches the store only through the SetList further
  // down.
  copy.push_back(3);
  EXPECT_EQ(SaveData::GetList<int>("Numbers", {}), (std::vector<int>{1, 2}));
  SaveData::SetList("Numbers", copy);
  EXPECT_EQ(SaveData::GetList<int>("Numbers", {}), (std::vector<int>{1, 2, 3}));
}

TEST_F(SaveStoreTest, KeysRemoveAndClearWorkOnTheMapOnly) {
  SaveData::SetInt("A", 1);
  SaveData::SetInt("B", 2);
  // Setting a key again replaces its value but keeps its place, so the order stays A, B.
  SaveData::SetInt("A", 3);
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"A", "B"}));
  SaveData::Remove("A");
  // Removing a key that is not there does nothing and does not throw.
  SaveData::Remove("Missing");
  EXPECT_FALSE(SaveData::ContainsKey("A"));
  EXPECT_TRUE(SaveData::ContainsKey("B"));
  ASSERT_TRUE(SaveData::SaveAndWait());

  // Empties the map but not the file, so the reload below brings B back.
  SaveData::Clear();
  EXPECT_TRUE(SaveData::Keys().empty());
  SaveData::UpdateSaveData();  // as a new run would
  EXPECT_EQ(SaveData::GetInt("B", 0), 2);

  SaveData::SetInt("B", 7);
  SaveData::Load();
  EXPECT_EQ(SaveData::GetInt("B", 0), 2) << "Load drops unsaved changes";
}

TEST_F(SaveStoreTest, FileIsReadOnceOnFirstUseAndNamedAfterCompanyAndProduct) {
  EXPECT_EQ(SaveData::DefaultFileName(),
            std::string(build_settings::kCompanyName) + "." + build_settings::kProductName + ".savedata.json");
  EXPECT_EQ(SaveData::Instance().Path(), folder_.string() + "/");
  // A missing file is an outcome of its own, apart from one that exists but cannot be read.
  EXPECT_EQ(SaveData::LastLoad().outcome, SaveData::LoadReport::Outcome::NoFile);

  SaveData::SetInt("Day", 1);
  ASSERT_TRUE(SaveData::SaveAndWait());
  SaveData::SetFolder(folder_);  // a new store: the next operation reads the file
  EXPECT_EQ(SaveData::GetInt("Day", 0), 1);

  // A second store on the same file, standing in for a change made behind the live store's back.
  // The folder is passed with its trailing slash.
  SaveData::SaveDataBase other(folder_.string() + "/", SaveData::DefaultFileName());
  other.SetInt("Day", 2);
  ASSERT_TRUE(other.Save());
  EXPECT_EQ(SaveData::GetInt("Day", 0), 1) << "the live store does not reread the file";
  SaveData::UpdateSaveData();
  EXPECT_EQ(SaveData::GetInt("Day", 0), 2);
}

}  // namespace
}  // namespace yorunagi
