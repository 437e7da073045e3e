/*
 * Loads the game's fixed tables from CSV files and answers row lookups on them. A list of columns
 * per row type ties header names to member pointers, and that list drives both the header check
 * and the conversion of cells, so one generic loader serves the different tables. Text goes
 * through the CSV parser, the header check and the row reader, and a table receives its sheet once
 * all of that has succeeded. Problems travel back as optional messages, where an empty optional
 * means success. Lookups return pointers into the loaded rows, so reloading a table invalidates
 * them.
 */
#include "foundation/DataTables.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/Csv.hpp"
#include "platform/resources/Resources.hpp"

namespace yorunagi {

using table_detail::FirstRow;

// ---- damage rates ----

std::optional<std::vector<float>> DamageRate::Parse(std::string_view text) {
  std::vector<float> rates;
  if (text.empty()) {
    return rates;
  }
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    // ParseFloat reads a blank cell as 0, so blank parts are refused before it is called. "0.5,"
    // fails this way: after the comma an empty part remains.
    const std::optional<float> rate =
        part.find_first_not_of(" \t") == std::string_view::npos ? std::nullopt : Csv::ParseFloat(part);
    if (!rate) {
      return std::nullopt;
    }
    rates.push_back(*rate);
    if (comma == std::string_view::npos) {
      return rates;
    }
    // Drops the part just read and its comma: "0.5,1.2" becomes "1.2", whose missing comma then
    // ends the loop.
    text.remove_prefix(comma + 1);
  }
}

// Gives the same empty list for malformed text as for "", so a caller that must tell them apart
// needs Parse.
std::vector<float> DamageRate::ParseOrEmpty(std::string_view text) {
  return Parse(text).value_or(std::vector<float>{});
}

// ---- columns ----

#define YN_COLUMN(name) \
  TableColumn<Param> { #name, &Param::name }
// Like YN_COLUMN, this takes the header name from the member's own name, so renaming a member also
// changes the header its CSV file must have. The extra check makes the loader test the text as a
// rate list, while the row still stores it as a string.
#define YN_DAMAGE_RATE_COLUMN(name) \
  TableColumn<Param> { #name, &Param::name, TableColumn < Param> ::Check::DamageRate }

// The order of this list is the column order the file must follow; the order of the members in
// Param plays no part. The list is built on the first call and shared by later ones.
const std::vector<TableColumn<Entity_ItemData::Param>>& Entity_ItemData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{
      YN_COLUMN(NameKey),   YN_COLUMN(ItemId),       YN_COLUMN(RareLv),
      YN_COLUMN(ItemType),  YN_COLUMN(EquipType),    YN_COLUMN(Speed),
      YN_COLUMN(Atk),       YN_COLUMN(Def),          YN_COLUMN(SpiritAtk),
      YN_COLUMN(SpiritDef), YN_COLUMN(SellValue),    YN_COLUMN(MaxBuildUp),
      YN_COLUMN(BuildCost), YN_COLUMN(NormalOption), YN_COLUMN(ExOptionTableNo)};
  return columns;
}

const std::vector<TableColumn<Entity_EnemyData::Param>>& Entity_EnemyData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{
      YN_COLUMN(NameKey), YN_COLUMN(EnemyId),   YN_COLUMN(GameLv),  YN_COLUMN(EnemyLv),   YN_COLUMN(AttackElement),
      YN_COLUMN(Hp),      YN_COLUMN(Atk),       YN_COLUMN(Def),     YN_COLUMN(SpiritAtk), YN_COLUMN(SpiritDef),
      YN_COLUMN(RgFire),  YN_COLUMN(RgThunder), YN_COLUMN(RgWater), YN_COLUMN(DropSoul),  YN_COLUMN(Exp)};
  return columns;
}

