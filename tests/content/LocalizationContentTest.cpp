// The shipped text tables: every key the game asks for has both languages, format texts
// take exactly the numbers the game passes, help and story pages are complete.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/args.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ContentIds.hpp"
#include "foundation/DataTables.hpp"
#include "platform/text/Fonts.hpp"

namespace yorunagi {
namespace {

// digits is the least width, filled up with zeros: ("Item", 7, 4) gives "Item0007". A longer
// number is not cut, so 1 digit still writes 16 as "16".
std::string Numbered(std::string_view prefix, int number, int digits) {
  return fmt::format("{}{:0{}d}", prefix, number, digits);
}

// Both ends are included, so 1 to 4 adds four keys; a first above last adds none.
void AddRange(std::vector<std::string>& keys, std::string_view prefix, int first, int last, int digits) {
  for (int number = first; number <= last; ++number) {
    keys.push_back(Numbered(prefix, number, digits));
  }
}

// Literal keys the game looks up in the text table, and the ranges it builds from them.
std::vector<std::string> TextKeysOfTheGame() {
  // A key the game looks up but that is missing from this list is checked only if a table column
  // names it, so new literal keys belong here.
  std::vector<std::string> keys = {
      "Word_BasePoint",
      "Word_BigHyakkiEnd1",
      "Word_Build",
      "Word_BuildError",
      "Word_BuildMax",
      "Word_CPError",
      "Word_CharaInfo1",
      "Word_CharaInfo2",
      "Word_CharaInfo3",
      "Word_Equip",
      "Word_EquipAll",
      "Word_GetSkill",
      "Word_HpSpUpEvent",
      "Word_HpUpEvent",
      "Word_Inventory",
      "Word_InventoryMax",
      "Word_InventoryMax2",
      "Word_ItemBox",
      "Word_ItemEvent",
      "Word_ItemInfoName1",
      "Word_ItemInfoName2",
      "Word_ItemInfoName3",
      "Word_ItemInfoName4",
      "Word_ItemInfoName5",
      "Word_ItemInfoTitle1",
      "Word_ItemInfoTitle2",
      "Word_LvHard",
      "Word_ModalTitle1",
      "Word_ModalTitle2",
      "Word_ModalTitle3",
      "Word_ModalTitle4",
      "Word_ModalTitle5",
      "Word_MoveBox",
      "Word_MoveError1",
      "Word_MoveError2",
      "Word_MoveInventory",
      "Word_MultiItem",
      "Word_None",
      "Word_NotSet",
      "Word_Online1",
      "Word_Online2",
      "Word_Online3",
      "Word_Online4",
      "Word_Online5",
      "Word_Online6",
      "Word_OpenSkill1",
      "Word_OpenSkill2",
      "Word_RewardMap",
      "Word_RewardOpen",
      "Word_Selected",
      "Word_Sell",
      "Word_SkillInfoName1",
      "Word_SkillInfoName2",
      "Word_SkillTree",
      "Word_SkillTreeTitle",
      "Word_SoulError",
      "Word_SpUpEvent",
      "Word_Speed",
      "Word_Status",
      "Word_Total1",
      "Word_Total2",
      "Word_Total3",
      "Word_Total4",
      "Word_Total5",
      "Word_Total6",
      "Word_TrapEvent",
      "DaysLeftTitle",
      "DaysLeftText",
      "Title_Name",
      "Title_Tagline",
      "Title_Start",
      "Title_Prompt",
      "Title_Tapped",
      "Title_BackKey",
      "Ad_Badge",
      "Ad_Title",
      "Ad_Play",
      "Ad_Countdown",
  };
  AddRange(keys, "Ad_Headline", 1, 4, 1);
  AddRange(keys, "Ad_Subline", 1, 4, 1);
  AddRange(keys, "Word_ItemRank", 1, 4, 1);
  AddRange(keys, "Word_BaseTitle", 1, 6, 1);
  AddRange(keys, "Word_Passive", 1, 8, 1);
  AddRange(keys, "NormalOptionText", 1, 16, 3);
  // These texts count from 000 and the normal ones above from 001, so the two ranges add 18 and 16
  // keys.
  AddRange(keys, "OptionText", 0, 17, 3);
  return keys;
}

// Names the game looks up by literal or built key, and the agreed key schemes of the
// numeric tables (so a gap shows even before those tables name it).
std::vector<std::string> NameKeysOfTheGame() {
  std::vector<std::string> keys = {"HyakkiCome1", "HyakkiCome2"};
  AddRange(keys, "Character", 1, 3, 1);
  // Item and enemy names follow the shared id limits, so raising a limit makes the check ask for
  // the new names. The ends of the ranges below are written out and have to be raised by hand.
  AddRange(keys, "Item", 1, kMaxItemId, 4);
  AddRange(keys, "Enemy", 1, kMaxEnemyId, 4);
  AddRange(keys, "EnemySkill", 1, 68, 4);
  AddRange(keys, "Stage", 1, 22, 4);
  AddRange(keys, "RandomStage", 1, 5, 4);
  AddRange(keys, "DisasterStage", 1, 3, 4);
  return keys;
}

// Holds one set of loaded tables for the whole suite. Googletest calls SetUpTestSuite once before
// the first test and TearDownTestSuite once after the last, so the tests read the same objects and
// none may change them. Load problems are only stored here; the first test reports them.
class LocalizationContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables_ = new DataTables;
    // The text tables and every table that names localisation keys.
    loadProblems_ = new std::vector<std::string>(tables_->LoadAll());
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete loadProblems_;
  }

