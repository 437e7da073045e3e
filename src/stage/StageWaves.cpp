// The layouts' building of a wave: enemies into the battle, event figures into the scene.
#include <iostream>

#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "battle/EnemyBase.hpp"
#include "foundation/GamePlayManager.hpp"
#include "platform/scene/SceneFile.hpp"
#include "stage/StageLayouts.hpp"
#include "stage/StageScene.hpp"

namespace yorunagi {

using namespace platform;
using StageEventType = GameUtility::StageEventType;

namespace {

// Null when either the tagged object or its component is missing; the wave builders then create no
// enemies.
BattlePartController* FindBattle() {
  GameObject* found = GameObject::FindWithTag("BattlePart");
  return found != nullptr ? found->GetComponent<BattlePartController>() : nullptr;
}

StageScene* FindStage() {
  GameObject* found = GameObject::FindWithTag("StageScene");
  return found != nullptr ? found->GetComponent<StageScene>() : nullptr;
}

// Falls back to Normal when no stage scene was found, so a wave can still be built.
GamePlayManager::GameLv StageGameLv(const StageScene* stage) {
  return stage != nullptr ? stage->gameLv : GamePlayManager::GameLv::Normal;
}

}  // namespace

// ---- enemies ---------------------------------------------------------------------------------

bool CreateWaveEnemy(int enemyId, GameUtility::GameLv gameLv, GameObject* parent, BattlePartController& battle) {
  // The level name comes before "Enemy" and the id after it, so each level has its own template:
  // id 12 ends in "Enemy12".
  const std::string path = "EnemyObjects/" + GameUtility::GetStageLvName(gameLv) + "Enemy" + std::to_string(enemyId);
  std::string error;
  auto enemyTemplate = SceneFile::LoadTemplate(path, error);
  // A template that fails to load is reported and gives false. The wave builders ignore that
  // result and go on to the next enemy.
  if (enemyTemplate == nullptr) {
    std::cerr << "Stage layout: " << error << "\n";
    return false;
  }
  GameObject* enemy = GameObject::Instantiate(*enemyTemplate, parent);
  auto* base = enemy->GetComponent<EnemyBase>();
  if (base == nullptr) return false;
  base->Id = enemyId;
  battle.enemys.push_back(base);
  return true;
}

// ---- battle wave -----------------------------------------------------------------------------

void StageBattleDataController::CreateStageBattleObjects(int num) {
  stageScene = FindStage();
  battlePartController = FindBattle();
  // Requested before the battle check, so the music is asked for even without a battle.
  GameUtility::RequestBGM(stageBGM);
  if (battlePartController == nullptr) return;
  // num counts draws, not enemies: three draws with one 0 among them give at most two enemies.
  for (int i = 0; i < num; ++i) {
    const int id = GetEnemyAppearId();
    // A table that cannot draw leaves the enemy out rather than fighting a made-up one.
    if (id == 0) continue;
    CreateWaveEnemy(id, StageGameLv(stageScene), enemyObjectsParent, *battlePartController);
  }
}

// ---- end point -------------------------------------------------------------------------------

void StageEndPointDataController::CreateStageEndPointObjects() {
  stageScene = FindStage();
  battlePartController = FindBattle();
  if (isBossLogo) GameUtility::RequestBGM(bossBGM);
  if (battlePartController == nullptr) return;
  // No draw here: the whole table appears, and an id listed twice gives two enemies.
  for (const int id : enemyAppearTable)
    CreateWaveEnemy(id, StageGameLv(stageScene), enemyObjectsParent, *battlePartController);
}

// ---- event wave ------------------------------------------------------------------------------

void StageEventDataController::CreateEventObject(StageEventType eventType) {
  stageScene = FindStage();
  if (stageScene == nullptr) return;
  const int figure = EventFigureIndex(eventType);
  // A negative index means the event has no figure. Leaving here also keeps it from turning into a
  // huge number in the cast below.
  if (figure < 0) return;
  const auto& templates = stageScene->eventObjectTemplates;
  GameObject* created = nullptr;
  // A missing template leaves created null without returning, because a drop event must still draw
  // its item.
  if (static_cast<std::size_t>(figure) < templates.size() && templates[figure] != nullptr) {
    created = GameObject::Instantiate(*templates[figure], eventObjectParent);
    created->SetActive(true);
  }
  if (eventType == GameUtility::DropItemEvent) {
    // The weight and id tables run in parallel. An index past the end of the ids, such as 2 with
    // two ids, counts as no item and gives 0.
    const auto index = GameUtility::TryLotteryIndex(eventDropWeightTable);
    // Nothing to draw: the event finds no item.
    stageScene->eventDropItemId = index && *index < eventDropItemIdTable.size() ? eventDropItemIdTable[*index] : 0;
  }
  if (created == nullptr) return;
  // Figure 4 is placed at x 0, taking only height and depth from its parent, and starts a
  // DamageEventEffect where the others use EventEffect.
  if (figure == 4) {
    const float parentY = eventObjectParent != nullptr ? eventObjectParent->transform().position().y : 0.0f;
    const float parentZ = eventObjectParent != nullptr ? eventObjectParent->transform().position().z : 0.0f;
    created->transform().SetPosition({0.0f, parentY, parentZ});
    if (auto* trap = created->GetComponent<DamageEventEffect>()) trap->ShowDamageEventEffect();
  } else if (auto* effect = created->GetComponent<EventEffect>()) {
    effect->ShowEventEffect();
  }
}

}  // namespace yorunagi
