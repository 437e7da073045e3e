/*
 * Reads the stage's layout data from JSON, makes the weighted draws from it and animates the
 * scenery light. Route sets arrive through ReadSceneValue, either written inline or loaded from a
 * file, and both ways end in RootChoiceEventReader. Paired weight and id tables are matched by
 * position: a draw picks an index from the weights and looks up the id at the same place. A draw
 * that cannot be made gives 0. RegisterStageLayoutComponents ties the component types to their
 * names and adds the size checks for some of these tables.
 */
#include "stage/StageLayouts.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "foundation/GamePlayManager.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/widgets/SpriteRenderer.hpp"

namespace yorunagi {

using namespace platform;
using StageEventType = GameUtility::StageEventType;

namespace {

// ReadEvent knows just the kinds in this list, so a new kind has to be added here before a route
// set can use it, by name or by number.
const std::vector<std::pair<std::string, StageEventType>>& EventNames() {
  static const std::vector<std::pair<std::string, StageEventType>> names{
      {"HpUpEvent", GameUtility::HpUpEvent},       {"SpUpEvent", GameUtility::SpUpEvent},
      {"HpSpUpEvent", GameUtility::HpSpUpEvent},   {"DropItemEvent", GameUtility::DropItemEvent},
      {"BattleEnemy1", GameUtility::BattleEnemy1}, {"BattleEnemy2", GameUtility::BattleEnemy2},
      {"BattleEnemy3", GameUtility::BattleEnemy3}, {"BattleEnemy4", GameUtility::BattleEnemy4},
      {"BattleEnemy5", GameUtility::BattleEnemy5}, {"DamageEvent1", GameUtility::DamageEvent1},
      {"DamageEvent2", GameUtility::DamageEvent2},
  };
  return names;
}

// Takes a kind by its name or by its enum number, and a number counts only if it belongs to a
// listed kind. On failure `out` keeps its old value.
bool ReadEvent(const nlohmann::json& value, StageEventType& out) {
  for (const auto& [name, type] : EventNames()) {
    if ((value.is_string() && value.get<std::string>() == name) ||
        (value.is_number_integer() && value.get<int>() == static_cast<int>(type))) {
      out = type;
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- route sets ------------------------------------------------------------------------------

struct RootChoiceEventReader {
  // {"choice1": "HpUpEvent", "choice2": ..., "choice3": ...}
  static bool Read(JsonReader reader, RootChoiceEvent& out) {
    // The two arrays run in step: keys[i] is read into fields[i], so their order must match.
    StageEventType* fields[3] = {&out.choice1, &out.choice2, &out.choice3};
    const char* keys[3] = {"choice1", "choice2", "choice3"};
    if (!reader.node().is_object()) {
      reader.Fail("", "a route set is {\"choice1\", \"choice2\", \"choice3\"} or a file path");
      return false;
    }
    // Stops at the first bad route. `out` may then be partly filled, which is why both callers
    // drop the set when this returns false.
    for (int i = 0; i < 3; ++i) {
      if (!reader.Has(keys[i])) {
        reader.Fail(keys[i], "missing");
        return false;
      }
      if (!ReadEvent(reader.node()[keys[i]], *fields[i])) {
        reader.Fail(keys[i], "unknown route " + JsonReader::Quote(reader.node()[keys[i]]));
        return false;
      }
    }
    // "type" is allowed because a set stored as a component in a template carries its type name
    // beside the choices.
    reader.RejectUnknown({"choice1", "choice2", "choice3", "comment", "type"});
    return reader.ok();
  }
};

std::optional<RootChoiceEvent> RootChoiceEvent::Load(const std::string& resourcePath, std::string& error) {
  const auto json = Resources::LoadJson(resourcePath + ".json", error);
  if (!json) return std::nullopt;
  return FromJson(*json, resourcePath + ".json", error);
}

std::optional<RootChoiceEvent> RootChoiceEvent::FromJson(const nlohmann::json& json, const std::string& fileName,
                                                         std::string& error) {
  // A route set is a plain {"choice1", ...} object or a template whose root carries it as a component.
  const nlohmann::json* fields = &json;
  // The "objects" key tells a template from a plain set. From here `fields` stays null until a
  // fitting component turns up, and that null is the sign for the error below.
  if (json.is_object() && json.contains("objects")) {
    fields = nullptr;
    const auto& objects = json["objects"];
    if (objects.is_array() && !objects.empty() && objects[0].is_object() && objects[0].contains("components") &&
        objects[0]["components"].is_array()) {
      // Looks at the first object only. The loop does not stop at a match, so with several
      // RootChoiceEvent components the last one is used.
      for (const auto& component : objects[0]["components"])
        if (component.is_object() && component.value("type", "") == "RootChoiceEvent") fields = &component;
    }
    if (fields == nullptr) {
      error = fileName + ": no RootChoiceEvent on its root object";
      return std::nullopt;
    }
  }
  JsonReader reader(*fields, fileName);
  RootChoiceEvent set;
  if (!RootChoiceEventReader::Read(reader, set)) {
    error = reader.error();
    return std::nullopt;
  }
  return set;
}

// ---- draws ---------------------------------------------------------------------------------

int StageBattleDataController::GetEnemyAppearId() const {
  const GamePlayManager* play = GamePlayManager::Instance();
  const int waveNum = play != nullptr ? play->waveNum : 1;
  // A change wave of 0 keeps the first tables for the whole run. With 5, waves 1 to 4 draw from
  // the first pair and wave 5 onwards from the second.
  const bool second = enemyAppearChangeWaveNo != 0 && waveNum >= enemyAppearChangeWaveNo;
  const std::vector<int>& weights = second ? enemyWeightTable2 : enemyWeightTable1;
  const std::vector<int>& ids = second ? enemyIdTable2 : enemyIdTable1;
  const auto index = GameUtility::TryLotteryIndex(weights);
  // The index comes from the weights, so it is checked against the id table before use. An empty
  // result or an index past the ids gives 0.
  if (!index || *index >= ids.size()) return 0;
  return ids[*index];
}

// Both traps share figure 4. Battle kinds give -1, so test the result before using it as an index.
int StageEventDataController::EventFigureIndex(StageEventType eventType) {
  switch (eventType) {
    case GameUtility::HpUpEvent: return 0;
    case GameUtility::SpUpEvent: return 1;
    case GameUtility::HpSpUpEvent: return 2;
    case GameUtility::DropItemEvent: return 3;
    case GameUtility::DamageEvent1:
    case GameUtility::DamageEvent2: return 4;
    default: return -1;
  }
}

// ---- random stages ---------------------------------------------------------------------------

bool RandomStageData::checkTriggerEvent() const { return RandomSource::Shared().Range(0, 99) <= baseEventRate; }

int RandomStageData::GetRandomStageNo(GameUtility::GameLv gameLv) const {
  const bool hard = gameLv == GameUtility::GameLv::Hard;
  // Only Normal and Hard have tables; another level gives 0 without a draw.
  if (!hard && gameLv != GameUtility::GameLv::Normal) return 0;
  const auto& weights = hard ? randomEventWeightTableByHard : randomEventWeightTableByNormal;
  const auto& stages = hard ? randomEventTableByHard : randomEventTableByNormal;
  const auto index = GameUtility::TryLotteryIndex(weights);
  // The two tables may differ in length, so an index past the stage table also ends as 0.
  return index && *index < stages.size() ? stages[*index] : 0;
}

// ---- light -----------------------------------------------------------------------------------

void StageLight::Start() {
  // Update works from these saved values and not from its own last result, so the swing does not
  // drift. They have to be taken before the first Update changes the angle and scale.
  startAngle_ = spotAngle;
  elapsed_ = 0.0f;
  restScale_ = transform().localScale;
}

void StageLight::Update(float deltaSeconds) {
  // One second out to 120 and one second back, for as long as the scene lives.
  elapsed_ = std::fmod(elapsed_ + deltaSeconds, 2.0f);
  // Folds the two seconds into a rise and a fall between 0 and 1: 0.5 and 1.5 seconds both give
  // 0.5. With a start angle of 60 the spread is then 90.
  const float t = elapsed_ <= 1.0f ? elapsed_ : 2.0f - elapsed_;
  spotAngle = startAngle_ + (120.0f - startAngle_) * t;
  // A glow drawn by a picture on the same object breathes with the light.
  if (gameObject().GetComponent<SpriteRenderer>() != nullptr) {
    // The factor runs from 0.85 to 1.15 of the resting size, so the picture is slightly smaller
    // than its set scale at the start of each swing. Z stays as it was.
    const float breath = 0.85f + 0.3f * t;
    transform().localScale = {restScale_.x * breath, restScale_.y * breath, restScale_.z};
  }
}

void StageLight::DrawGeometry(Graphics& graphics, Vector2 offset, const Color* colorOverride) {
  if (rectTransform() == nullptr) return;
  const Affine2D toCanvas = Affine2D::Translation(offset) * transform().LocalToWorld();
  const Rect box = rectTransform()->LocalRect();
  const Vector2 center{box.x + box.width / 2, box.y + box.height / 2};
  // Whole steps of the spread: every ring size is a cached shape, not a new one each frame.
  constexpr float kStepPixels = 6.0f;
  // An angle of 120 fills half the shorter side, and the clamp stops growth at one and a half
  // times that. A box of 200 by 100 at angle 60 gives 50 * 0.5 = 25.
  const float spread = std::min(box.width, box.height) / 2 * std::clamp(spotAngle / 120.0f, 0.0f, 1.5f);
  // Rounds to multiples of 6 and never below 6, so a very narrow light still draws: 25 / 6 rounds
  // to 4 steps, which is a radius of 24.
  const float radius = std::max(kStepPixels, std::round(spread / kStepPixels) * kStepPixels);
  const Color base = colorOverride != nullptr ? *colorOverride : color;
  // Rings fading outwards make the glow.
  constexpr int kRings = 3;
  // Goes from the largest ring to the smallest, each laid over the one before, so the middle
  // gathers the most colour. A radius of 24 gives rings of 24, 16 and 8 with alpha factors of
  // 0.12, 0.18 and 0.24.
  for (int i = kRings; i >= 1; --i) {
    const float f = float(i) / kRings;
    graphics.FillCircle(center, std::round(radius * f), base.WithAlpha(base.a * (0.12f + 0.18f * (1.0f - f))),
                        toCanvas);
  }
}

// The parameter has no name because it only selects this overload by its type. The list is static,
// so the returned reference stays valid.
const platform::SceneEnumList<GameUtility::BGMType>& SceneEnumNames(GameUtility::BGMType) {
  using B = GameUtility::BGMType;
  static const platform::SceneEnumList<B> names{
      {"Boss1", B::Boss1},
      {"Boss2", B::Boss2},
      {"Boss3", B::Boss3},
      {"Ending", B::Ending},
      {"Home", B::Home},
      {"DisasterBoss1", B::DisasterBoss1},
      {"DisasterBoss2", B::DisasterBoss2},
      {"DisasterHome", B::DisasterHome},
      {"DisasterStage1", B::DisasterStage1},
      {"Online", B::Online},
      {"Opening", B::Opening},
      {"Stage1", B::Stage1},
      {"Stage2", B::Stage2},
  };
  return names;
}

void ReadSceneValue(SceneFields& fields, const char* key, std::vector<RootChoiceEvent>& sets) {
  fields.Mark(key);
  JsonReader& reader = fields.reader();
  if (reader.Has(key) && !reader.node()[key].is_array()) reader.Fail(key, "expected a list of route sets");
  const std::size_t count = reader.ArraySize(key);
  // Sets are appended in file order, and reading ends at the first failure; those read before it
  // stay in the list.
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    const nlohmann::json& entry = reader.node()[key][i];
    RootChoiceEvent set;
    // A string is the path of a route-set file without its ending; anything else is read as an
    // inline set.
    if (entry.is_string()) {
      std::string error;
      auto loaded = RootChoiceEvent::Load(entry.get<std::string>(), error);
      if (!loaded) {
        // Load reports through its own error text, so it has to be passed on here under the list's
        // key or the scene's reader would not know of the failure.
        reader.Fail(key, error);
        break;
      }
      set = *loaded;
    } else if (!RootChoiceEventReader::Read(reader.Element(key, i), set)) {
      break;
    }
    sets.push_back(set);
  }
}

// ---- registration ----------------------------------------------------------------------------

void RegisterStageLayoutComponents() {
  ComponentRegistry::Register<StageBattleDataController>(
      "StageBattleDataController", [](StageBattleDataController& c, SceneFields& f) {
        // Compares sizes only when the fields themselves were read without an error, so the first
        // error is not covered by a second one. Three weights with two ids are refused, and a
        // mismatch in the second pair is reported under the first table's key too.
        if (f.ok() && (c.enemyWeightTable1.size() != c.enemyIdTable1.size() ||
                       c.enemyWeightTable2.size() != c.enemyIdTable2.size()))
          f.reader().Fail("enemyIdTable1", "each id table needs one weight per id");
      });
  ComponentRegistry::Register<StageEndPointDataController>("StageEndPointDataController");
  ComponentRegistry::Register<StageEventDataController>(
      "StageEventDataController", [](StageEventDataController& c, SceneFields& f) {
        // The same rule for event drops: each item id needs its weight at the same position.
        if (f.ok() && c.eventDropWeightTable.size() != c.eventDropItemIdTable.size())
          f.reader().Fail("eventDropItemIdTable", "needs one weight per item id");
      });
  ComponentRegistry::Register<RandomStageData>("RandomStageData");
  ComponentRegistry::Register<StageLight>("StageLight");
}

}  // namespace yorunagi