  // Keys missing from the table or with an empty column, one line each.
  static std::string Holes(const LocalizeTable& table, const std::vector<std::string>& keys) {
    // All gaps are gathered in one string, so a comparison with "" prints the full list in a
    // single failure.
    std::string holes;
    for (const std::string& key : keys) {
      const LocalizeTable::Param* row = table.FindKey(key);
      if (row == nullptr) {
        holes += key + ": missing\n";
      } else if (row->Japanese.empty() || row->English.empty()) {
        // A row with both columns empty is reported as Japanese only; English shows up once that
        // is filled.
        holes += key + ": empty " + (row->Japanese.empty() ? "Japanese" : "English") + "\n";
      }
    }
    return holes;
  }

  // Only the first sheet counts. The static empty list gives a table without sheets something to
  // refer to that outlives the call.
  static const std::vector<LocalizeTable::Param>& Rows(const LocalizeTable& table) {
    static const std::vector<LocalizeTable::Param> none;
    return table.sheets.empty() ? none : table.sheets.front().list;
  }

  static DataTables* tables_;
  static std::vector<std::string>* loadProblems_;
};

DataTables* LocalizationContentTest::tables_ = nullptr;
std::vector<std::string>* LocalizationContentTest::loadProblems_ = nullptr;

TEST_F(LocalizationContentTest, TablesLoadAndEveryTextRowIsComplete) {
  for (const std::string& problem : *loadProblems_) {
    ADD_FAILURE() << problem;
  }
  // The braced list needs one element type, so both tables are cast to a pointer to LocalizeTable.
  for (const LocalizeTable* table : {static_cast<const LocalizeTable*>(&tables_->localizeNameData),
                                     static_cast<const LocalizeTable*>(&tables_->localizeTextData)}) {
    ASSERT_FALSE(Rows(*table).empty());
    std::set<std::string> seen;
    for (const LocalizeTable::Param& row : Rows(*table)) {
      EXPECT_TRUE(seen.insert(row.Key).second) << row.Key << " appears twice; only the first is ever read";
      EXPECT_FALSE(row.Key.empty());
      EXPECT_FALSE(row.Japanese.empty()) << row.Key;
      EXPECT_FALSE(row.English.empty()) << row.Key;
    }
  }
}

// The key column of every row of a table; a table that did not load adds a failure.
template <class Table, class Member>
void AppendColumn(std::vector<std::string>& keys, const Table& table, Member column) {
  // front() on an empty list is undefined, so the function leaves early. ADD_FAILURE marks the
  // test as failed without stopping it, and the caller goes on with its other tables.
  if (table.sheets.empty()) {
    ADD_FAILURE() << Table::kTableName << " did not load, so its keys were not checked";
    return;
  }
  for (const auto& row : table.sheets.front().list) {
    // column is a pointer to a data member, such as &Entity_ItemData::Param::NameKey, which lets
    // one function read differently named columns of unrelated row types.
    keys.push_back(row.*column);
  }
}

