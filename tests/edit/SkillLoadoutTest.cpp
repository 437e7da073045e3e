/*
 * Checks the rules for putting battle skills into the six slots: which slots are open for the
 * cleared stages, and how Place swaps skills or refuses without changing the setting.
 */
#include "edit/SkillLoadout.hpp"

#include <gtest/gtest.h>

#include <array>

namespace yorunagi {
namespace {

// Slots count from 1 and the array from 0, hence the shift by one.
SkillSetting Loadout(std::array<int, 6> slots) {
  SkillSetting setting;
  for (int slot = 1; slot <= 6; ++slot) setting.SetSlot(slot, slots[static_cast<std::size_t>(slot - 1)]);
  return setting;
}

TEST(SkillLoadoutTest, PlacingSwapsWithTheSlotsSkillSoEachSkillStandsOnce) {
  SkillTreeData tree;
  tree.battleSkillList = {1, 3, 5, 7};
  WorldStageData world;
  world.clearNormalStageList = {101};
  SkillSetting setting = Loadout({3, 0, 5, 0, 0, 0});
  const struct { int slot, skill; std::array<int, 6> expected; bool placed; } steps[] = {
      {1, 5, {5, 0, 3, 0, 0, 0}, true},
      {2, 7, {5, 7, 3, 0, 0, 0}, true},
      {4, 3, {5, 7, 0, 3, 0, 0}, true},
      {4, 3, {5, 7, 0, 3, 0, 0}, true},   // the slot it already holds
      {5, 1, {5, 7, 0, 3, 0, 0}, false},  // slot 5 is still closed
      {2, 2, {5, 7, 0, 3, 0, 0}, false},  // skill 2 not unlocked
      {2, 16, {5, 7, 0, 3, 0, 0}, false},
  };
  // The steps build on each other, as the setting is carried over. In the first, skill 5 goes from
  // slot 3 to slot 1 and the 3 it displaces takes slot 3.
  for (const auto& step : steps) {
    EXPECT_EQ(SkillLoadout::Place(setting, step.slot, step.skill, tree, world), step.placed)
        << "slot " << step.slot << " skill " << step.skill;
    EXPECT_EQ(setting, Loadout(step.expected)) << "slot " << step.slot << " skill " << step.skill;
  }
}

TEST(SkillLoadoutTest, SlotsFourToSixOpenWithNormalClearsOnly) {
  WorldStageData world;
  world.clearHardStageList = {101, 102, 103};
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(SkillLoadout::IsSlotOpen(slot, world), slot <= 3) << slot;
  // Stage 102 alone opens slot 5 but not 4, so a slot depends on its own stage, not on the number
  // of clears.
  world.clearNormalStageList = {102};
  EXPECT_FALSE(SkillLoadout::IsSlotOpen(4, world));
  EXPECT_TRUE(SkillLoadout::IsSlotOpen(5, world));
  EXPECT_FALSE(SkillLoadout::IsSlotOpen(7, world));
  EXPECT_FALSE(SkillLoadout::IsSlotOpen(0, world));
}

}  // namespace
}  // namespace yorunagi
