/*
 * Keeps the gains of a stage run within limits, writes pending save data and turns search keys
 * into text in the current language. ResetStageUseData puts the run's counters at their start, and
 * the two Add methods then move them through one clamping helper. The static lookups go through
 * the live instance when there is one, so tables assigned to it take precedence over the shared
 * ones. Each lookup ends in Localize::Lookup with the current language code.
 */
#include "foundation/GamePlayManager.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/Localize.hpp"
#include "foundation/SaveNotices.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

namespace {

int AddWithin(int value, int amount, int max) {
  // Summed in 64 bits because the clamp comes after the addition: 99990 + 20 gives 100010 and is
  // cut to 99999, and even an amount near INT_MAX cannot wrap. A negative amount lowers the count,
  // down to 0 at the least.
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, 0, max));
}

}  // namespace

void GamePlayManager::AddStageSoulCount(int soul) {
  stageSoulCount = AddWithin(stageSoulCount, soul, kMaxStageSoulCount);
}

void GamePlayManager::AddStageItemCount(int items) {
  stageItemCount = AddWithin(stageItemCount, items, kMaxStageItemCount);
}

void GamePlayManager::ResetStageUseData() {
  stageType = StageType::Battle;
  nextEnemyNum = 2;
  waveNum = 1;
  stageSoulCount = 0;
  stageItemCount = 0;
  stageLostItemCount = 0;
}

void GamePlayManager::FlgSave() {
  if (!isFlgSave && !SaveNotices::IsFailing()) return;
  // Cleared before the write starts; if that write fails, SaveNotices::IsFailing lets the next
  // call past the check above although the flag is down.
  isFlgSave = false;
  SaveData::Save();
}

int GamePlayManager::GetLocalizeCode() const { return Localize::CurrentCode(); }

std::string GamePlayManager::GetLocalizeName(std::string_view searchKey) const {
  const LocalizeTable* table = localizeNameData;
  if (table == nullptr) {
    table = &DataTables::Shared().localizeNameData;
  }
  return Localize::Lookup(table, searchKey, GetLocalizeCode());
}

std::string GamePlayManager::GetLocalizeText(std::string_view searchKey) const {
  const LocalizeTable* table = localizeTextData;
  if (table == nullptr) {
    table = &DataTables::Shared().localizeTextData;
  }
  return Localize::Lookup(table, searchKey, GetLocalizeCode());
}

std::string GamePlayManager::LocalizeName(std::string_view searchKey) {
  if (const GamePlayManager* manager = Instance()) {
    return manager->GetLocalizeName(searchKey);
  }
  return Localize::Lookup(&DataTables::Shared().localizeNameData, searchKey, Localize::CurrentCode());
}

std::string GamePlayManager::LocalizeText(std::string_view searchKey) {
  if (const GamePlayManager* manager = Instance()) {
    return manager->GetLocalizeText(searchKey);
  }
  return Localize::Lookup(&DataTables::Shared().localizeTextData, searchKey, Localize::CurrentCode());
}

std::string GamePlayManager::LocalizeFormat(std::string_view searchKey, const std::string& first,
                                            const std::string& second) {
  std::string pattern = LocalizeText(searchKey);
  try {
    // The pattern is known only at run time, so fmt checks it here and throws on a malformed or
    // unmatched place. An argument the pattern does not use is no error, which lets one-place
    // texts leave second empty.
    return fmt::format(fmt::runtime(pattern), first, second);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

int GamePlayManager::LocalizeCode() { return Localize::CurrentCode(); }

void GamePlayManager::RegisterComponent() { platform::ComponentRegistry::Register<GamePlayManager>("GamePlayManager"); }

}  // namespace yorunagi
