#pragma once

#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// The rules of the six-slot skill loadout: which slots are open and how placing a skill
// swaps it with the slot's previous skill, so a skill stands in one slot at most.
class SkillLoadout {
 public:
  static constexpr int kSkillCount = 15;
  static constexpr int kSlotCount = SkillSetting::kSlotCount;

  // Slots 1 to 3 are always open; 4, 5 and 6 open with the Normal clears of stages 101, 102, 103.
  static bool IsSlotOpen(int slotNo, const WorldStageData& world);
  static bool IsUnlocked(int skillNo, const SkillTreeData& tree);
  // Slot holding the skill, searched from slot 6 down; 0 when none.
  static int SlotOf(const SkillSetting& setting, int skillNo);
  // Places skill `skillNo` into slot `slotNo` (1..6). False, and nothing changes, for a closed
  // slot, a skill out of range or one not yet unlocked.
  static bool Place(SkillSetting& setting, int slotNo, int skillNo, const SkillTreeData& tree,
                    const WorldStageData& world);
};

}  // namespace yorunagi
