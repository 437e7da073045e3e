/*
 * Checks animation sets, enemy templates and stage layouts against the data tables and the
 * resources that a ContentIndex offers, and returns what it finds as a list of texts. A check
 * creates this list together with a Report bound to it and hands the Report to the helpers, which
 * add problems and carry on, so one run can show many of them. It stops early only where a root
 * object or component that the rest would read is missing. SplitStageId and the two path functions
 * turn ids into the names under which resources are looked up.
 */
#include "content/ContentChecks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <numeric>

#include "foundation/GameUtility.hpp"

namespace yorunagi::content {
namespace {

using nlohmann::json;
using platform::AnimationEvent;
using platform::AnimationState;

// KnownSound searches from 0 up to this value. If a member is added after Wind2, this has to move
// along, or events with the new sound are reported as having no clip.
constexpr int kLastSeType = static_cast<int>(GameUtility::SEType::Wind2);
// The highest number a choice in a route set may hold; an event added after DamageEvent2 is
// refused until this is raised.
constexpr int kLastStageEvent = GameUtility::DamageEvent2;

// Puts the file and the field in front of a problem. It keeps a reference to the caller's list, so
// it must not outlive that list; the checks below declare the list first and the Report after it,
// in the same function.
class Report {
 public:
  Report(Problems& problems, std::string file) : problems_(problems), file_(std::move(file)) {}
  void Add(const std::string& field, const std::string& problem) {
    problems_.push_back(fmt::format("{}: field \"{}\": {}", file_, field, problem));
  }

