/*
 * Plays a made-up fight in the stage scene and sums up how it ended. The optional held by
 * StageSandbox::Current decides whether a load uses it; its overrides then replace the saved
 * character, level, table row and layout. BuildWave turns the enemy ids into an end point layout,
 * and WaveOver turns the enemies' final state into a SandboxOutcome that Report prints.
 * StageStartRequest holds a similar optional for opening a real stage at a chosen wave.
 */
#include "stage/StageSandbox.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include <iostream>

#include "battle/EnemyBase.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/system/QuitRequest.hpp"
#include "stage/StageLayouts.hpp"

namespace yorunagi {

std::optional<int> StageSandbox::ParseCharacter(const std::string& name) {
  std::string lower = name;
  // tolower needs a value in the unsigned char range, so a negative char is converted by the
  // parameter type first.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "samurai" || lower == "1") return 1;
  if (lower == "ninja" || lower == "2") return 2;
  if (lower == "monk" || lower == "3") return 3;
  return std::nullopt;
}

std::optional<StageSandbox>& StageSandbox::Current() {
  static std::optional<StageSandbox> current;
  return current;
}

void StageSandbox::StartLoad(GamePlayManager& play) const {
  // The reset comes before the assignments so that it cannot undo them.
  play.ResetStageUseData();
  play.stageMode = GamePlayManager::StageMode::Stage;
  play.selectStageNo = 0;
}

GamePlayManager::GameLv StageSandbox::GameLevel(GamePlayManager::GameLv stored) const {
  (void)stored;
  return hard ? GamePlayManager::GameLv::Hard : GamePlayManager::GameLv::Normal;
}

const Entity_StageData::Param* StageSandbox::StageRow(const Entity_StageData& table, int stageId) const {
  (void)table;
  (void)stageId;
  return nullptr;
}

std::string StageSandbox::StageName(int shownCharacterNo, const std::string& tableName) const {
  (void)tableName;
  return GameUtility::GetCharacterName(shownCharacterNo) + " vs " + std::to_string(enemyIds.size()) + " yokai";
}

platform::GameObject* StageSandbox::BuildWave(platform::GameObject& parent) const {
  // The first world page's scenery, as the map shows it.
  static constexpr const char* kScenery = "Scenery/Page3";
  platform::GameObject* layout = platform::GameObject::Create("SandboxLayout", &parent);
  auto* endPoint = layout->AddComponent<StageEndPointDataController>();
  endPoint->enemyObjectsParent = layout;
  endPoint->enemyAppearTable = enemyIds;
  // The call takes no arguments, so the parent and the ids have to be set on the component before
  // it.
  endPoint->CreateStageEndPointObjects();
  std::string error;
  // A failed load leaves the layout without a "Scenery" child but still returns the wave;
  // StageScene::LoadStage looks for that name.
  if (auto scenery = platform::SceneFile::LoadTemplate(kScenery, error))
    platform::GameObject::Instantiate(*scenery, layout)->name = "Scenery";
  return layout;
}

void StageSandbox::WaveOver(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies) {
  Report(SandboxOutcome::Of(won, seconds, damageTaken, enemies));
}

void StageSandbox::Report(const SandboxOutcome& outcome) {
  std::cout << outcome.Describe() << std::endl;
  reported = true;
  if (quitWhenDone) platform::QuitRequest::Request();
}

std::optional<int> StageStartRequest::ParseMode(const std::string& name) {
  static const char* const kModes[] = {"stage", "random", "disaster", "online"};
  // The position in kModes is the result, cast later to StageMode, so "disaster" gives 2; the
  // match is case-sensitive.
  for (int i = 0; i < 4; ++i)
    if (name == kModes[i]) return i;
  return std::nullopt;
}

std::optional<StageStartRequest>& StageStartRequest::Current() {
  static std::optional<StageStartRequest> current;
  return current;
}

SandboxOutcome SandboxOutcome::Of(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies) {
  SandboxOutcome outcome;
  outcome.won = won;
  outcome.seconds = seconds;
  outcome.damageTaken = damageTaken;
  outcome.enemyCount = static_cast<int>(enemies.size());
  for (const EnemyBase* enemy : enemies) {
    if (enemy == nullptr) continue;
    // Overkill adds nothing and HP above the maximum counts as no damage: MaxHp 50 gives 50 at Hp
    // -8 and 0 at Hp 60.
    outcome.damageDealt += std::max(0, enemy->MaxHp - std::max(enemy->Hp, 0));
    if (enemy->isDefeat || enemy->Hp <= 0) ++outcome.enemiesDefeated;
  }
  return outcome;
}

std::string SandboxOutcome::Describe() const {
  return fmt::format("battle {}: {:.1f} s, {}/{} yokai defeated, damage dealt {}, damage taken {}",
                     won ? "won" : "lost", seconds, enemiesDefeated, enemyCount, damageDealt, damageTaken);
}

}  // namespace yorunagi
