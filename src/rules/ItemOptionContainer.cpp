/*
 * Maps an equipment number to the matching named member, so callers can loop over slots while the
 * data stays in separate fields. Two private templates hold the mapping, and resetting, reading
 * and writing all go through them. For a number that is not a slot, readers return 0 or an empty
 * list and writers do nothing.
 */
#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

template <class Self>
auto* ItemOptionContainer::NormalOptionField(Self& self, int slot) {
  using Field = decltype(&self.weaponNormalOption);
  switch (slot) {
    case Weapon: return &self.weaponNormalOption;
    case Clothes: return &self.clothesNormalOption;
    case Gauntlet: return &self.gauntletNormalOption;
    case Soul: return &self.soulNormalOption;
    case Pet: return &self.petNormalOption;
    // The null is given the type Field because all returns of an auto function must deduce the
    // same type.
    default: return Field{nullptr};
  }
}

template <class Self>
auto* ItemOptionContainer::ExOptionsField(Self& self, int slot) {
  using Field = decltype(&self.weaponOptions);
  switch (slot) {
    case Weapon: return &self.weaponOptions;
    case Clothes: return &self.clothesOptions;
    case Gauntlet: return &self.gauntletOptions;
    case Soul: return &self.soulOptions;
    case Pet: return &self.petOptions;
    default: return Field{nullptr};
  }
}

void ItemOptionContainer::ResetContainer() {
  // Every number in this range has a field, so the pointers are used without a null check.
  for (int slot = Weapon; slot <= Pet; ++slot) {
    *NormalOptionField(*this, slot) = 0;
    ExOptionsField(*this, slot)->clear();
  }
}

int ItemOptionContainer::NormalOption(int slot) const {
  const int* field = NormalOptionField(*this, slot);
  return field ? *field : 0;
}

const std::vector<int>& ItemOptionContainer::ExOptions(int slot) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<int> kNone;
  const std::vector<int>* field = ExOptionsField(*this, slot);
  return field ? *field : kNone;
}

void ItemOptionContainer::SetNormalOption(int slot, int normalOption) {
  if (int* field = NormalOptionField(*this, slot)) *field = normalOption;
}

void ItemOptionContainer::AddExOption(int slot, int exOption) {
  if (std::vector<int>* field = ExOptionsField(*this, slot)) field->push_back(exOption);
}

}  // namespace yorunagi