// DamageRate carries the rate-list check, so a row with a malformed list makes the load fail
// instead of reaching the code that reads the hits.
const std::vector<TableColumn<Entity_EnemySkillData::Param>>& Entity_EnemySkillData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{
      YN_COLUMN(NameKey),   YN_COLUMN(EnemySkillId), YN_COLUMN(AttackElement),
      YN_COLUMN(Element),   YN_COLUMN(Poison),       YN_COLUMN(BigPoison),
      YN_COLUMN(Paralysis), YN_COLUMN(BigParalysis), YN_DAMAGE_RATE_COLUMN(DamageRate)};
  return columns;
}

const std::vector<TableColumn<Entity_SkillData::Param>>& Entity_SkillData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(NameKey),
                                                       YN_COLUMN(TextKey),
                                                       YN_COLUMN(SkillId),
                                                       YN_COLUMN(CoolTime),
                                                       YN_COLUMN(Cost),
                                                       YN_COLUMN(IsSupport),
                                                       YN_COLUMN(IsRecovery),
                                                       YN_COLUMN(IsUseParalysis),
                                                       YN_COLUMN(IsCutin),
                                                       YN_COLUMN(IsDefIgnore),
                                                       YN_COLUMN(AttackElement),
                                                       YN_COLUMN(Element),
                                                       YN_DAMAGE_RATE_COLUMN(DamageRate)};
  return columns;
}

const std::vector<TableColumn<Entity_LvData::Param>>& Entity_LvData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{
      YN_COLUMN(CharacterLvId), YN_COLUMN(Lv),  YN_COLUMN(Next),      YN_COLUMN(Hp),       YN_COLUMN(Sp),
      YN_COLUMN(Atk),           YN_COLUMN(Def), YN_COLUMN(SpiritAtk), YN_COLUMN(SpiritDef)};
  return columns;
}

const std::vector<TableColumn<Entity_SkillTreeItemData::Param>>& Entity_SkillTreeItemData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{
      YN_COLUMN(Name),  YN_COLUMN(SkillTreeItemId), YN_COLUMN(HpUp),        YN_COLUMN(SpUp),
      YN_COLUMN(AtkUp), YN_COLUMN(DefUp),           YN_COLUMN(SpiritAtkUp), YN_COLUMN(SpiritDefUp)};
  return columns;
}

const std::vector<TableColumn<Entity_StageData::Param>>& Entity_StageData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(StageId), YN_COLUMN(NameKey), YN_COLUMN(Lv),
                                                       YN_COLUMN(Wave)};
  return columns;
}

const std::vector<TableColumn<Entity_ResultReward::Param>>& Entity_ResultReward::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(No),       YN_COLUMN(TextKey),
                                                       YN_COLUMN(GameLv),   YN_COLUMN(DisasterCount),
                                                       YN_COLUMN(RandomNo), YN_COLUMN(Reward)};
  return columns;
}

const std::vector<TableColumn<Entity_HelpData::Param>>& Entity_HelpData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(HelpId), YN_COLUMN(HelpTitleJp), YN_COLUMN(HelpTextJp),
                                                       YN_COLUMN(HelpTitleEn), YN_COLUMN(HelpTextEn)};
  return columns;
}

const std::vector<TableColumn<Entity_EventTextData::Param>>& Entity_EventTextData::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(StoryID), YN_COLUMN(Jpn), YN_COLUMN(Eng)};
  return columns;
}

// Both localisation tables inherit this Param, so a column added here is required in both of their
// files.
const std::vector<TableColumn<LocalizeTable::Param>>& LocalizeTable::Param::Columns() {
  static const std::vector<TableColumn<Param>> columns{YN_COLUMN(Key), YN_COLUMN(Japanese), YN_COLUMN(English)};
  return columns;
}

#undef YN_COLUMN
#undef YN_DAMAGE_RATE_COLUMN

// ---- lookups ----

const Entity_ItemData::Param* Entity_ItemData::FindItem(int itemId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.ItemId == itemId; });
}