TEST_F(LocalizationContentTest, EveryNameKeyTheGameOrATableNamesHasBothLanguages) {
  // Built keys and the tables' own keys are joined without removing duplicates; a key named twice
  // is looked up twice and, if broken, listed twice.
  std::vector<std::string> keys = NameKeysOfTheGame();
  AppendColumn(keys, tables_->itemData, &Entity_ItemData::Param::NameKey);
  AppendColumn(keys, tables_->enemyData, &Entity_EnemyData::Param::NameKey);
  AppendColumn(keys, tables_->enemySkillData, &Entity_EnemySkillData::Param::NameKey);
  AppendColumn(keys, tables_->skillData, &Entity_SkillData::Param::NameKey);
  AppendColumn(keys, tables_->stageData, &Entity_StageData::Param::NameKey);
  EXPECT_EQ(Holes(tables_->localizeNameData, keys), "");
}

TEST_F(LocalizationContentTest, EveryTextKeyTheGameOrATableNamesHasBothLanguages) {
  std::vector<std::string> keys = TextKeysOfTheGame();
  AppendColumn(keys, tables_->skillData, &Entity_SkillData::Param::TextKey);
  AppendColumn(keys, tables_->resultReward, &Entity_ResultReward::Param::TextKey);
  // The online stages published by default describe themselves with "OnlineStageText" + number.
  ASSERT_FALSE(tables_->stageData.sheets.empty());
  for (const Entity_StageData::Param& stage : tables_->stageData.sheets.front().list) {
    if (stage.StageId > 10000) {
      // The stage number is the remainder: stage 10003 asks for "OnlineStageText0003". Ids up to
      // 10000 are left out by the condition above.
      keys.push_back(Numbered("OnlineStageText", stage.StageId % 10000, 4));
    }
  }
  EXPECT_EQ(Holes(tables_->localizeTextData, keys), "");
}

// A description written for other numbers misleads the player choosing a loadout.
TEST_F(LocalizationContentTest, SkillDescriptionsAgreeWithTheirRows) {
  ASSERT_FALSE(tables_->skillData.sheets.empty());
  for (const Entity_SkillData::Param& skill : tables_->skillData.sheets.front().list) {
    const LocalizeTable::Param* text = tables_->localizeTextData.FindKey(skill.TextKey);
    ASSERT_NE(text, nullptr) << skill.TextKey;
    // Recovery is asked first, so a skill marked as both recovery and support has to mention HP.
    // Support skills without recovery are checked only for having a text.
    if (skill.IsRecovery) {
      EXPECT_NE(text->Japanese.find("HP"), std::string::npos) << skill.TextKey;
      EXPECT_NE(text->English.find("HP"), std::string::npos) << skill.TextKey;
    } else if (!skill.IsSupport) {
      const std::size_t hits = DamageRate::ParseOrEmpty(skill.DamageRate).size();
      // The number of hits is the number of damage rates: two rates ask for "2回攻撃" and for "2
      // hit", which "2 hits" also contains.
      EXPECT_NE(text->Japanese.find(fmt::format("{}回攻撃", hits)), std::string::npos) << skill.TextKey;
      EXPECT_NE(text->English.find(fmt::format("{} hit", hits)), std::string::npos) << skill.TextKey;
      // Works both ways: the phrase has to be there when the skill ignores defence and must be
      // absent when it does not.
      EXPECT_EQ(text->Japanese.find("防御無視") != std::string::npos, skill.IsDefIgnore) << skill.TextKey;
    }
  }
}

// Placeholder numbers written in a text, "{0}" ... "{9}".
std::set<int> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{(\d)\})");
  std::set<int> found;
  // Matches a single digit directly between braces, so "{0}" is found but "{10}" or "{0:d}" is
  // not. The set keeps a number once however often the text repeats it.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(std::stoi((*it)[1].str()));
  }
  return found;
}