 private:
  Problems& problems_;
  std::string file_;
};

std::string Lower(std::string text) {
  // std::tolower is defined only for values of unsigned char and EOF. A plain char can be negative
  // for bytes outside ASCII, hence the unsigned parameter.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A sound event names an SEType member whose clip exists.
bool KnownSound(const std::string& member, const ContentIndex& index) {
  // Upper and lower case in the event make no difference: "Wind2" is searched as "wind2". Two
  // things must hold: an SEType has this clip name, and the index holds the clip. A clip that
  // belongs to no SEType is not enough.
  const std::string clip = Lower(member);
  for (int v = 0; v <= kLastSeType; ++v)
    if (GameUtility::GetSEName(static_cast<GameUtility::SEType>(v)) == clip) return index.soundClips.count(clip) > 0;
  return false;
}

void CheckSounds(const AnimationState& state, const ContentIndex& index, Report& report) {
  for (const AnimationEvent& e : state.events)
    if (e.function == "SoundEffect" && !KnownSound(e.stringValue, index))
      report.Add(state.name + ".SoundEffect", "no sound clip \"" + e.stringValue + "\"");
}

// Hits numbered 1..expected in time order and the end event last, alone at the end.
// Plain attack hits carry no number.
void CheckHits(const AnimationState& state, const std::string& hitName, const std::string& endName,
               std::size_t expected, Report& report, bool numbered = true) {
  // The number the next hit should carry, so next - 1 is the count of hits seen so far.
  int next = 1;
  bool ended = false;
  for (const AnimationEvent& e : state.events) {
    if (e.function == endName) {
      ended = true;
      continue;
    }
    // A sound after the end event is left out here because the last check of this function reports
    // it: the end event is then no longer the last one.
    if (ended && e.function != "SoundEffect") report.Add(state.name + "." + e.function, "comes after " + endName);
    if (e.function != hitName) continue;
    // The kind of argument counts as well: an event without a whole-number argument is wrong even
    // if its intValue happens to match.
    if (numbered && (e.argument != AnimationEvent::Argument::Int || e.intValue != next))
      report.Add(state.name + "." + hitName, fmt::format("expected hit {} next, found {}", next, e.intValue));
    // Counts on after a wrong number too, so one slip does not spread. Hits numbered 1, 3, 3 with
    // three expected give a single report, for the second hit.
    ++next;
  }
  if (static_cast<std::size_t>(next - 1) != expected)
    report.Add(state.name + "." + hitName, fmt::format("{} hits for {} damage rates", next - 1, expected));
  if (state.events.empty() || state.events.back().function != endName)
    report.Add(state.name + "." + endName, "missing or not the last event");
}

// On the object itself or, failing that, on one of its children (an enemy's "Body").
const json* FindComponent(const json& object, const std::string& type) {
  // The object's own components come before those of its children, and the search goes one level
  // down, not deeper. The result points into the given document, so it is usable only as long as
  // that document exists unchanged; nullptr means that nothing was found.
  if (object.contains("components"))
    for (const json& c : object["components"])
      if (c.value("type", "") == type) return &c;
  if (object.contains("children"))
    for (const json& child : object["children"])
      if (child.contains("components"))
        for (const json& c : child["components"])
          if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The battle colours and fades the combatants' pictures itself.
void CheckPoseOnly(const AnimationState& state, Report& report) {
  if (state.animates.tint || state.animates.alpha || state.animates.sprite)
    report.Add(state.name + ".keyframes", "animates the picture, its colour or its transparency");
}

const json* Root(const json& document, Report& report) {
  // The order of the tests matters: on a const json, [] must not be used with a key that is
  // absent, so contains comes first.
  if (!document.contains("objects") || !document["objects"].is_array() || document["objects"].size() != 1) {
    report.Add("objects", "a template holds exactly one root object");
    return nullptr;
  }
  return &document["objects"][0];
}

// A missing key or a wrong entry is reported here and gives an empty list. Callers that need at
// least one value check for that themselves.
std::vector<int> Ints(const json& component, const std::string& key, Report& report) {
  std::vector<int> values;
  if (!component.contains(key) || !component[key].is_array()) {
    report.Add(key, "missing or not a list");
    return values;
  }
  for (const json& v : component[key]) {
    if (!v.is_number_integer()) {
      report.Add(key, "expected whole numbers");
      // One wrong entry discards the values read before it, so a caller does not go on with part
      // of a list.
      return {};
    }
    values.push_back(v.get<int>());
  }
  return values;
}

// Gives 0 after a report, which a caller cannot tell from a real 0. For enemyAppearChangeWaveNo
// this means that the second enemy table is then not looked at.
int Int(const json& component, const std::string& key, Report& report) {
  if (!component.contains(key) || !component[key].is_number_integer()) {
    report.Add(key, "missing or not a whole number");
    return 0;
  }
  return component[key].get<int>();
}

// A drawable table of ids that each pass `exists`.
void CheckTable(const json& component, const std::string& weightsKey, const std::string& idsKey,
                const std::function<std::string(int)>& problemOf, Report& report) {
  const std::vector<int> weights = Ints(component, weightsKey, report);
  const std::vector<int> ids = Ints(component, idsKey, report);
  // The message names both lengths and the total, since each can be the reason. Weights 5 and 0
  // for a single id give "2 weights for 1 ids, total 5".
  if (!Drawable(weights, ids))
    report.Add(weightsKey, fmt::format("{} weights for {} ids, total {}", weights.size(), ids.size(),
                                       std::accumulate(weights.begin(), weights.end(), 0)));
  // Ids are checked even if their weight is 0 or the table cannot be drawn from. problemOf returns
  // an empty text for a good id.
  for (int id : ids)
    if (std::string problem = problemOf(id); !problem.empty()) report.Add(idsKey, problem);
}

// Gives the first problem found for this enemy, or an empty text if there is none.
std::string EnemyProblem(int enemyId, int gameLv, const ContentIndex& index) {
  if (index.tables->enemyData.FindEnemy(enemyId, gameLv) == nullptr)
    return fmt::format("enemy {} has no table row on game level {}", enemyId, gameLv);
  // The table row is needed for the given level only, but the templates have to exist for both
  // levels.
  for (int lv : {0, 1})
    if (!index.hasResource(EnemyTemplatePath(enemyId, lv))) return "no template " + EnemyTemplatePath(enemyId, lv);
  return "";
}

void CheckEnemyList(const json& component, const std::string& key, int gameLv, const ContentIndex& index,
                    Report& report) {
  const std::vector<int> ids = Ints(component, key, report);
  // A key that is missing is reported by Ints and then here again, because it also yields an empty
  // list.
  if (ids.empty()) report.Add(key, "no enemies");
  for (int id : ids)
    if (std::string problem = EnemyProblem(id, gameLv, index); !problem.empty()) report.Add(key, problem);
}

// The common start of the layout checks: finds the root, then the component of the given type.
// Whatever is missing is reported here, so callers simply return on nullptr. The pointer leads
// into the document.
const json* LayoutComponent(const json& document, const std::string& type, Report& report) {
  const json* root = Root(document, report);
  if (root == nullptr) return nullptr;
  const json* component = FindComponent(*root, type);
  if (component == nullptr) report.Add("components", "no " + type);
  return component;
}

}  // namespace

// Tells whether a draw by these weights can give an id. The two lists belong together by position,
// so they need the same length, and the early tests keep an empty list away from TryLotteryIndex.
// Weights 0 and 5 for two ids pass; 0 and 0 do not, because nothing can be drawn. Negative weights
// are refused separately, as a larger positive one could hide them in the total.
bool Drawable(const std::vector<int>& weights, const std::vector<int>& ids) {
  return !weights.empty() && weights.size() == ids.size() && GameUtility::TryLotteryIndex(weights).has_value() &&
         std::none_of(weights.begin(), weights.end(), [](int w) { return w < 0; });
}

// The level's name stands in front of "Enemy" and the id after it, so each level has a template of
// its own. The level is cast without a range check; the calls in EnemyProblem pass 0 and 1.
std::string EnemyTemplatePath(int enemyId, int gameLv) {
  return "EnemyObjects/" + GameUtility::GetStageLvName(static_cast<GameUtility::GameLv>(gameLv)) + "Enemy" +
         std::to_string(enemyId);
}

// Tries the eight pairs of mode and level. The base is the id that stage number 0 of a pair would
// have, and an id belongs to the pair if it lies 1 to 99 above it; with a base of 100, id 101
// would be number 1 and id 200 would not fit. The first match wins, so the ranges must not
// overlap. If none fits, the result is false and the three outputs keep their old values.
bool SplitStageId(int stageId, std::string& mode, int& number, int& gameLv) {
  using Mode = GameUtility::StageMode;
  for (Mode m : {Mode::Stage, Mode::Random, Mode::Disaster, Mode::Online}) {
    for (int lv : {0, 1}) {
      const auto level = static_cast<GameUtility::GameLv>(lv);
      int base = 0;
      switch (m) {
        case Mode::Stage: base = GameUtility::GetStageIdByGameLv(0, level); break;
        case Mode::Random: base = GameUtility::GetRandomStageIdByGameLv(0, level); break;
        case Mode::Disaster: base = GameUtility::GetDisasterStageIdByGameLv(0, level); break;
        case Mode::Online: base = GameUtility::GetOnlineStageIdByGameLv(0, level); break;
      }
      if (stageId - base >= 1 && stageId - base <= 99) {
        mode = GameUtility::GetStageModeName(m);
        number = stageId - base;
        gameLv = lv;
        return true;
      }
    }
  }
  return false;
}

// Joins level name, mode name and number, then an underscore and waveKind. An id that SplitStageId
// cannot place gives an empty path, which callers have to test for.
std::string LayoutPath(int stageId, const std::string& waveKind) {
  std::string mode;
  int number = 0, gameLv = 0;
  if (!SplitStageId(stageId, mode, number, gameLv)) return "";
  return "StageData/" + GameUtility::GetStageLvName(static_cast<GameUtility::GameLv>(gameLv)) + mode +
         std::to_string(number) + "_" + waveKind;
}

// Goes through the rows of the skill table and not through the states of the set, because only so
// a skill without an animation is noticed. The state names are built from the character's name, so
// a renamed state is reported as missing.
Problems CheckFighterAnimations(const platform::AnimationSet& set, int character, const ContentIndex& index) {
  Problems problems;
  const std::string name = GameUtility::GetCharacterName(character);
  Report report(problems, "BattleAnimations/" + name + "_BattleAnimations");
  for (const char* suffix : {"_Wait", "_Attack", "_Down"})
    if (set.Find(name + suffix) == nullptr) report.Add("states", "no state " + name + suffix);
  // A missing state was already reported by the loop above, so only an existing one is examined.
  // It needs exactly one hit, without a number.
  if (const AnimationState* attack = set.Find(name + "_Attack"))
    CheckHits(*attack, "PlayerAttackHit", "AttackAnimeEnd", 1, report, false);
  for (const auto& row : index.tables->skillData.sheets.at(0).list) {
    // The thousands of a SkillId are the character and the rest is the skill's number: 2013 is
    // skill 13 of character 2, with a state name ending in "_AttackSkill13".
    if (row.SkillId / 1000 != character) continue;
    const std::string stateName = name + "_AttackSkill" + std::to_string(row.SkillId % 1000);
    const AnimationState* skill = set.Find(stateName);
    if (row.IsSupport) {
      if (skill != nullptr) report.Add(stateName, "a support skill plays no skill animation");
      continue;
    }
    if (skill == nullptr) {
      report.Add("states", "no state " + stateName);
      continue;
    }
    // The table decides how many hits there must be: with two damage rates the state needs hits 1
    // and 2, in that order, before the end event.
    CheckHits(*skill, "PlayerSkillHit", "SkillAnimeEnd", DamageRate::ParseOrEmpty(row.DamageRate).size(), report);
  }
  // Covers the whole set, including states that none of the checks above looks up by name.
  for (const AnimationState& state : set.states) {
    CheckSounds(state, index, report);
    CheckPoseOnly(state, report);
  }
  return problems;
}

// Checks the three components of an enemy and what they refer to: skills in the table, the
// animation set, and items for each character. After the components are found, a problem in one
// part does not keep the others from being checked.
Problems CheckEnemyTemplate(const json& document, const std::string& file, const ContentIndex& index) {
  Problems problems;
  Report report(problems, file);
  const json* root = Root(document, report);
  if (root == nullptr) return problems;
  const json* enemy = FindComponent(*root, "Enemy");
  const json* drop = FindComponent(*root, "EnemyDropData");
  const json* animator = FindComponent(*root, "Animator");
  // The rest of the function reads through these three pointers, so it cannot go on if one is
  // null.
  if (enemy == nullptr || drop == nullptr || animator == nullptr) {
    report.Add("components", "needs Enemy, EnemyDropData and Animator");
    return problems;
  }
  const std::vector<int> patterns = Ints(*enemy, "attackPatterns", report);
  if (patterns.empty()) report.Add("attackPatterns", "empty");
  for (int a : patterns)
    if (a < 1 || a > 3) report.Add("attackPatterns", fmt::format("{} is not 1, 2 or 3", a));
  const auto& skills = index.tables->enemySkillData;
  std::vector<int> skillList = Ints(*enemy, "skillList", report);
  // An empty list is allowed as long as the pattern has no 2, the action that draws from it.
  if (skillList.empty() && std::count(patterns.begin(), patterns.end(), 2) > 0)
    report.Add("skillList", "empty while the cycle draws skills");
  // Templates count skills from 0 and the table from 1, so skill 0 is found in row 1.
  for (int s : skillList)
    if (skills.FindEnemySkill(s + 1) == nullptr) report.Add("skillList", fmt::format("skill {} has no row", s));
  // Required even if the pattern holds no 3, since the hits of the Skill state are measured
  // against this row.
  const int special = Int(*enemy, "specialSkill", report);
  const auto* specialRow = skills.FindEnemySkill(special + 1);
  if (specialRow == nullptr) report.Add("specialSkill", fmt::format("skill {} has no row", special));

  const std::string setPath = animator->value("animationSetPath", "");
  std::string error;
  const auto set = index.loadAnimations(setPath, error);
  if (!set) {
    report.Add("animationSetPath", error);
  } else {
    for (const char* stateName : {"Wait", "Attack", "Skill"})
      if (set->Find(stateName) == nullptr) report.Add("animationSetPath", std::string("no state ") + stateName);
    if (const AnimationState* attack = set->Find("Attack"))
      CheckHits(*attack, "EnemyAttackHit", "EnemyAttackEnd", 1, report, false);
    // The expected number of hits comes from the special skill alone; the rates of the skills in
    // skillList are not compared with the animation. Without a row there is nothing to compare,
    // and that was reported above.
    if (const AnimationState* skill = set->Find("Skill"); skill != nullptr && specialRow != nullptr)
      CheckHits(*skill, "EnemySkillHit", "EnemyAttackEnd", DamageRate::ParseOrEmpty(specialRow->DamageRate).size(),
                report);
    for (const AnimationState& state : set->states) {
      CheckSounds(state, index, report);
      CheckPoseOnly(state, report);
    }
  }

  // A template without the field counts as 35 and passes. Both ends, 0 and 100, are allowed.
  const int rate = drop->value("itemDropRate", 35);
  if (rate < 0 || rate > 100) report.Add("itemDropRate", fmt::format("{} is not a chance", rate));
  for (int character : {1, 2, 3}) {
    const std::string name = GameUtility::GetCharacterName(character);
    CheckTable(
        *drop, "dropWeightTableFor" + name, "dropItemIdTableFor" + name,
        [&](int itemId) -> std::string {
          const auto* item = index.tables->itemData.FindItem(itemId);
          if (item == nullptr) return fmt::format("item {} has no row", itemId);
          // An item fits if its EquipType is the character's own number or 9, which is accepted
          // for all three.
          if (item->EquipType != character && item->EquipType != 9)
            return fmt::format("item {} is not for the {}", itemId, name);
          return "";
        },
        report);
  }
  return problems;
}

Problems CheckBattleLayout(const json& document, const std::string& file, int gameLv, int waves,
                           const ContentIndex& index) {
  Problems problems;
  Report report(problems, file);
  const json* c = LayoutComponent(document, "StageBattleDataController", report);
  if (c == nullptr) return problems;
  const auto enemyOk = [&](int id) { return EnemyProblem(id, gameLv, index); };
  CheckTable(*c, "enemyWeightTable1", "enemyIdTable1", enemyOk, report);
  // 0 means that the enemies do not change during the stage, and the second table is then neither
  // needed nor read.
  const int change = Int(*c, "enemyAppearChangeWaveNo", report);
  if (change != 0) {
    // Allowed are 2 up to waves - 1: with waves at 10, a change at 9 passes, while 10 is the end
    // point itself and is refused.
    if (change < 2 || change >= waves)
      report.Add("enemyAppearChangeWaveNo",
                 fmt::format("wave {} is not between 2 and the end point ({})", change, waves));
    // Checked even after a wrong wave number, so that both problems appear in one run.
    CheckTable(*c, "enemyWeightTable2", "enemyIdTable2", enemyOk, report);
  }
  if (!c->contains("rootChoiceEvents") || !(*c)["rootChoiceEvents"].is_array()) {
    report.Add("rootChoiceEvents", "missing or not a list");
  } else {
    if ((*c)["rootChoiceEvents"].empty()) report.Add("rootChoiceEvents", "no route sets");
    for (const json& path : (*c)["rootChoiceEvents"]) {
      // An entry that is not text is handled like a route set that cannot be loaded, and get is
      // not called on it.
      const auto choice = path.is_string() ? index.loadJson(path.get<std::string>()) : std::nullopt;
      if (!choice || !choice->is_object()) {
        report.Add("rootChoiceEvents", "no route set " + path.dump());
        continue;
      }
      for (const char* key : {"choice1", "choice2", "choice3"}) {
        // A missing key becomes -1, which the range test below then reports.
        const int value = choice->value(key, -1);
        if (value < 0 || value > kLastStageEvent)
          report.Add("rootChoiceEvents", fmt::format("{} {} of {} is no route", key, value, path.dump()));
      }
    }
  }
  // Called only for its report; the number itself is not used.
  Int(*c, "stageBGM", report);
  return problems;
}

// The enemies of the end point are a plain list without weights, so each id is checked but no draw
// is tried. The list must not be empty.
Problems CheckEndPointLayout(const json& document, const std::string& file, int gameLv, const ContentIndex& index) {
  Problems problems;
  Report report(problems, file);
  const json* c = LayoutComponent(document, "StageEndPointDataController", report);
  if (c == nullptr) return problems;
  CheckEnemyList(*c, "enemyAppearTable", gameLv, index, report);
  Int(*c, "bossBGM", report);
  return problems;
}

// Items need only a row in the table. Unlike an enemy's drops they are not tied to a character, so
// EquipType is not tested.
Problems CheckEventLayout(const json& document, const std::string& file, const ContentIndex& index) {
  Problems problems;
  Report report(problems, file);
  const json* c = LayoutComponent(document, "StageEventDataController", report);
  if (c == nullptr) return problems;
  CheckTable(
      *c, "eventDropWeightTable", "eventDropItemIdTable",
      [&](int itemId) {
        return index.tables->itemData.FindItem(itemId) ? std::string() : fmt::format("item {} has no row", itemId);
      },
      report);
  return problems;
}

Problems CheckPictures(const json& document, const std::string& file, const ContentIndex& index) {
  Problems problems;
  Report report(problems, file);
  // A std::function, because the lambda has to call itself by name for the children. It captures
  // by reference and is used only within this call.
  std::function<void(const json&, const std::string&)> walk = [&](const json& object, const std::string& path) {
    if (object.contains("template")) {  // a placed template shows its own pictures
      const std::string placed = object["template"].get<std::string>();
      // The placed template is checked as a document of its own, under its own name. Its problems
      // are then added under the path of the object that places it, so a message names both
      // places.
      const auto document = index.loadJson(placed);
      if (!document) report.Add(path + ".template", "no template \"" + placed + "\"");
      else
        for (const std::string& p : CheckPictures(*document, placed, index)) report.Add(path + ".template", p);
    }
    if (object.contains("components") && object["components"].is_array())
      for (const json& c : object["components"])
        if (c.contains("sprite") && !index.hasPicture(c["sprite"].get<std::string>()))
          report.Add(path + "." + c.value("type", "") + ".sprite", "no picture " + c["sprite"].dump());
    // The path grows with each step down: child "B" of root "A" becomes "A/B", which leads to the
    // object in question even when names repeat elsewhere.
    if (object.contains("children"))
      for (const json& child : object["children"]) walk(child, path + "/" + child.value("name", ""));
  };
  // Walks through however many objects there are; that a template has exactly one root is tested
  // by Root, not here. A document without "objects" gives no problems.
  if (document.contains("objects"))
    for (const json& object : document["objects"]) walk(object, object.value("name", ""));
  return problems;
}

}  // namespace yorunagi::content