// An enemy id may appear once per GameLv, so both values must match; there is no fallback to
// another level, and the result is then nullptr.
const Entity_EnemyData::Param* Entity_EnemyData::FindEnemy(int enemyId, int gameLv) const {
  return FirstRow(sheets, [&](const Param& row) { return row.EnemyId == enemyId && row.GameLv == gameLv; });
}

const Entity_EnemySkillData::Param* Entity_EnemySkillData::FindEnemySkill(int enemySkillId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.EnemySkillId == enemySkillId; });
}

const Entity_SkillData::Param* Entity_SkillData::FindSkill(int skillId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.SkillId == skillId; });
}

// A level row is identified by the pair of CharacterLvId and Lv. Asking for a level the table does
// not list gives nullptr, which callers have to handle.
const Entity_LvData::Param* Entity_LvData::FindLv(int characterLvId, int lv) const {
  return FirstRow(sheets, [&](const Param& row) { return row.CharacterLvId == characterLvId && row.Lv == lv; });
}

const Entity_SkillTreeItemData::Param* Entity_SkillTreeItemData::FindSkillTreeItem(int skillTreeItemId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.SkillTreeItemId == skillTreeItemId; });
}

std::map<int, Entity_SkillTreeItemData::Param> Entity_SkillTreeItemData::MapById() const {
  std::map<int, Param> byId;
  if (!sheets.empty()) {
    for (const Param& row : sheets.front().list) {
      // try_emplace leaves an existing entry alone, so a repeated id resolves to the same row that
      // FindSkillTreeItem returns. Rows are copied, so the map stays valid when the table is
      // reloaded.
      byId.try_emplace(row.SkillTreeItemId, row);
    }
  }
  return byId;
}

const Entity_StageData::Param* Entity_StageData::FindStage(int stageId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.StageId == stageId; });
}

// A blank numeric cell loads as 0, so searching for a count of 0 also matches rows that leave
// DisasterCount blank. FindByRandomNo behaves the same way for RandomNo.
const Entity_ResultReward::Param* Entity_ResultReward::FindByDisasterCount(int disasterCount, int gameLv) const {
  return FirstRow(sheets, [&](const Param& row) { return row.DisasterCount == disasterCount && row.GameLv == gameLv; });
}

const Entity_ResultReward::Param* Entity_ResultReward::FindByRandomNo(int randomNo, int gameLv) const {
  return FirstRow(sheets, [&](const Param& row) { return row.RandomNo == randomNo && row.GameLv == gameLv; });
}

const Entity_HelpData::Param* Entity_HelpData::FindHelp(int helpId) const {
  return FirstRow(sheets, [&](const Param& row) { return row.HelpId == helpId; });
}

// Goes by position, not by StoryID, so the order of rows in the file matters: kPrologueRow and
// kEndingRow pick the first and second data rows. The signed comparison lets a negative index be
// refused before the cast.
const Entity_EventTextData::Param* Entity_EventTextData::FindRow(int index) const {
  if (sheets.empty() || index < 0 || index >= static_cast<int>(sheets.front().list.size())) {
    return nullptr;
  }
  return &sheets.front().list[static_cast<std::size_t>(index)];
}

const LocalizeTable::Param* LocalizeTable::FindKey(std::string_view key) const {
  return FirstRow(sheets, [&](const Param& row) { return row.Key == key; });
}

// ---- loading ----

