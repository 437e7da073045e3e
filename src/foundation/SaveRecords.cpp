/*
 * Maps a slot number to one of six named fields, with reading and writing sharing one switch and
 * one range check.
 */
#include "foundation/SaveRecords.hpp"

namespace yorunagi {

// A member pointer belongs to no object, so this const method can serve SetSlot too.
int SkillSetting::*SkillSetting::SlotMember(int slotNo) const {
  switch (slotNo) {
    case 1: return &SkillSetting::skillSet1;
    case 2: return &SkillSetting::skillSet2;
    case 3: return &SkillSetting::skillSet3;
    case 4: return &SkillSetting::skillSet4;
    case 5: return &SkillSetting::skillSet5;
    case 6: return &SkillSetting::skillSet6;
    default: return nullptr;
  }
}

int SkillSetting::Slot(int slotNo) const {
  const auto member = SlotMember(slotNo);
  return member ? this->*member : 0;
}

void SkillSetting::SetSlot(int slotNo, int skillNo) {
  if (const auto member = SlotMember(slotNo)) this->*member = skillNo;
}

}  // namespace yorunagi