TEST_F(LocalizationContentTest, FormatTextsTakeExactlyTheNumbersTheGamePasses) {
  struct FormatText {
    std::string key;
    int arguments;
  };
  // Normal option texts 001-016 and the numbers each gets; every EX option text gets one.
  const int normalArguments[] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 1, 2, 2};
  std::vector<FormatText> formats;
  // The array starts at 0 and the texts at 001: text 009 takes entry 8, which asks for three
  // numbers.
  for (int no = 1; no <= 16; ++no) {
    formats.push_back({Numbered("NormalOptionText", no, 3), normalArguments[no - 1]});
  }
  for (int no = 0; no <= 17; ++no) {
    formats.push_back({Numbered("OptionText", no, 3), 1});
  }
  formats.push_back({"Title_Tapped", 1});  // taps
  formats.push_back({"Ad_Countdown", 1});  // seconds left
  // Days to the Night Parade, the items picked, attack speed and cool time, a skill panel line.
  for (const char* key : {"DaysLeftText", "Word_SelectedCount", "Word_Speed", "Word_Seconds", "Word_ItemsLeftBehind"})
    formats.push_back({key, 1});
  formats.push_back({"Word_SkillInfoHeading", 2});
  formats.push_back({"Word_ItemInfoValue", 2});     // label, value
  formats.push_back({"Word_StageWave", 1});         // the stage's wave count
  formats.push_back({"Word_ItemInfoExOption", 1});  // the option's text
  formats.push_back({"Word_ShareDone", 1});         // where the picture went
  // Why saving failed or a file could not move aside.
  for (const char* key : {"Word_SaveFailed", "Word_SaveNotKeptAside", "Word_SaveBackupNotKeptAside"}) {
    formats.push_back({key, 1});
  }

  for (const FormatText& format : formats) {
    const LocalizeTable::Param* row = tables_->localizeTextData.FindKey(format.key);
    ASSERT_NE(row, nullptr) << format.key;
    std::set<int> expected;
    // Three arguments expect the set 0, 1, 2, so a forgotten placeholder fails as well as a
    // surplus one.
    for (int i = 0; i < format.arguments; ++i) {
      expected.insert(i);
    }
    for (const std::string* text : {&row->Japanese, &row->English}) {
      EXPECT_EQ(Placeholders(*text), expected) << format.key << ": " << *text;
      // The number of arguments is known only at run time, which the dynamic store allows. The
      // values 701, 702 and 703 differ, so finding each one in the result shows that its own
      // placeholder was filled.
      fmt::dynamic_format_arg_store<fmt::format_context> store;
      for (int i = 0; i < format.arguments; ++i) {
        store.push_back(701 + i);
      }
      std::string shown;
      // vformat throws on a malformed text, such as one with a single open brace. Caught here, it
      // leaves shown empty, so the searches below fail too and the loop goes on with the next
      // text.
      EXPECT_NO_THROW(shown = fmt::vformat(*text, store)) << format.key << ": " << *text;
      for (int i = 0; i < format.arguments; ++i) {
        EXPECT_NE(shown.find(std::to_string(701 + i)), std::string::npos) << format.key << ": " << shown;
      }
    }
  }

  // Every other text is shown as it stands, so a placeholder there would reach the screen.
  const auto isFormat = [&formats](const std::string& key) {
    return std::any_of(formats.begin(), formats.end(), [&key](const FormatText& f) { return f.key == key; });
  };
  for (const LocalizeTable* table : {static_cast<const LocalizeTable*>(&tables_->localizeNameData),
                                     static_cast<const LocalizeTable*>(&tables_->localizeTextData)}) {
    for (const LocalizeTable::Param& row : Rows(*table)) {
      if (!isFormat(row.Key)) {
        EXPECT_TRUE(Placeholders(row.Japanese).empty() && Placeholders(row.English).empty()) << row.Key;
      }
    }
  }
}

