#include <benchmark/benchmark.h>

#include "foundation/DataTables.hpp"
#include "foundation/Localize.hpp"

namespace yorunagi {
namespace {

// All twelve shipped tables, as the game reads them once at start-up.
void BM_LoadAllTables(benchmark::State& state) {
  for (auto _ : state) {
    DataTables tables;
    const auto problems = tables.LoadAll();
    if (!problems.empty()) {
      state.SkipWithError(problems.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// A text lookup walks the text table from the top; the last key is the worst case.
// Panels fetch a few dozen texts when they open.
void BM_LocalizeLastTextKey(benchmark::State& state) {
  const Entity_LocalizeTextData& texts = DataTables::Shared().localizeTextData;
  if (texts.sheets.empty() || texts.sheets.front().list.empty()) {
    state.SkipWithError("text table did not load");
    return;
  }
  const std::string key = texts.sheets.front().list.back().Key;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Localize::Lookup(&texts, key, Localize::kEnglishCode));
  }
}
BENCHMARK(BM_LocalizeLastTextKey);

}  // namespace
}  // namespace yorunagi
