/*
 * Answers for a run read from the save: character and level come from SaveData on each call, while
 * the table row and stage name pass through and no wave of its own is built.
 */
#include "stage/StageRun.hpp"

#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "stage/StageSandbox.hpp"

namespace yorunagi {

StageRun& StageRun::Current() {
  static StageRun stored;
  auto& sandbox = StageSandbox::Current();
  // Decided anew on each call, so a reference taken while a sandbox is set must not outlive it.
  return sandbox ? static_cast<StageRun&>(*sandbox) : stored;
}

int StageRun::CharacterNo() const { return SaveData::Get(SaveKeys::SelectCharacter); }

int StageRun::Level() const { return SaveData::Get(SaveKeys::CharacterLv); }

const Entity_StageData::Param* StageRun::StageRow(const Entity_StageData& table, int stageId) const {
  return table.FindStage(stageId);
}

std::string StageRun::StageName(int shownCharacterNo, const std::string& tableName) const {
  (void)shownCharacterNo;
  return tableName;
}

platform::GameObject* StageRun::BuildWave(platform::GameObject& parent) const {
  (void)parent;
  return nullptr;
}

void StageRun::WaveOver(bool won, float seconds, int damageTaken, const std::vector<EnemyBase*>& enemies) {
  (void)won;
  (void)seconds;
  (void)damageTaken;
  (void)enemies;
}

}  // namespace yorunagi
