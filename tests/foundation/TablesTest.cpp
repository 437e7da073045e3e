/*
 * Follows table data from CSV text to lookups: Csv::Parse splits text into records and fields, the
 * cell readers turn field text into numbers and flags, and TableLoader fills a single sheet that
 * the Find methods search. Malformed input must name the place of the fault and leave nothing half
 * loaded. Some tests build sheets by hand, to get several sheets or repeated ids without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Csv.hpp"
#include "foundation/DataTables.hpp"

namespace yorunagi {
namespace {

const std::filesystem::path kTables = std::filesystem::path(YORUNAGI_TEST_DATA) / "tables";

// Keeps only the text of each field, so that a parsed document can be compared with a plain nested
// list.
std::vector<std::vector<std::string>> Texts(const Csv::Document& document) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& record : document.records) {
    rows.emplace_back();
    for (const auto& field : record.fields) {
      rows.back().push_back(field.text);
    }
  }
  return rows;
}

TEST(CsvTest, ReadsQuotedFieldsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  // The last line needs no line end, blank lines are skipped, and a trailing comma makes one more
  // empty field. A CRLF inside quotes is read as a single line feed. The byte-order mark stands in
  // a literal of its own because the "a" after it would otherwise be taken as another digit of the
  // hex escape.
  const Case cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"\xEF\xBB\xBF"
       "a,b\n",
       {{"a", "b"}}},
      {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
      {"\"two\r\nlines\",z\n", {{"two\nlines", "z"}}},
      {"a,,\n\n\nb,c,\n", {{"a", "", ""}, {"b", "c", ""}}},
      {"\"\",\"\xE3\x81\x82\"\n", {{"", "\xE3\x81\x82"}}},
  };
  for (const Case& c : cases) {
    const Csv::Document document = Csv::Parse(c.text);
    EXPECT_FALSE(document.error) << c.text;
    EXPECT_EQ(Texts(document), c.rows) << c.text;
  }
}

TEST(CsvTest, MalformedTextNamesLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"a,b\n1,\"open\n2,3\n", 2, 2},  // never closed: reported where it opened
      {"a,b\n1,\"x\"y\n", 2, 2},
      {"a,b\nx,\"ok\nstill\"\n1,2\"3\n", 4, 2},
  };
  for (const Case& c : cases) {
    const Csv::Document document = Csv::Parse(c.text);
    // An ASSERT, because the lines below dereference the error.
    ASSERT_TRUE(document.error) << c.text;
    EXPECT_EQ(document.error->line, c.line) << c.text;
    EXPECT_EQ(document.error->column, c.column) << c.text;
    // Records read before the fault are given up as well.
    EXPECT_TRUE(document.records.empty());
  }
}

TEST(CsvTest, CellReaders) {
  // The readers return an optional. An empty cell counts as 0, while text that is not a number, or
  // is too large for an int, gives no value.
  EXPECT_EQ(Csv::ParseInt(""), 0);
  EXPECT_EQ(Csv::ParseInt("-1"), -1);
  EXPECT_FALSE(Csv::ParseInt("1.5"));
  EXPECT_FALSE(Csv::ParseInt("99999999999"));
  EXPECT_EQ(Csv::ParseFloat(""), 0.0f);
  EXPECT_EQ(Csv::ParseFloat("1.25"), 1.25f);
  EXPECT_FALSE(Csv::ParseFloat("1,25"));
  EXPECT_FALSE(Csv::ParseFloat("nan"));
  for (const char* yes : {"TRUE", "true", "1"}) {
    EXPECT_EQ(Csv::ParseBool(yes), true) << yes;
  }
  for (const char* no : {"FALSE", "false", "0", ""}) {
    // Compared with false and not checked by EXPECT_FALSE, which would also pass if the reader had
    // returned no value at all.
    EXPECT_EQ(Csv::ParseBool(no), false) << no;
  }
  EXPECT_FALSE(Csv::ParseBool("yes"));
}

TEST(DamageRateTest, OneNumberPerHit) {
  struct Case {
    const char* text;
    std::optional<std::vector<float>> rates;
  };
  // Empty text is a valid list without hits, but an empty part between commas or after the last
  // one makes the whole text invalid. Only a comma separates numbers.
  const Case cases[] = {
      {"1", std::vector<float>{1.0f}},
      {"0.4,0.4,0.4", std::vector<float>{0.4f, 0.4f, 0.4f}},
      {"0.5,0.5,1.2", std::vector<float>{0.5f, 0.5f, 1.2f}},
      {"", std::vector<float>{}},
      {"0.5,,1", std::nullopt},
      {"1.2,", std::nullopt},
      {"fast", std::nullopt},
      {"0.5;1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DamageRate::Parse(c.text), c.rates) << c.text;
  }
  // For callers that do not need to know why: text that Parse refuses becomes an empty list.
  EXPECT_TRUE(DamageRate::ParseOrEmpty("x").empty());
}

TEST(TablesTest, FileLoadsIntoOneSheetAndTheFirstMatchingRowWins) {
  Entity_ItemData items;
  // Load returns the error text, so nullopt means success.
  ASSERT_EQ(TableLoader::Load(items, kTables / "good"), std::nullopt);
  ASSERT_EQ(items.sheets.size(), 1u);
  EXPECT_EQ(items.sheets[0].name, "Entity_ItemData");
  ASSERT_EQ(items.sheets[0].list.size(), 3u);

  const Entity_ItemData::Param* first = items.FindItem(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RareLv, 1);
  EXPECT_FLOAT_EQ(first->Speed, 1.25f);

  const Entity_ItemData::Param* second = items.FindItem(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->NameKey, "Item0002, \"Mumyo\"");
  EXPECT_EQ(second->Def, 0);  // empty cells read 0
  EXPECT_EQ(second->ExOptionTableNo, 2);
  EXPECT_EQ(items.FindItem(3), nullptr);

  Entity_LocalizeTextData texts;
  ASSERT_EQ(TableLoader::Load(texts, kTables / "good"), std::nullopt);
  EXPECT_EQ(texts.FindKey("Word_Status")->English, "Status");
  EXPECT_EQ(texts.FindKey("Word_Multi")->Japanese, "一行目\n二行目");
  // Keys are matched with regard to case.
  EXPECT_EQ(texts.FindKey("word_status"), nullptr);
}

TEST(TablesTest, RowsOfLaterSheetsAreNeverSeen) {
  Entity_EnemyData enemies;
  // Built by hand with a row in the second sheet only, to show that FindEnemy does not look there.
  enemies.sheets.resize(2);
  Entity_EnemyData::Param hard;
  hard.EnemyId = 7;
  hard.GameLv = 1;
  hard.Hp = 500;
  enemies.sheets[1].list.push_back(hard);
  EXPECT_EQ(enemies.FindEnemy(7, 1), nullptr);

  // push_back stored a copy, so the row in the second sheet keeps its 500. Finding 300 below
  // proves that the row came from the first sheet.
  hard.Hp = 300;
  enemies.sheets[0].list.push_back(hard);
  // Same enemy id at another level: a row matches only if both the id and the level do.
  Entity_EnemyData::Param normal = hard;
  normal.GameLv = 0;
  normal.Hp = 100;
  enemies.sheets[0].list.push_back(normal);
  EXPECT_EQ(enemies.FindEnemy(7, 1)->Hp, 300);
  EXPECT_EQ(enemies.FindEnemy(7, 0)->Hp, 100);
  EXPECT_EQ(enemies.FindEnemy(8, 0), nullptr);

  Entity_EventTextData stories;
  // A table without sheets answers null, as does a row number that is negative or has no row.
  EXPECT_EQ(stories.FindRow(Entity_EventTextData::kPrologueRow), nullptr);
  stories.sheets.push_back({"Entity_EventTextData", {{0, "序章|二", "Prologue"}}});
  EXPECT_EQ(stories.FindRow(0)->Jpn, "序章|二");
  EXPECT_EQ(stories.FindRow(Entity_EventTextData::kEndingRow), nullptr);
  EXPECT_EQ(stories.FindRow(-1), nullptr);
}

TEST(TablesTest, RepeatedSkillTreeIdKeepsItsFirstRow) {
  Entity_SkillTreeItemData tree;
  tree.sheets.push_back({"Entity_SkillTreeItemData", {{"a", 3, 10}, {"b", 3, 20}, {"c", 4, 30}}});
  // Id 3 occurs twice, with HpUp 10 and 20. The map keeps the first row, which agrees with what
  // FindSkillTreeItem returns.
  const auto byId = tree.MapById();
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId.at(3).HpUp, 10);
  EXPECT_EQ(tree.FindSkillTreeItem(3)->Name, "a");
}

TEST(TablesTest, BrokenTablesNameFileLineAndColumnAndStayEmpty) {
  const std::string header =
      "NameKey,EnemySkillId,AttackElement,Element,Poison,BigPoison,Paralysis,BigParalysis,DamageRate\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {header + "EnemySkill0001,1,0,0,0,0,0,0,1\nEnemySkill0002,2,0,0,0,0,0,0,\"0.5,x\"\n",
       "Entity_EnemySkillData.csv line 3, column 9 (DamageRate)"},
      {header + "EnemySkill0001,1,0,0,0,0,0,0\n", "Entity_EnemySkillData.csv line 2: row has 8 fields"},
      {header + "EnemySkill0001,1,0,0,high,0,0,0,1\n", "line 2, column 5 (Poison): \"high\" is not an integer"},
      {"NameKey,EnemySkillId,Element\n", "line 1, column 3 (AttackElement): header names \"Element\""},
      {"", "line 1: the header line is missing"},
      {header + "\"open,1\n", "line 2, column 1: quoted field is never closed"},
  };
  for (const Case& c : cases) {
    Entity_EnemySkillData skills;
    // The file name is passed only as a label for the error, since the text comes from memory.
    const auto error = TableLoader::LoadText(skills, c.text, "Entity_EnemySkillData.csv");
    ASSERT_TRUE(error) << c.text;
    EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    // One bad cell rejects the whole table: in the first case the row of skill 1 is fine, yet it
    // cannot be found afterwards.
    EXPECT_TRUE(skills.sheets.empty());
    EXPECT_EQ(skills.FindEnemySkill(1), nullptr);
  }
}

TEST(TablesTest, MalformedOrMissingFilesGiveAClearErrorAndAnEmptyTable) {
  Entity_ItemData items;
  const auto malformed = TableLoader::Load(items, kTables / "malformed");
  ASSERT_TRUE(malformed);
  EXPECT_NE(malformed->find("Entity_ItemData.csv line 4, column 2 (ItemId)"), std::string::npos) << *malformed;
  EXPECT_EQ(items.FindItem(1), nullptr);

  DataTables all;
  // LoadAll does not stop at a table that fails. It returns one message for each and still fills
  // those whose files exist.
  const auto problems = all.LoadAll(kTables / "good");
  EXPECT_EQ(problems.size(), 10u);  // only the item and text tables exist there
  for (const auto& problem : problems) {
    EXPECT_NE(problem.find("cannot open"), std::string::npos) << problem;
  }
  EXPECT_NE(all.itemData.FindItem(2), nullptr);
  // Looking something up in a table that failed to load gives null, not a crash.
  EXPECT_EQ(all.skillData.FindSkill(1001), nullptr);
}

}  // namespace
}  // namespace yorunagi
