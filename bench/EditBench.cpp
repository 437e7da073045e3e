/*
 * Times the item store, the item sort and the home scene's edit panels against a full save. A
 * FullSave object points SaveData at a temporary folder, writes one inventory and three boxes
 * there, and removes them when its benchmark returns. It has to exist before a store or scene
 * loads, so that they read what it wrote. The sort needs no save and works on generated items.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "app/Registration.hpp"
#include "edit/CharacterEditController.hpp"
#include "edit/ItemEditController.hpp"
#include "edit/ItemSort.hpp"
#include "edit/ItemStore.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/SaveData.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/ServiceHost.hpp"

using namespace yorunagi;

namespace {

// A full store: 24 items carried and 40 in each box, of mixed kinds, ranks and times.
std::vector<ItemData> Items(int count, int seed) {
  std::vector<ItemData> items;
  const auto& rows = DataTables::Shared().itemData.sheets.front().list;
  for (int i = 0; i < count; ++i) {
    // Steps of 7 rows with wrap-around mix the kinds, and the seed shifts the start: in a long
    // enough table seed 0 takes rows 0, 7, 14 and seed 2 takes 2, 9, 16.
    const auto& row = rows[static_cast<std::size_t>((i * 7 + seed) % static_cast<int>(rows.size()))];
    ItemData item;
    item.itemId = row.ItemId;
    item.itemType = row.ItemType;
    item.itemRareLv = row.RareLv;
    item.equipType = row.EquipType;
    item.itemBuildUp = i % 4;
    // Day (10 to 29) and hour (10 to 19) stay two digits, so the texts order by time even as plain
    // strings: i = 23 gives day 13, hour 13.
    item.itemGetTime = "2026/12/" + std::to_string(10 + i % 20) + " 1" + std::to_string(i % 10) + ":00:00";
    item.exOption1 = i % 3;
    items.push_back(item);
  }
  return items;
}

class FullSave {
 public:
  FullSave() {
    // mkdtemp writes the unique name over the X's in place, so the path is kept in a string it can
    // modify.
    folder_ = (std::filesystem::temp_directory_path() / "yorunagi-editbench-XXXXXX").string();
    if (mkdtemp(folder_.data()) == nullptr) return;
    SaveData::SetFolder(folder_);
    SaveData::Set(SaveKeys::TutorialFlg, 1);
    SaveData::Set(SaveKeys::RandomEvent, -1);
    std::vector<ItemData> inventory = Items(24, 0);
    // Equips at most one item per slot: the first of that type with equipNo 9 and equipType 1 or
    // 9. A slot without a match stays empty.
    for (int slot = 1; slot <= 5; ++slot) {
      for (ItemData& item : inventory) {
        if (item.itemType == slot && item.equipNo == 9 && (item.equipType == 1 || item.equipType == 9)) {
          item.equipNo = slot;
          break;
        }
      }
    }
    SaveData::Set(SaveKeys::Inventory(), inventory);
    for (int box = 1; box <= 3; ++box) SaveData::Set(SaveKeys::ItemBox(box), Items(40, box));
  }
  ~FullSave() {
    // SaveData leaves the folder before it is deleted. The error code overload keeps a failed
    // removal from throwing out of the destructor.
    SaveData::UseDefaultFolder();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

// Reading the inventory and the three full boxes from the store, as the panel does at start.
void BM_ItemStoreLoadFull(benchmark::State& state) {
  FullSave save;
  ItemStore store;
  for (auto _ : state) {
    store.Load();
    benchmark::DoNotOptimize(store.inventoryList.data());
  }
}
BENCHMARK(BM_ItemStoreLoadFull)->Unit(benchmark::kMicrosecond);

// One sort of a full box, every button in turn.
void BM_ItemSortFullBox(benchmark::State& state) {
  const std::vector<ItemData> box = Items(40, 2);
  int button = 0;
  for (auto _ : state) {
    // Sorting works in place, so each pass starts from a fresh copy; otherwise later passes would
    // get an already sorted list.
    std::vector<ItemData> list = box;
    ItemSort::Sort(list, button);
    button = (button + 1) % 6;
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_ItemSortFullBox)->Unit(benchmark::kMicrosecond);

// In the home scene with a full store: refilling the grid by switching boxes, and the status page.
void BM_ItemPanelInHome(benchmark::State& state) {
  FullSave save;
  RegisterAllComponents();
  platform::SceneFile::InstallAsFallback();
  ServiceHost::Install();
  auto& scenes = platform::SceneManager::Instance();
  if (!scenes.LoadSceneNow("HomeScene")) {
    state.SkipWithError(scenes.LastError().c_str());
    return;
  }
  scenes.RunFrame(platform::GameTime::kFixedStep);
  auto* items = platform::GameObject::FindObjectOfType<ItemEditController>(true);
  auto* character = CharacterEditController::Find();
  if (items == nullptr || character == nullptr) {
    state.SkipWithError("no edit panels in the home scene");
    return;
  }
  items->OnChangeItemBoxMode();
  const bool statusPage = state.range(0) == 1;
  int box = 1;
  for (auto _ : state) {
    if (statusPage) {
      character->UpdateStatusInfo();
    } else {
      // Goes 1, 2, 3 and back to 1, so each call asks for a different box than the one before.
      box = box % 3 + 1;
      items->OnChangeItemBoxNo(box);
    }
  }
  scenes.Reset();
}
BENCHMARK(BM_ItemPanelInHome)->Arg(0)->Arg(1)->ArgNames({"statusPage"})->Unit(benchmark::kMicrosecond);

// Opening the home scene with the full store: the panels' start (grid built, store read) included.
void BM_HomeWithFullStore(benchmark::State& state) {
  FullSave save;
  RegisterAllComponents();
  platform::SceneFile::InstallAsFallback();
  ServiceHost::Install();
  bench::TimeHomeSceneOpening(state);
}
BENCHMARK(BM_HomeWithFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
