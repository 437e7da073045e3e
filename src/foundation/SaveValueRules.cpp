/*
 * Checks stored save values against two tables of rules and rewrites those outside them. One table
 * covers plain integer keys, the other the integer fields of item lists and skill loadouts stored
 * as JSON. Repair walks the integer keys first, in table order, then the JSON records, changing
 * the dictionary in place and returning a line for each key it rewrote. Refusals runs the same
 * repair on two copies of the store, with and without a proposed change, and compares the lines.
 * Several bounds come from the level, skill and item tables or from other stored values, so the
 * order of the rules matters.
 */
#include "foundation/SaveValueRules.hpp"

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>

#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManagerTypes.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveKeys.hpp"
#include "foundation/save/RecordJson.hpp"
#include "foundation/save/ValueText.hpp"

namespace yorunagi {
namespace {

using Bounds = SaveValueRules::Bounds;
using save_json::Json;

constexpr int kNotEquipped = 9;
constexpr int kEveryCharacter = 9;
constexpr int kWorldMapPages = 5;
constexpr int kNormalRandomStages = 4;
constexpr int kHardRandomStages = 5;

// A missing key counts as its declared absent value, so rules that depend on another key still get
// a number to work with.
int StoredInt(const SaveDictionary& store, const IntKey& key) {
  const std::string* text = store.Find(key.name);
  return text ? ValueText::ToInt(*text) : key.absent;
}

// The highest level of the character's level table; without the table, no upper bound.
int MaxLevel(int character) {
  int highest = 0;
  for (const auto& sheet : DataTables::Shared().lvData.sheets) {
    for (const auto& row : sheet.list) {
      if (row.CharacterLvId == character) highest = std::max(highest, row.Lv);
    }
  }
  // Zero means no row matched, which also happens when the table has rows but none for this
  // character. Returning 0 here would put the maximum below the minimum of 1, and std::clamp needs
  // them in order.
  return highest > 0 ? highest : std::numeric_limits<int>::max();
}

// The highest skill number of the character in the skill table.
int MaxSkillNo(int character) {
  int highest = 0;
  for (const auto& sheet : DataTables::Shared().skillData.sheets) {
    for (const auto& row : sheet.list) {
      // A skill id packs the character in the thousands and the skill number in the rest: 2015 is
      // skill 15 of character 2.
      if (row.SkillId / 1000 == character) highest = std::max(highest, row.SkillId % 1000);
    }
  }
  // With no matching row, the limit is 999, the largest number the last three digits of an id can
  // hold.
  return highest > 0 ? highest : 999;
}

// While a run is under way or was lost, the third Disaster has not been cleared.
int MaxDisasterCount(const SaveDictionary& store) {
  using Status = GamePlayManagerTypes::GamePlayStatus;
  constexpr int kMaxDisasters = GameUtility::MaxDisasterCount;
  const int status = StoredInt(store, SaveKeys::GamePlayStatus);
  const bool isRunOpen = status == static_cast<int>(Status::Playing) || status == static_cast<int>(Status::GameEnd);
  return isRunOpen ? kMaxDisasters - 1 : kMaxDisasters;
}

// The bounds are a function of the store, not fixed numbers, because some follow the current value
// of another key.
struct IntRule {
  const IntKey* key;
  std::function<Bounds(const SaveDictionary&)> bounds;
};

Bounds Fixed(int min, int max) { return {min, max, std::nullopt}; }

// In the order they are applied: a rule reads only values repaired before it.
const std::vector<IntRule>& IntRules() {
  // GamePlayStatus must stay before DisasterCount, SelectCharacter before CharacterLv, and GameLv
  // before RandomEvent. For example, a SelectCharacter of 7 is first repaired to 3, and
  // CharacterLv is then held to the level table of character 3; in the opposite order it would be
  // measured against a character 7.
  static const std::vector<IntRule> rules = {
      {&SaveKeys::GamePlayStatus,
       [](const SaveDictionary&) { return Fixed(0, static_cast<int>(GamePlayManagerTypes::GamePlayStatus::Ending)); }},
      {&SaveKeys::SelectCharacter, [](const SaveDictionary&) { return Fixed(1, 3); }},
      {&SaveKeys::LastCharacter, [](const SaveDictionary&) { return Fixed(0, 3); }},
      {&SaveKeys::GameLv, [](const SaveDictionary&) { return Fixed(0, 1); }},
      {&SaveKeys::CharacterLv,
       [](const SaveDictionary& store) { return Fixed(1, MaxLevel(StoredInt(store, SaveKeys::SelectCharacter))); }},
      {&SaveKeys::CharacterExp, [](const SaveDictionary&) { return Fixed(0, 999999); }},
      {&SaveKeys::CharacterPoint, [](const SaveDictionary&) { return Fixed(0, 99999); }},
      {&SaveKeys::SoulPoint, [](const SaveDictionary&) { return Fixed(0, 999999); }},
      {&SaveKeys::DaysLeft, [](const SaveDictionary&) { return Fixed(0, 3); }},
      {&SaveKeys::DisasterCount, [](const SaveDictionary& store) { return Fixed(0, MaxDisasterCount(store)); }},
      // Out of range it is decided anew at home.
      {&SaveKeys::RandomEvent,
       [](const SaveDictionary& store) {
         const bool isHard = StoredInt(store, SaveKeys::GameLv) == 1;
         // The third number replaces the usual clamping: with normal stages, 7 becomes 0 rather
         // than 4. A 5 is kept when the game level is 1 and becomes 0 otherwise.
         return Bounds{-1, isHard ? kHardRandomStages : kNormalRandomStages, 0};
       }},
      {&SaveKeys::LastWorldMap, [](const SaveDictionary&) { return Fixed(1, kWorldMapPages); }},
      {&SaveKeys::EndingFlg, [](const SaveDictionary&) { return Fixed(0, 1); }},
      {&SaveKeys::PrologueFlg, [](const SaveDictionary&) { return Fixed(0, 1); }},
      {&SaveKeys::TutorialFlg, [](const SaveDictionary&) { return Fixed(0, 1); }},
      {&SaveKeys::SoundFlg, [](const SaveDictionary&) { return Fixed(0, 1); }},
      {&SaveKeys::BattleSpeed, [](const SaveDictionary&) { return Fixed(1, 2); }},
      {&SaveKeys::AutoSkill, [](const SaveDictionary&) { return Fixed(0, 1); }},
  };
  return rules;
}

// One int field of a stored record: its bounds, or the values it may take.
struct FieldRule {
  const char* field;
  // Left null in rules that use `allowed`; calling an empty std::function throws, so `allowed` has
  // to be tested first.
  std::function<Bounds(const Json& record)> bounds;
  std::vector<int> allowed;  // when not empty: only these; anything else becomes `outsideValue`
  int outsideValue = 0;
};

bool IsAllowed(const FieldRule& rule, const Json& record, int value) {
  if (!rule.allowed.empty()) return std::find(rule.allowed.begin(), rule.allowed.end(), value) != rule.allowed.end();
  const Bounds bounds = rule.bounds(record);
  return value >= bounds.min && value <= bounds.max;
}

int RepairedField(const FieldRule& rule, const Json& record, int value) {
  if (!rule.allowed.empty()) return IsAllowed(rule, record, value) ? value : rule.outsideValue;
  return rule.bounds(record).Repaired(value);
}

int MaxBuildUp(const Json& item) {
  // The key is tested first because operator[] on a const Json requires it to exist. A missing or
  // non-integer id gives a null value, hence no row and no upper limit.
  const Json& id = item.contains("itemId") ? item["itemId"] : Json();
  const auto* row = id.is_number_integer() ? DataTables::Shared().itemData.FindItem(id.get<int>()) : nullptr;
  return row != nullptr ? std::max(row->MaxBuildUp, 0) : std::numeric_limits<int>::max();
}

const std::vector<FieldRule>& ItemRules() {
  static const std::vector<FieldRule> rules = {
      {"itemRareLv", [](const Json&) { return Fixed(1, 4); }, {}},
      {"itemType", [](const Json&) { return Fixed(1, 5); }, {}},
      {"itemBuildUp", [](const Json& item) { return Fixed(0, MaxBuildUp(item)); }, {}},
      {"equipNo", nullptr, {1, 2, 3, 4, 5, kNotEquipped}, kNotEquipped},
      {"equipType", nullptr, {1, 2, 3, kEveryCharacter}, kEveryCharacter},
      {"lockType", [](const Json&) { return Fixed(0, 1); }, {}},
  };
  return rules;
}

// A loadout slot holding no skill of the character is emptied.
std::vector<FieldRule> LoadoutRules(int character) {
  std::vector<FieldRule> rules;
  static const char* const kSlots[] = {"skillSet1", "skillSet2", "skillSet3", "skillSet4", "skillSet5", "skillSet6"};
  for (const char* slot : kSlots) {
    const int highest = MaxSkillNo(character);
    // Captures the limit by value, since the rule outlives this loop. With a highest skill of 12,
    // a slot holding 40 becomes 0, not 12.
    rules.push_back({slot, [highest](const Json&) { return Bounds{0, highest, 0}; }, {}});
  }
  return rules;
}

// The field rules of a record key, with what its records sit in: "target" for item lists.
struct RecordRules {
  std::vector<FieldRule> fields;
  bool isList = false;
};

std::optional<RecordRules> RecordRulesOf(std::string_view key) {
  const std::optional<SaveKeys::Kind> kind = SaveKeys::KindOf(key);
  if (kind == SaveKeys::Kind::ItemList) return RecordRules{ItemRules(), true};
  // The character number is the last character of the key, so a loadout key ending in '2' uses the
  // skills of character 2.
  if (kind == SaveKeys::Kind::SkillSetting) return RecordRules{LoadoutRules(key.back() - '0'), false};
  return std::nullopt;
}

// The records of a stored value the rules look into; nothing when it is not of its shape (its
// readers then take it as absent).
std::vector<Json*> RecordsIn(Json& value, bool isList) {
  // The pointers refer into `value`, so callers may overwrite fields but must not add or remove
  // list elements while using them.
  std::vector<Json*> records;
  if (!isList) {
    if (value.is_object()) records.push_back(&value);
    return records;
  }
  if (!value.is_object() || !value.contains("target") || !value["target"].is_array()) return records;
  for (Json& element : value["target"]) {
    if (element.is_object()) records.push_back(&element);
  }
  return records;
}

// Applies the rules to every record; one description per field changed.
std::vector<std::string> RepairRecords(Json& value, const RecordRules& rules) {
  std::vector<std::string> changes;
  std::size_t index = 0;
  for (Json* record : RecordsIn(value, rules.isList)) {
    for (const FieldRule& rule : rules.fields) {
      const auto it = record->find(rule.field);
      if (it == record->end() || !it->is_number_integer()) continue;
      const long long stored = it->get<long long>();
      const int clamped = static_cast<int>(std::clamp<long long>(stored, INT32_MIN, INT32_MAX));
      // A number too large for int is judged as 0 instead of as the clamped extreme: an itemRareLv
      // of 5000000000 becomes 1, not 4. The comparison below uses the original wide number, so
      // such a value still counts as changed.
      const int repaired = stored == clamped ? RepairedField(rule, *record, clamped) : RepairedField(rule, *record, 0);
      if (repaired == stored) continue;
      std::string where = rules.isList ? "item " + std::to_string(index + 1) + " " : "";
      changes.push_back(where + rule.field + " " + std::to_string(stored) + " reads as " + std::to_string(repaired));
      *it = repaired;
    }
    // Counts the object elements alone, so after a non-object element the reported item number is
    // lower than its position in the list.
    ++index;
  }
  return changes;
}

std::string OutsideText(const SaveValueRules::Bounds& bounds) {
  return "outside " + std::to_string(bounds.min) + " to " + std::to_string(bounds.max);
}

}  // namespace

int SaveValueRules::Bounds::Repaired(int value) const {
  if (value >= min && value <= max) return value;
  // A replacement value wins over the nearer bound: 9 in -1 to 4 with replacement 0 gives 0, while
  // 9 in 1 to 3 without one gives 3.
  if (outside) return *outside;
  return std::clamp(value, min, max);
}

std::optional<SaveValueRules::Bounds> SaveValueRules::IntBounds(std::string_view key, const SaveDictionary& store) {
  for (const IntRule& rule : IntRules()) {
    // Dependent bounds are worked out from the store as it stands, without repairing the values
    // they follow.
    if (rule.key->name == key) return rule.bounds(store);
  }
  return std::nullopt;
}

std::vector<std::string> SaveValueRules::Repair(SaveDictionary& store) {
  std::vector<std::string> lines;
  for (const IntRule& rule : IntRules()) {
    const std::string* text = store.Find(rule.key->name);
    if (text == nullptr) continue;
    const int stored = ValueText::ToInt(*text);
    // Worked out inside the loop so that it sees the repairs already made to earlier keys.
    const Bounds bounds = rule.bounds(store);
    const int repaired = bounds.Repaired(stored);
    if (repaired == stored) continue;
    // Quotes the old text, so it has to be built before Set replaces the value.
    lines.push_back("the save value \"" + std::string(rule.key->name) + "\" " + *text + " is " + OutsideText(bounds) +
                    "; it reads as " + std::to_string(repaired));
    store.Set(rule.key->name, ValueText::FromInt(repaired));
  }
  for (const SaveKeys::Entry& entry : SaveKeys::All()) {
    const std::optional<RecordRules> rules = RecordRulesOf(entry.name);
    const std::string* text = rules ? store.Find(entry.name) : nullptr;
    if (text == nullptr) continue;
    // Parsing without exceptions turns malformed text into a discarded value, which is left in the
    // store untouched.
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) continue;
    const std::vector<std::string> changes = RepairRecords(value, *rules);
    // Leaving here keeps the stored text exactly as it was; a value is written out again only when
    // a field changed.
    if (changes.empty()) continue;
    std::string line = "the save value \"" + entry.name + "\" holds values outside their range:";
    for (const std::string& change : changes) line += " " + change + ";";
    line.pop_back();
    lines.push_back(line);
    store.Set(entry.name, save_json::Dump(value));
  }
  return lines;
}

std::vector<std::string> SaveValueRules::Refusals(const SaveDictionary& store, const std::string& key,
                                                  const std::string& text) {
  SaveDictionary before = store;
  SaveDictionary after = store;
  after.Set(key, text);
  const std::vector<std::string> already = Repair(before);
  std::vector<std::string> refusals;
  for (const std::string& line : Repair(after)) {
    // Lines the store already produced are not blamed on the change. Setting GameLv from 1 to 0
    // while RandomEvent is 5 adds a line for RandomEvent, as its maximum drops from 5 to 4.
    if (std::find(already.begin(), already.end(), line) == already.end()) refusals.push_back(line);
  }
  return refusals;
}

}  // namespace yorunagi
