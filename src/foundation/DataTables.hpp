#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace yorunagi {

// The game's fixed data. Every table is a list of sheets of rows; the game reads only
// the first sheet, and a lookup takes the first row in list order that matches.
// Tables ship as one CSV file each, "<TableName>.csv", whose header names the columns
// in order; the file is the first sheet.

template <class Param>
struct TableSheet {
  std::string name;
  std::vector<Param> list;
};

// How one CSV column maps onto a row field.
template <class Param>
struct TableColumn {
  enum class Check { None, DamageRate };
  std::string_view name;
  std::variant<int Param::*, float Param::*, bool Param::*, std::string Param::*> field;
  Check check = Check::None;
};

// Damage rates of a skill's hits, "0.5,0.5,1.2": one number per hit, in hit order.
class DamageRate {
 public:
  // nullopt when any part is not a finite decimal number; "" gives no hits.
  static std::optional<std::vector<float>> Parse(std::string_view text);
  // For readers of validated tables: a malformed text gives no hits.
  static std::vector<float> ParseOrEmpty(std::string_view text);
};

namespace table_detail {
// First row of sheet 0 that matches, or nullptr.
template <class Sheets, class Predicate>
auto FirstRow(const Sheets& sheets, Predicate matches) -> decltype(&sheets.front().list.front()) {
  if (sheets.empty()) {
    return nullptr;
  }
  for (const auto& row : sheets.front().list) {
    if (matches(row)) {
      return &row;
    }
  }
  return nullptr;
}
}  // namespace table_detail

