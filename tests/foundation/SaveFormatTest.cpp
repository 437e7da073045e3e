/*
 * Checks the bytes of the save file against openssl as a second, independent implementation. In
 * one direction the store saves and openssl decrypts; in the other openssl encrypts a hand-written
 * plaintext and the store loads it. The layers, from the inside out, are a compact JSON object
 * with parallel "keys" and "values" lists, zero padding to 16-byte blocks, encryption, Base64 on
 * one line, and a byte-order mark in front with a line feed behind. Further tests pass awkward
 * values through a save and a load, and give the plaintext parser odd lists directly.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.hpp"
#include "foundation/Crypt.hpp"

namespace yorunagi {
namespace {

using save_test::ReadBytes;
using save_test::RunOpenssl;
using save_test::WriteBytes;

// The UTF-8 byte-order mark, three bytes long.
const std::string kBom = "\xEF\xBB\xBF";

// Adds helpers that peel the saved file layer by layer. They use EXPECT rather than ASSERT because
// they return a value, and gtest's ASSERT macros need a function returning void.
class SaveFormatTest : public save_test::SaveFolderTest {
 protected:
  // The Base64 between the byte-order mark and the final line feed of the saved file.
  std::string SavedBase64() {
    const std::string bytes = ReadBytes(SavePath());
    EXPECT_TRUE(bytes.starts_with(kBom));
    EXPECT_TRUE(bytes.ends_with("\n"));
    // The first line break found must also be the last byte, which rules out wrapped Base64 and a
    // carriage return.
    EXPECT_EQ(bytes.find_first_of("\r\n"), bytes.size() - 1) << "one line only";
    return bytes.substr(kBom.size(), bytes.size() - kBom.size() - 1);
  }
  // What openssl makes of the saved file.
  std::string OpensslPlaintext() {
    const std::string base64 = SavedBase64();
    // Only the bare Base64 is handed to openssl, without the mark and the line feed.
    WriteBytes(folder_ / "cipher.b64", base64);
    EXPECT_TRUE(RunOpenssl("-d", folder_ / "cipher.b64", folder_ / "plain.bin"));
    return ReadBytes(folder_ / "plain.bin");
  }
  static std::string ZeroPadded(std::string text) {
    // Rounds up to a multiple of 16 and leaves exact multiples alone: 23 bytes give (23 + 15) / 16
    // * 16 = 32, and 32 bytes stay 32.
    text.resize((text.size() + 15) / 16 * 16, '\0');
    return text;
  }
};

TEST_F(SaveFormatTest, SavedFileDecryptsWithOpensslToTheCompactPlaintextAndZeroPadding) {
  SaveData::SetInt("SoundFlg", 1);
  SaveData::SetString("Note", "say \"hi\" \\ next\nline\t\x01 夜凪の刻");
  SaveData::SetClass("SkillSetting2", SkillSetting{});
  ASSERT_TRUE(SaveData::SaveAndWait()) << SaveData::SaveAndWait().error;

  // Values are strings whatever their type, so the number 1 is "1" and the record is JSON inside a
  // JSON string, with its quotes escaped. Keys stand in the order in which they were first set.
  const std::string expected =
      R"({"keys":["SoundFlg","Note","SkillSetting2"],"values":["1","say \"hi\" \\ next\nline\t\u0001 夜凪の刻",)"
      R"("{\"skillSet1\":1,\"skillSet2\":0,\"skillSet3\":0,\"skillSet4\":0,\"skillSet5\":0,\"skillSet6\":0}"]})";
  EXPECT_EQ(OpensslPlaintext(), ZeroPadded(expected));
  EXPECT_EQ(SavedBase64(), SaveData::GetSaveJson());
}

TEST_F(SaveFormatTest, EmptyStoreAndBlockMultiplePlaintextsHaveTheExactLengths) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string plaintext;
    std::size_t base64Length;
  };
  // Base64 turns every started group of 3 bytes into 4 characters: 32 encrypted bytes need 11
  // groups, so 44 characters, and 48 bytes need 16 groups, so 64.
  const Case cases[] = {
      {{}, R"({"keys":[],"values":[]})", 44},                        // 24 bytes pad to 32
      {{{"A", "BBBB"}}, R"({"keys":["A"],"values":["BBBB"]})", 44},  // exactly 32: no extra block
      {{{"A", "BBBBBBBBBBBBBBBBBBBB"}}, R"({"keys":["A"],"values":["BBBBBBBBBBBBBBBBBBBB"]})", 64},  // 48
  };
  for (const Case& c : cases) {
    // The cases share one store, so the keys of the previous case have to go first.
    SaveData::Clear();
    for (const auto& [key, value] : c.pairs) SaveData::SetString(key, value);
    ASSERT_TRUE(SaveData::SaveAndWait());
    EXPECT_EQ(SavedBase64().size(), c.base64Length) << c.plaintext;
    // Equal sizes show that the encrypted data holds the padded text and nothing more, with no
    // extra block in front or behind.
    EXPECT_EQ(Crypt::FromBase64(SavedBase64()).size(), ZeroPadded(c.plaintext).size()) << c.plaintext;
    EXPECT_EQ(OpensslPlaintext(), ZeroPadded(c.plaintext));

    SaveData::UpdateSaveData();
    EXPECT_EQ(SaveData::Keys().size(), c.pairs.size());
    for (const auto& [key, value] : c.pairs) EXPECT_EQ(SaveData::GetString(key, "absent"), value);
  }
}

TEST_F(SaveFormatTest, FileMadeByOpensslFromHandWrittenPlaintextLoadsInEveryLayout) {
  const std::string plaintext =
      R"({"keys":["GamePlayStatus","Name","Inventory"],"values":["2","tab\there \"q\" 侍",)"
      R"("{\"target\":[{\"itemGetTime\":\"2026/01/02 3:04:05\",\"itemId\":7,\"itemRareLv\":3}]}"]})";
  // The text is padded by hand before openssl encrypts it, so that it matches what the store
  // itself would encrypt.
  WriteBytes(folder_ / "plain.bin", ZeroPadded(plaintext));
  ASSERT_TRUE(RunOpenssl("-e", folder_ / "plain.bin", folder_ / "cipher.b64"));
  std::string base64 = ReadBytes(folder_ / "cipher.b64");
  while (!base64.empty() && (base64.back() == '\n' || base64.back() == '\r')) base64.pop_back();
  // Builds a copy broken into lines of 20 characters, each ended by a carriage return and a line
  // feed, to show that line breaks inside the Base64 are skipped on loading.
  std::string wrapped;
  for (std::size_t i = 0; i < base64.size(); i += 20) wrapped += base64.substr(i, 20) + "\r\n";

  for (const std::string& fileText : {kBom + base64 + "\n", base64, kBom + base64, wrapped, "  " + base64 + "\n\n"}) {
    WriteBytes(SavePath(), fileText);
    // Needed after each rewrite, since the store does not notice by itself that the file has
    // changed.
    SaveData::UpdateSaveData();
    EXPECT_EQ(SaveData::LastLoad().outcome, SaveData::LoadReport::Outcome::Loaded) << SaveData::LastLoad().problem;
    EXPECT_EQ(SaveData::GetInt("GamePlayStatus", 0), 2);
    EXPECT_EQ(SaveData::GetString("Name", ""), "tab\there \"q\" 侍");
    const auto items = SaveData::Get(SaveKeys::Inventory());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemGetTime, "2026/01/02 3:04:05");
    EXPECT_EQ(items[0].itemId, 7);
    EXPECT_EQ(items[0].itemRareLv, 3);
    EXPECT_EQ(items[0].equipNo, 9) << "missing fields read their initial values";
  }
}

TEST_F(SaveFormatTest, AwkwardValuesSurviveASaveAndALoad) {
  // The last value gives its length, 10, because a string built from the bare literal would end at
  // the zero byte. The one that looks like a stored list must come back as plain text.
  const std::vector<std::string> values = {"",
                                           "\"",
                                           "\\",
                                           "\\\"",
                                           "line1\nline2\r\n",
                                           "\x7f\x1f\b\f",
                                           "夜凪 — 妖怪",
                                           "😀",
                                           "{\"target\":[1,2]}",
                                           "</script>",
                                           std::string("nul\0inside", 10)};
  for (std::size_t i = 0; i < values.size(); ++i) SaveData::SetString("Value" + std::to_string(i), values[i]);
  ASSERT_TRUE(SaveData::SaveAndWait());
  SaveData::UpdateSaveData();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The default "absent" tells a lost key apart from the first value, which is empty.
    EXPECT_EQ(SaveData::GetString("Value" + std::to_string(i), "absent"), values[i]) << i;
  }
}

TEST_F(SaveFormatTest, KeyListedTwiceKeepsItsLaterValueAndMismatchedListsPairUpToTheShorter) {
  // A repeated key keeps its first position but takes its last value: A stays ahead of B and reads
  // "3".
  const SaveFormat::Parsed twice = SaveFormat::ParsePlaintext(R"({"keys":["A","B","A"],"values":["1","2","3"]})");
  ASSERT_TRUE(twice.dictionary);
  EXPECT_EQ(twice.dictionary->Keys(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*twice.dictionary->Find("A"), "3");

  // B has no partner in the shorter list and is dropped, the unknown member "x" is ignored, and
  // the seven zero bytes at the end are accepted as padding.
  const SaveFormat::Parsed uneven =
      SaveFormat::ParsePlaintext(std::string(R"({"keys":["A","B"],"values":["1"],"x":0})") + std::string(7, '\0'));
  ASSERT_TRUE(uneven.dictionary);
  EXPECT_EQ(uneven.dictionary->Keys(), (std::vector<std::string>{"A"}));
}

TEST_F(SaveFormatTest, EmptyKeyInAFileIsDroppedSoEveryListedKeyCanBeRead) {
  // Reading an empty key throws, so a listed empty key would break code that walks Keys() and
  // reads each one.
  const SaveFormat::Parsed parsed = SaveFormat::ParsePlaintext(R"({"keys":["A","","B"],"values":["1","2","3"]})");
  ASSERT_TRUE(parsed.dictionary);
  EXPECT_EQ(parsed.dictionary->Keys(), (std::vector<std::string>{"A", "B"}));
  // A separate store, so that the parsed dictionary can be put in directly without touching the
  // shared one.
  SaveData::SaveDataBase store((folder_ / "none").string() + "/", "save.es3");
  store.ReplaceDictionary(*parsed.dictionary);
  for (const std::string& key : store.Keys()) EXPECT_NO_THROW(store.GetString(key, "")) << key;
}

}  // namespace
}  // namespace yorunagi