namespace {

// Visits the column's member pointer, whose type selects the conversion at compile time. Returns
// nullopt on success, or a message without a position, which ReadRows adds. On failure the member
// keeps its earlier value.
template <class Param>
std::optional<std::string> StoreCell(Param& row, const TableColumn<Param>& column, const std::string& cell) {
  return std::visit(
      [&](auto member) -> std::optional<std::string> {
        using Field = std::remove_reference_t<decltype(row.*member)>;
        // Text is stored exactly as parsed, with surrounding spaces kept, whereas the number and
        // boolean readers trim them.
        if constexpr (std::is_same_v<Field, std::string>) {
          if (column.check == TableColumn<Param>::Check::DamageRate && !DamageRate::Parse(cell)) {
            return "\"" + cell + "\" is not a list of decimal numbers separated by commas";
          }
          row.*member = cell;
        } else if constexpr (std::is_same_v<Field, int>) {
          const auto value = Csv::ParseInt(cell);
          if (!value) {
            return "\"" + cell + "\" is not an integer";
          }
          row.*member = *value;
        } else if constexpr (std::is_same_v<Field, float>) {
          const auto value = Csv::ParseFloat(cell);
          if (!value) {
            return "\"" + cell + "\" is not a decimal number";
          }
          // The last branch takes whatever type is left, which is bool for the present variant; a
          // new field type in TableColumn needs a branch of its own above it.
          row.*member = *value;
        } else {
          const auto value = Csv::ParseBool(cell);
          if (!value) {
            return "\"" + cell + "\" is not TRUE or FALSE";
          }
          row.*member = *value;
        }
        return std::nullopt;
      },
      column.field);
}

std::string Located(std::string_view file, int line, std::string_view message) {
  std::ostringstream text;
  text << file << " line " << line << ": " << message;
  return text.str();
}

std::string Located(std::string_view file, int line, int column, std::string_view columnName,
                    std::string_view message) {
  std::ostringstream text;
  text << file << " line " << line << ", column " << column;
  if (!columnName.empty()) {
    text << " (" << columnName << ")";
  }
  text << ": " << message;
  return text.str();
}

// Compares names by position, exactly and with case, and returns the first mismatch. Swapped
// columns are therefore refused even when both names exist, which is what lets ReadRows address
// cells by index alone.
template <class Param>
std::optional<std::string> CheckHeader(const Csv::Record& header, const std::vector<TableColumn<Param>>& columns,
                                       std::string_view file) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int columnNo = static_cast<int>(i) + 1;
    if (i >= header.fields.size()) {
      return Located(file, header.line, columnNo, columns[i].name, "header lacks this column");
    }
    if (header.fields[i].text != columns[i].name) {
      return Located(file, header.line, columnNo, columns[i].name,
                     "header names \"" + header.fields[i].text + "\" where this column belongs");
    }
  }
  // Reached once the expected names have matched, so the first surplus column is the one after
  // them: 5 for a table of four columns.
  if (header.fields.size() > columns.size()) {
    return Located(file, header.line, static_cast<int>(columns.size()) + 1, "",
                   "header has more columns than the table");
  }
  return std::nullopt;
}