class Entity_ItemData {
 public:
  static constexpr std::string_view kTableName = "Entity_ItemData";
  struct Param {
    std::string NameKey;
    int ItemId = 0;
    int RareLv = 0;
    int ItemType = 0;
    int EquipType = 0;
    float Speed = 0.0f;
    int Atk = 0;
    int Def = 0;
    int SpiritAtk = 0;
    int SpiritDef = 0;
    int SellValue = 0;
    int MaxBuildUp = 0;
    int BuildCost = 0;
    int NormalOption = 0;
    int ExOptionTableNo = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindItem(int itemId) const;
};

class Entity_EnemyData {
 public:
  static constexpr std::string_view kTableName = "Entity_EnemyData";
  struct Param {
    std::string NameKey;
    int EnemyId = 0;
    int GameLv = 0;
    int EnemyLv = 0;
    int AttackElement = 0;
    int Hp = 0;
    int Atk = 0;
    int Def = 0;
    int SpiritAtk = 0;
    int SpiritDef = 0;
    int RgFire = 0;
    int RgThunder = 0;
    int RgWater = 0;
    int DropSoul = 0;
    int Exp = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindEnemy(int enemyId, int gameLv) const;
};

class Entity_EnemySkillData {
 public:
  static constexpr std::string_view kTableName = "Entity_EnemySkillData";
  struct Param {
    std::string NameKey;
    int EnemySkillId = 0;
    int AttackElement = 0;
    int Element = 0;
    int Poison = 0;
    int BigPoison = 0;
    int Paralysis = 0;
    int BigParalysis = 0;
    std::string DamageRate;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // enemySkillId is the skill's EnemySkillType value + 1.
  const Param* FindEnemySkill(int enemySkillId) const;
};

class Entity_SkillData {
 public:
  static constexpr std::string_view kTableName = "Entity_SkillData";
  struct Param {
    std::string NameKey;
    std::string TextKey;
    int SkillId = 0;
    float CoolTime = 0.0f;
    int Cost = 0;
    bool IsSupport = false;
    bool IsRecovery = false;
    bool IsUseParalysis = false;
    bool IsCutin = false;
    bool IsDefIgnore = false;
    int AttackElement = 0;
    int Element = 0;
    std::string DamageRate;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindSkill(int skillId) const;
};

class Entity_LvData {
 public:
  static constexpr std::string_view kTableName = "Entity_LvData";
  struct Param {
    int CharacterLvId = 0;
    int Lv = 0;
    int Next = 0;  // negative marks the highest level
    int Hp = 0;
    int Sp = 0;
    int Atk = 0;
    int Def = 0;
    int SpiritAtk = 0;
    int SpiritDef = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindLv(int characterLvId, int lv) const;
};

class Entity_SkillTreeItemData {
 public:
  static constexpr std::string_view kTableName = "Entity_SkillTreeItemData";
  struct Param {
    std::string Name;
    int SkillTreeItemId = 0;
    int HpUp = 0;
    int SpUp = 0;
    int AtkUp = 0;
    int DefUp = 0;
    int SpiritAtkUp = 0;
    int SpiritDefUp = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindSkillTreeItem(int skillTreeItemId) const;
  // Rows keyed by id; a repeated id keeps its first row rather than failing.
  std::map<int, Param> MapById() const;
};

class Entity_StageData {
 public:
  static constexpr std::string_view kTableName = "Entity_StageData";
  struct Param {
    int StageId = 0;
    std::string NameKey;
    int Lv = 0;
    int Wave = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindStage(int stageId) const;
};

class Entity_ResultReward {
 public:
  static constexpr std::string_view kTableName = "Entity_ResultReward";
  struct Param {
    int No = 0;
    std::string TextKey;
    int GameLv = 0;
    int DisasterCount = 0;
    int RandomNo = 0;
    int Reward = 0;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindByDisasterCount(int disasterCount, int gameLv) const;
  const Param* FindByRandomNo(int randomNo, int gameLv) const;
};

class Entity_HelpData {
 public:
  static constexpr std::string_view kTableName = "Entity_HelpData";
  struct Param {
    int HelpId = 0;
    std::string HelpTitleJp;
    std::string HelpTextJp;
    std::string HelpTitleEn;
    std::string HelpTextEn;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const Param* FindHelp(int helpId) const;
};

class Entity_EventTextData {
 public:
  static constexpr std::string_view kTableName = "Entity_EventTextData";
  static constexpr int kPrologueRow = 0;
  static constexpr int kEndingRow = 1;
  struct Param {
    int StoryID = 0;
    std::string Jpn;
    std::string Eng;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // Row by its index in the first sheet; nullptr when there is no such row.
  const Param* FindRow(int index) const;
};

// The name and text tables share one schema.
class LocalizeTable {
 public:
  struct Param {
    std::string Key;
    std::string Japanese;
    std::string English;
    static const std::vector<TableColumn<Param>>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // Exact, case-sensitive key.
  const Param* FindKey(std::string_view key) const;
};

class Entity_LocalizeNameData : public LocalizeTable {
 public:
  static constexpr std::string_view kTableName = "Entity_LocalizeNameData";
};

class Entity_LocalizeTextData : public LocalizeTable {
 public:
  static constexpr std::string_view kTableName = "Entity_LocalizeTextData";
};

// Reads "<folder>/<TableName>.csv" into a table of one sheet named after the table.
// A missing or malformed file leaves the table empty and returns the reason, naming
// the file, and for malformed text the line and column.
class TableLoader {
 public:
  // "Tables" under the game's assets folder.
  static std::filesystem::path DefaultFolder();

  template <class Table>
  static std::optional<std::string> Load(Table& table, const std::filesystem::path& folder = DefaultFolder());

  template <class Table>
  static std::optional<std::string> LoadText(Table& table, std::string_view csvText, std::string_view fileLabel);
};

// All twelve tables, loaded together.
class DataTables {
 public:
  Entity_ItemData itemData;
  Entity_EnemyData enemyData;
  Entity_EnemySkillData enemySkillData;
  Entity_SkillData skillData;
  Entity_LvData lvData;
  Entity_SkillTreeItemData skillTreeItemData;
  Entity_StageData stageData;
  Entity_ResultReward resultReward;
  Entity_HelpData helpData;
  Entity_EventTextData eventTextData;
  Entity_LocalizeNameData localizeNameData;
  Entity_LocalizeTextData localizeTextData;

  // One message per table that could not be read; empty when all loaded.
  std::vector<std::string> LoadAll(const std::filesystem::path& folder = TableLoader::DefaultFolder());

  // The game's tables, loaded from the default folder on first use; load problems
  // go to stderr once.
  static const DataTables& Shared();
};

}  // namespace yorunagi
