/*
 * Checks and applies a skill placement on records passed in by the caller; it keeps no state and
 * stores nothing itself.
 */
#include "edit/SkillLoadout.hpp"

#include <algorithm>

namespace yorunagi {

bool SkillLoadout::IsSlotOpen(int slotNo, const WorldStageData& world) {
  if (slotNo >= 1 && slotNo <= 3) return true;
  if (slotNo < 4 || slotNo > kSlotCount) return false;
  // Slot 5 gives 100 + 2 = 102, the stage whose clear opens it.
  const int stageId = 100 + (slotNo - 3);
  const auto& clears = world.clearNormalStageList;
  return std::find(clears.begin(), clears.end(), stageId) != clears.end();
}

bool SkillLoadout::IsUnlocked(int skillNo, const SkillTreeData& tree) {
  const auto& unlocked = tree.battleSkillList;
  return std::find(unlocked.begin(), unlocked.end(), skillNo) != unlocked.end();
}

int SkillLoadout::SlotOf(const SkillSetting& setting, int skillNo) {
  for (int slot = kSlotCount; slot >= 1; --slot) {
    if (setting.Slot(slot) == skillNo) return slot;
  }
  return 0;
}

bool SkillLoadout::Place(SkillSetting& setting, int slotNo, int skillNo, const SkillTreeData& tree,
                         const WorldStageData& world) {
  // All checks come before the first write, so a refusal leaves the setting untouched.
  if (skillNo < 1 || skillNo > kSkillCount || !IsSlotOpen(slotNo, world) || !IsUnlocked(skillNo, tree)) return false;
  // Both values are read before the write, which would overwrite the previous skill. If the skill
  // was in no slot, the previous one drops out.
  const int oldSlot = SlotOf(setting, skillNo);
  const int previous = setting.Slot(slotNo);
  setting.SetSlot(slotNo, skillNo);
  if (oldSlot != 0 && oldSlot != slotNo) setting.SetSlot(oldSlot, previous);
  return true;
}

}  // namespace yorunagi
