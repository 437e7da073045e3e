#pragma once

#include <vector>

namespace yorunagi {

// The normal option and EX options of each of the five equipment slots.
class ItemOptionContainer {
 public:
  enum Slot { Weapon = 1, Clothes = 2, Gauntlet = 3, Soul = 4, Pet = 5 };

  int weaponNormalOption = 0;
  int clothesNormalOption = 0;
  int gauntletNormalOption = 0;
  int soulNormalOption = 0;
  int petNormalOption = 0;
  std::vector<int> weaponOptions;
  std::vector<int> clothesOptions;
  std::vector<int> gauntletOptions;
  std::vector<int> soulOptions;
  std::vector<int> petOptions;

  void ResetContainer();

  // Slot accessors by equipment number 1 to 5; any other number has no options.
  int NormalOption(int slot) const;
  const std::vector<int>& ExOptions(int slot) const;
  void SetNormalOption(int slot, int normalOption);
  void AddExOption(int slot, int exOption);

 private:
  // Shared by the const and non-const accessors; nullptr for a number that is not a slot.
  template <class Self>
  static auto* NormalOptionField(Self& self, int slot);
  template <class Self>
  static auto* ExOptionsField(Self& self, int slot);
};

}  // namespace yorunagi
