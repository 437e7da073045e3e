/*
 * Builds one table of save keys and their kinds from the same constants and functions game code
 * uses, so the names cannot drift apart; KindOf searches that table by exact name.
 */
#include "foundation/SaveKeys.hpp"

#include <algorithm>

namespace yorunagi {

const std::vector<SaveKeys::Entry>& SaveKeys::All() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list;
    // Nothing ties this list to the constants in the class: a new IntKey must be added here too,
    // or All and KindOf will not know it.
    for (const IntKey& key : {GamePlayStatus, SelectCharacter, LastCharacter, GameLv, CharacterLv, CharacterExp,
                              CharacterPoint, SoulPoint, DaysLeft, DisasterCount, RandomEvent, LastWorldMap, EndingFlg,
                              PrologueFlg, TutorialFlg, SoundFlg, BattleSpeed, AutoSkill}) {
      list.push_back({key.name, Kind::Int, key.absent});
    }
    list.push_back({Inventory().name, Kind::ItemList});
    // Boxes count from 1, so a kItemBoxCount of 3 gives ItemBox1 to ItemBox3.
    for (int box = 1; box <= kItemBoxCount; ++box) list.push_back({ItemBox(box).name, Kind::ItemList});
    for (int character = 1; character <= kCharacterCount; ++character) {
      list.push_back({SkillSettingOf(character).name, Kind::SkillSetting});
      list.push_back({SkillTreeOf(character).name, Kind::SkillTree});
    }
    list.push_back({WorldStages().name, Kind::WorldStage});
    list.push_back({Statistics().name, Kind::Statistics});
    list.push_back({OnlineUser().name, Kind::OnlineUser});
    return list;
  }();
  return entries;
}

std::optional<SaveKeys::Kind> SaveKeys::KindOf(std::string_view name) {
  const auto& all = All();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Entry& entry) { return entry.name == name; });
  if (it == all.end()) return std::nullopt;
  return it->kind;
}

}  // namespace yorunagi