int Count(const std::string& text, std::string_view part) {
  int count = 0;
  // The search goes on behind each match, so matches never overlap. part must not be empty, or the
  // position would never move.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// Every text of the four text tables, with where it comes from.
std::vector<std::pair<std::string, const std::string*>> AllTexts(const DataTables& tables) {
  // The pairs point into the tables instead of copying the texts, so the tables have to outlive
  // the list and stay unchanged while it is in use. The label is the key, or the kind and number,
  // that a failure message needs.
  std::vector<std::pair<std::string, const std::string*>> texts;
  for (const LocalizeTable* table : {static_cast<const LocalizeTable*>(&tables.localizeNameData),
                                     static_cast<const LocalizeTable*>(&tables.localizeTextData)}) {
    // Walks through every sheet, where Rows stops at the first.
    for (const auto& sheet : table->sheets) {
      for (const LocalizeTable::Param& row : sheet.list) {
        texts.emplace_back(row.Key, &row.Japanese);
        texts.emplace_back(row.Key, &row.English);
      }
    }
  }
  for (const auto& sheet : tables.helpData.sheets) {
    for (const Entity_HelpData::Param& page : sheet.list) {
      for (const std::string* text : {&page.HelpTitleJp, &page.HelpTextJp, &page.HelpTitleEn, &page.HelpTextEn}) {
        texts.emplace_back("help " + std::to_string(page.HelpId), text);
      }
    }
  }
  for (const auto& sheet : tables.eventTextData.sheets) {
    for (const Entity_EventTextData::Param& story : sheet.list) {
      texts.emplace_back("story " + std::to_string(story.StoryID), &story.Jpn);
      texts.emplace_back("story " + std::to_string(story.StoryID), &story.Eng);
    }
  }
  return texts;
}

// An unclosed colour tag would tint everything the game glues after the text.
TEST_F(LocalizationContentTest, EveryColourTagIsClosed) {
  for (const auto& [where, text] : AllTexts(*tables_)) {
    // Counted per text and per language, so a tag left open in one cannot be made up for by
    // another.
    EXPECT_EQ(Count(*text, "<color="), Count(*text, "</color>")) << where << ": " << *text;
  }
}

// The tables are edited in spreadsheets, which turn a cell starting like this into a formula.
TEST_F(LocalizationContentTest, NoTextStartsLikeASpreadsheetFormula) {
  for (const auto& [where, text] : AllTexts(*tables_)) {
    // front() on an empty string is undefined, hence the empty test first.
    EXPECT_TRUE(text->empty() || std::string_view("=+-@").find(text->front()) == std::string_view::npos)
        << where << ": " << *text;
  }
}

// One spelling of a term wherever the player reads it: each stray form, with the one to use.
TEST_F(LocalizationContentTest, EnglishTextsSpellTheirTermsOneWay) {
  struct Stray {
    const char* form;
    const char* use;
  } strays[] = {{"Build Up", "Build-up"}, {"Build up", "Build-up"}, {"build up", "build-up"},
                {"built up", "build-up"}, {"Buildup", "Build-up"},  {"buildup", "build-up"}};
  // find distinguishes upper and lower case, so the list names each form separately. The
  // hyphenated spellings contain none of them and pass.
  for (const auto& [where, text] : AllTexts(*tables_))
    for (const Stray& stray : strays)
      EXPECT_EQ(text->find(stray.form), std::string::npos)
          << where << ": \"" << stray.form << "\" in \"" << *text << "\" (write \"" << stray.use << "\")";
}

// Code points of a UTF-8 text; nullopt when the bytes are not valid UTF-8.
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  // No step in the loop header: i moves on by the length of the character just read.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: 0 for one byte, 110 for two, 1110 for
    // three, 11110 for four. Other patterns, such as a stray continuation byte, give 0 and end the
    // decoding.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      return std::nullopt;
    }
    // Strips the length bits, then each following byte adds its low six bits. "毒" is E6 AF 92: E6
    // & 0F leaves 6, AF makes it 1AF and 92 makes it 6BD2, the code point U+6BD2.
    char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) {
        return std::nullopt;
      }
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

