#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "foundation/SaveData.hpp"

namespace yorunagi {
namespace {

// Derives each field from n, so items differ but every run gets the same data. For n = 7: itemId
// 107, itemRareLv 4, itemType 3, equipNo 9, equipType 2, exOption1 17 and exOption3 12.
ItemData SampleItem(int n) {
  ItemData item;
  item.itemGetTime = "2026/12/23 " + std::to_string(n % 24) + ":34:56";
  item.itemId = 100 + n;
  item.itemRareLv = 1 + n % 4;
  item.itemType = 1 + n % 5;
  item.itemBuildUp = n % 10;
  // For n from 0 to 4 itemType runs from 1 to 5, so these items get five different equipNo values;
  // later ones share 9.
  item.equipNo = n < 5 ? item.itemType : 9;
  item.equipType = 1 + n % 3;
  item.lockType = n % 2;
  item.normalOption = n % 7;
  item.exOption1 = 10 + n % 30;
  item.exOption2 = 11 + n % 30;
  item.exOption3 = n % 3 ? 12 : 0;
  item.exOption4 = 0;
  return item;
}

std::vector<ItemData> SampleItems(int count, int first) {
  std::vector<ItemData> items;
  for (int i = 0; i < count; ++i) items.push_back(SampleItem(first + i));
  return items;
}

// The largest store a player can have: full inventory, three full boxes, every record.
void FillStore() {
  SaveData::Clear();
  for (const SaveKeys::Entry& entry : SaveKeys::All()) {
    if (entry.kind == SaveKeys::Kind::Int) SaveData::SetInt(entry.name, 12345);
  }
  SaveData::Set(SaveKeys::Inventory(), SampleItems(24, 0));
  // Starting at box * 40 keeps the numbers apart: box 1 holds n = 40 to 79, clear of the
  // inventory's 0 to 23.
  for (int box = 1; box <= SaveKeys::kItemBoxCount; ++box)
    SaveData::Set(SaveKeys::ItemBox(box), SampleItems(40, box * 40));
  for (int character = 1; character <= SaveKeys::kCharacterCount; ++character) {
    SaveData::Set(SaveKeys::SkillSettingOf(character), SkillSetting{1, 2, 3, 4, 5, 6});
    SkillTreeData tree;
    // Character 2 gets ids 2001 to 2060, so no two characters share an id.
    for (int id = 1; id <= 60; ++id) tree.openIdList.push_back(character * 1000 + id);
    tree.passiveSkillList = std::vector<int>(tree.openIdList.begin(), tree.openIdList.begin() + 30);
    tree.battleSkillList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    SaveData::Set(SaveKeys::SkillTreeOf(character), tree);
  }
  WorldStageData stages;
  for (int stage = 1; stage <= 30; ++stage) {
    stages.clearNormalStageList.push_back(stage);
    stages.clearHardStageList.push_back(stage);
  }
  stages.clearRandomStageList = {1, 2, 3, 2, 1};
  SaveData::Set(SaveKeys::WorldStages(), stages);
  GameStatistics totals{12, 3456, 9999999, 999999, 999999, {}};
  for (int id = 1; id <= 150; ++id) totals.totalGetItemTypes.push_back(id);
  SaveData::Set(SaveKeys::Statistics(), totals);
  SaveData::Set(SaveKeys::OnlineUser(), OnlineUserData{"abcdefghijklmna1", "abcdefghijklmnop"});
}

// A folder on the same disk as the working directory (not a memory file system), so
// the figure includes a real flush.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::current_path() / "bench-save-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    // The folder has to be redirected before FillStore changes any values.
    SaveData::SetFolder(folder_);
    FillStore();
  }
  ~BenchFolder() {
    SaveData::UseDefaultFolder();
    std::error_code code;
    // The error_code overload reports a failed delete without throwing, which matters inside a
    // destructor.
    std::filesystem::remove_all(folder_, code);
  }

 private:
  std::filesystem::path folder_;
};

// A save to the disk and back: write, fsync and rename, as the save writer does them.
void BM_SaveFullStore(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    if (!SaveData::SaveAndWait()) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(SaveData::GetSaveJson().size() + 4);
}
BENCHMARK(BM_SaveFullStore)->Unit(benchmark::kMillisecond);

// What a save costs the frame that asks for it: the file bytes made and handed to the writer.
void BM_SaveHandOver(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    SaveData::Save();
    state.PauseTiming();
    SaveData::FinishSaving();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveHandOver)->Unit(benchmark::kMicrosecond);

// Everything Save does except touching the disk.
void BM_EncodeFullStore(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(SaveData::GetSaveJson());
}
BENCHMARK(BM_EncodeFullStore)->Unit(benchmark::kMicrosecond);

void BM_LoadFullStore(benchmark::State& state) {
  BenchFolder folder;
  SaveData::SaveAndWait();
  for (auto _ : state) SaveData::UpdateSaveData();
}
BENCHMARK(BM_LoadFullStore)->Unit(benchmark::kMicrosecond);

// One item drop: read the inventory, add an item, write the list back.
void BM_ItemDropRoundTrip(benchmark::State& state) {
  BenchFolder folder;
  // 23 items leave room for one more, so the timed append brings the list to the full 24.
  SaveData::Set(SaveKeys::Inventory(), SampleItems(23, 0));
  for (auto _ : state) {
    std::vector<ItemData> items = SaveData::Get(SaveKeys::Inventory());
    items.push_back(SampleItem(99));
    SaveData::Set(SaveKeys::Inventory(), items);
    // Taking the item off again returns the list to 23 for the next pass; otherwise it would grow
    // with every iteration. One pass thus costs one Get and two Sets.
    items.pop_back();
    SaveData::Set(SaveKeys::Inventory(), items);
  }
}
BENCHMARK(BM_ItemDropRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yorunagi
