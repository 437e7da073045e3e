// Every data table loader over the same text (each checks its own header first).
#include "foundation/DataTables.hpp"
#include "support/FuzzInput.hpp"

namespace {

// Offers one input to the loaders of twelve table types in turn. Load builds a new Table for each
// call, so rows read for one type can't affect the next.
template <class Table>
void Load(std::string_view text) {
  Table table;
  yorunagi::TableLoader::LoadText(table, text, "fuzz.csv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorunagi;
  // Load takes only a view, so this string has to outlive the calls below.
  const std::string text = fuzz::Text(data, size);
  Load<Entity_ItemData>(text);
  Load<Entity_EnemyData>(text);
  Load<Entity_EnemySkillData>(text);
  Load<Entity_SkillData>(text);
  Load<Entity_LvData>(text);
  Load<Entity_SkillTreeItemData>(text);
  Load<Entity_StageData>(text);
  Load<Entity_ResultReward>(text);
  Load<Entity_HelpData>(text);
  Load<Entity_EventTextData>(text);
  Load<Entity_LocalizeNameData>(text);
  Load<Entity_LocalizeTextData>(text);
  return 0;
}