template <class Param>
std::optional<std::string> ReadRows(const Csv::Document& document, std::vector<Param>& rows, std::string_view file) {
  const auto& columns = Param::Columns();
  if (document.records.empty()) {
    return Located(file, 1, "the header line is missing");
  }
  if (auto problem = CheckHeader(document.records.front(), columns, file)) {
    return problem;
  }
  // Starts after the header. A file holding just the header is valid and gives a sheet with no
  // rows.
  for (std::size_t r = 1; r < document.records.size(); ++r) {
    const Csv::Record& record = document.records[r];
    // Must come before the cell loop, which indexes fields by column number and would run past the
    // end of a short row.
    if (record.fields.size() != columns.size()) {
      return Located(file, record.line,
                     "row has " + std::to_string(record.fields.size()) + " fields, the table has " +
                         std::to_string(columns.size()) + " columns");
    }
    Param row;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (auto problem = StoreCell(row, columns[c], record.fields[c].text)) {
        // Uses the line of the field, not of the record, because a quoted cell with line breaks
        // can push later cells of the same row further down the file.
        return Located(file, record.fields[c].line, static_cast<int>(c) + 1, columns[c].name, *problem);
      }
    }
    rows.push_back(std::move(row));
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path TableLoader::DefaultFolder() {
  return std::filesystem::path(platform::Resources::Root()) / "Tables";
}

template <class Table>
std::optional<std::string> TableLoader::LoadText(Table& table, std::string_view csvText, std::string_view fileLabel) {
  // Clearing first and adding the sheet last means a failure at any step between leaves the table
  // empty, with no old rows and no half-read ones. Pointers from earlier lookups dangle from here
  // on.
  table.sheets.clear();
  const Csv::Document document = Csv::Parse(csvText);
  if (document.error) {
    return Located(fileLabel, document.error->line, document.error->column, "", document.error->message);
  }
  typename Table::Sheet sheet;
  sheet.name = std::string(Table::kTableName);
  if (auto problem = ReadRows(document, sheet.list, fileLabel)) {
    return problem;
  }
  table.sheets.push_back(std::move(sheet));
  return std::nullopt;
}

template <class Table>
std::optional<std::string> TableLoader::Load(Table& table, const std::filesystem::path& folder) {
  // Cleared here as well, because a file that can't be opened or read returns before LoadText
  // runs.
  table.sheets.clear();
  const std::filesystem::path path = folder / (std::string(Table::kTableName) + ".csv");
  // Binary mode hands the bytes over unchanged on every platform; the CSV parser deals with CRLF
  // line ends itself.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return path.string() + ": cannot open the table file";
  }
  std::ostringstream text;
  text << file.rdbuf();
  // Catches a read error midway, which would otherwise pass a shortened text on to the parser. An
  // empty file gets through and is reported as lacking its header.
  if (file.bad()) {
    return path.string() + ": cannot read the table file";
  }
  return LoadText(table, text.str(), path.string());
}

// The loader templates are defined in this source file, so other files can link against them just
// for the tables listed below. A new table needs a line here. LocalizeTable itself has no
// kTableName, so its two derived classes are listed instead.
#define YN_INSTANTIATE(Table)                                                                         \
  template std::optional<std::string> TableLoader::Load<Table>(Table&, const std::filesystem::path&); \
  template std::optional<std::string> TableLoader::LoadText<Table>(Table&, std::string_view, std::string_view);
YN_INSTANTIATE(Entity_ItemData)
YN_INSTANTIATE(Entity_EnemyData)
YN_INSTANTIATE(Entity_EnemySkillData)
YN_INSTANTIATE(Entity_SkillData)
YN_INSTANTIATE(Entity_LvData)
YN_INSTANTIATE(Entity_SkillTreeItemData)
YN_INSTANTIATE(Entity_StageData)
YN_INSTANTIATE(Entity_ResultReward)
YN_INSTANTIATE(Entity_HelpData)
YN_INSTANTIATE(Entity_EventTextData)
YN_INSTANTIATE(Entity_LocalizeNameData)
YN_INSTANTIATE(Entity_LocalizeTextData)
#undef YN_INSTANTIATE

std::vector<std::string> DataTables::LoadAll(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  // Generic because the tables have unrelated types. A failure is noted and loading goes on, so
  // one bad file leaves its own table empty without holding back the others. Messages follow the
  // order of the calls below.
  const auto load = [&](auto& table) {
    if (auto problem = TableLoader::Load(table, folder)) {
      problems.push_back(std::move(*problem));
    }
  };
  load(itemData);
  load(enemyData);
  load(enemySkillData);
  load(skillData);
  load(lvData);
  load(skillTreeItemData);
  load(stageData);
  load(resultReward);
  load(helpData);
  load(eventTextData);
  load(localizeNameData);
  load(localizeTextData);
  return problems;
}

const DataTables& DataTables::Shared() {
  // The initialiser runs once, on the first call, and C++ makes other threads wait until it is
  // done. A failed table stays empty for the rest of the run, so its lookups return nullptr;
  // nothing here tries the load again.
  static const DataTables tables = [] {
    DataTables loaded;
    for (const std::string& problem : loaded.LoadAll()) {
      std::cerr << "data table: " << problem << '\n';
    }
    return loaded;
  }();
  return tables;
}

}  // namespace yorunagi