// A character the game font lacks shows as an empty box.
TEST(LocalizationGlyphTest, TheGameFontDrawsEveryCharacterOfTheTexts) {
  const std::filesystem::path fontPath = platform::Fonts::kTextFontPath;
  if (!std::filesystem::exists(fontPath)) {
    GTEST_SKIP() << fontPath << " is not installed (scripts/setup.sh installs it)";
  }
  // This test stands outside the fixture and loads only the four tables that AllTexts reads.
  DataTables tables;
  ASSERT_FALSE(TableLoader::Load(tables.localizeNameData).has_value());
  ASSERT_FALSE(TableLoader::Load(tables.localizeTextData).has_value());
  ASSERT_FALSE(TableLoader::Load(tables.helpData).has_value());
  ASSERT_FALSE(TableLoader::Load(tables.eventTextData).has_value());

  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFontIndex(fontPath.c_str(), 24, 0);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::set<char32_t> missing;
  for (const auto& [where, text] : AllTexts(tables)) {
    const auto points = CodePoints(*text);
    ASSERT_TRUE(points.has_value()) << where << " is not valid UTF-8";
    for (const char32_t point : *points) {
      // A newline breaks the line and is not drawn, so it needs no glyph. The set lets each
      // missing character be reported once, with the first text that uses it.
      if (point != U'\n' && TTF_GlyphIsProvided32(font, point) == 0) {
        if (missing.insert(point).second) {
          ADD_FAILURE() << where << ": no glyph for U+" << std::hex << static_cast<std::uint32_t>(point);
        }
      }
    }
  }
  // The font has to be closed before TTF_Quit shuts the library down.
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST_F(LocalizationContentTest, HelpHasEightOrMoreNumberedTopicsAndTopicTwoExplainsTheStates) {
  // ASSERT stops the test here, because front() below needs a sheet.
  ASSERT_FALSE(tables_->helpData.sheets.empty());
  const auto& pages = tables_->helpData.sheets.front().list;
  ASSERT_GE(pages.size(), 8u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Entity_HelpData::Param& page = pages[i];
    EXPECT_EQ(page.HelpId, static_cast<int>(i) + 1) << "help topics are numbered from 1 without gaps";
    EXPECT_FALSE(page.HelpTitleJp.empty() || page.HelpTextJp.empty()) << page.HelpId;
    EXPECT_FALSE(page.HelpTitleEn.empty() || page.HelpTextEn.empty()) << page.HelpId;
  }
  const Entity_HelpData::Param* states = tables_->helpData.FindHelp(2);
  ASSERT_NE(states, nullptr);
  for (const char* word : {"毒", "猛毒", "麻痺", "強麻痺", "明鏡止水", "防御力"}) {
    EXPECT_NE(states->HelpTextJp.find(word), std::string::npos) << word;
  }
  for (const char* word : {"Poison", "Deadly Poison", "Paralysis", "Heavy Paralysis", "Meikyo", "Defense"}) {
    EXPECT_NE(states->HelpTextEn.find(word), std::string::npos) << word;
  }
}

std::vector<std::string> Passages(const std::string& story) {
  std::vector<std::string> passages;
  std::size_t start = 0;
  // Each bar ends a passage, and start moves just behind it: "a|b" gives "a" and "b".
  for (std::size_t bar = story.find('|'); bar != std::string::npos; bar = story.find('|', start)) {
    passages.push_back(story.substr(start, bar - start));
    start = bar + 1;
  }
  // What follows the last bar is a passage too, so n bars give n + 1 passages. A text without a
  // bar comes back whole, and an empty one as a single empty passage.
  passages.push_back(story.substr(start));
  return passages;
}

TEST_F(LocalizationContentTest, PrologueAndEndingHaveTheirPassagesInBothLanguages) {
  struct Story {
    int row;
    std::size_t leastPassages;
  };
  for (const Story story : {Story{Entity_EventTextData::kPrologueRow, 7}, Story{Entity_EventTextData::kEndingRow, 3}}) {
    const Entity_EventTextData::Param* row = tables_->eventTextData.FindRow(story.row);
    ASSERT_NE(row, nullptr) << "story row " << story.row;
    EXPECT_EQ(row->StoryID, story.row);
    const std::vector<std::string> japanese = Passages(row->Jpn);
    const std::vector<std::string> english = Passages(row->Eng);
    EXPECT_GE(japanese.size(), story.leastPassages) << "story row " << story.row;
    // Equal counts show that no bar was lost or added in one of the translations; the lower limit
    // alone would let 7 Japanese passages stand beside 8 English ones.
    EXPECT_EQ(japanese.size(), english.size()) << "story row " << story.row;
    for (const std::vector<std::string>* passages : {&japanese, &english}) {
      for (const std::string& passage : *passages) {
        // The scene types an empty passage as a silent pause.
        EXPECT_FALSE(passage.empty()) << "story row " << story.row;
      }
    }
  }
}

}  // namespace
}  // namespace yorunagi
