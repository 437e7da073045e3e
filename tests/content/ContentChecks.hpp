#pragma once

// Checks of the generated game content (fighter and yokai animation sets, enemy templates,
// stage layouts) against the data tables. Each returns one message per problem, naming the
// file and the field, so a test can show every fault of a broken file at once.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/DataTables.hpp"
#include "platform/motion/AnimationSet.hpp"

namespace yorunagi::content {

using Problems = std::vector<std::string>;

// What the checks look things up in: the tables, the sound clips and which pictures and
// files exist.
struct ContentIndex {
  const DataTables* tables = nullptr;
  std::set<std::string> soundClips;                                           // clip names of assets/Audio/effects.json
  std::function<bool(const std::string&)> hasPicture;                         // a sprite path resolves
  std::function<bool(const std::string&)> hasResource;                        // "<path>.json" exists under assets/
  std::function<std::optional<nlohmann::json>(const std::string&)> loadJson;  // "<path>.json", nullopt when unreadable
  std::function<std::shared_ptr<const platform::AnimationSet>(const std::string&, std::string&)> loadAnimations;
};

// "<Name>_Wait", "_Attack", "_Down" and an "_AttackSkill<s>" per attack skill row of the
// character, with its hits numbered 1..k in time order, k = its damage rates, end event last.
Problems CheckFighterAnimations(const platform::AnimationSet& set, int character, const ContentIndex& index);

// An "EnemyObjects/…" template of one yokai and game level.
Problems CheckEnemyTemplate(const nlohmann::json& document, const std::string& file, const ContentIndex& index);

// The battle, event and end-point layouts of one stage row.
Problems CheckBattleLayout(const nlohmann::json& document, const std::string& file, int gameLv, int waves,
                           const ContentIndex& index);
Problems CheckEndPointLayout(const nlohmann::json& document, const std::string& file, int gameLv,
                             const ContentIndex& index);
Problems CheckEventLayout(const nlohmann::json& document, const std::string& file, const ContentIndex& index);

// Every picture a template or scene file shows (SpriteRenderer and Image sprites).
Problems CheckPictures(const nlohmann::json& document, const std::string& file, const ContentIndex& index);

// A weight table the game can draw from: same length as its ids and a positive total.
bool Drawable(const std::vector<int>& weights, const std::vector<int>& ids);

// "EnemyObjects/Normal/Normal_Enemy<id>" / "StageData/Hard/Hard_Disaster2_Battle".
std::string EnemyTemplatePath(int enemyId, int gameLv);
std::string LayoutPath(int stageId, const std::string& waveKind);
// The stage mode name ("Stage", "Random", "Disaster", "Online") and number of a stage id.
bool SplitStageId(int stageId, std::string& mode, int& number, int& gameLv);

}  // namespace yorunagi::content
