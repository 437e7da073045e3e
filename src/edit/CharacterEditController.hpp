#pragma once

#include <map>
#include <vector>

#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "rules/CharacterStatistics.hpp"
#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

// The character panel: name, picture and level with the equipment, skill and status pages,
// and the character's skill tree opened with character points. Tagged "CharacterEdit".
class CharacterEditController : public platform::ComponentOf<CharacterEditController> {
 public:
  enum class CharacterInfoMode : int { Info = 1, SkillTree = 2 };
  enum class CharacterInfoTitle : int { Equip = 1, Skill = 2, Status = 3 };

  CharacterInfoMode charaInfoMode = CharacterInfoMode::Info;
  CharacterInfoTitle charaInfoTitle = CharacterInfoTitle::Equip;
  int useCharacterNo = 1;
  int characterLv = 1;
  int characterExp = 0;
  SkillTreeData skillTreeData;  // read by the skill panel
  ItemOptionContainer itemOptionContainer;
  CharacterStatistics statistics;  // what the status page shows

  void Initialize();
  void UpdateEquipInfo();
  void UpdateSkillInfo();
  void UpdateStatusInfo();

  // The panel of the loaded scene, shown or hidden (tag search sees active objects only).
  static CharacterEditController* Find();
  static void Register();
};

}  // namespace yorunagi
