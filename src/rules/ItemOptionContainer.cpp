#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

void ItemOptionContainer::ResetContainer() {
  for (int slot = Weapon; slot <= Pet; ++slot) {
    *NormalOptionField(slot) = 0;
    ExOptionsField(slot)->clear();
  }
}

int ItemOptionContainer::NormalOption(int slot) const {
  const int* field = const_cast<ItemOptionContainer*>(this)->NormalOptionField(slot);
  return field ? *field : 0;
}

const std::vector<int>& ItemOptionContainer::ExOptions(int slot) const {
  static const std::vector<int> kNone;
  const std::vector<int>* field = const_cast<ItemOptionContainer*>(this)->ExOptionsField(slot);
  return field ? *field : kNone;
}

void ItemOptionContainer::SetNormalOption(int slot, int normalOption) {
  if (int* field = NormalOptionField(slot)) *field = normalOption;
}

void ItemOptionContainer::AddExOption(int slot, int exOption) {
  if (std::vector<int>* field = ExOptionsField(slot)) field->push_back(exOption);
}

int* ItemOptionContainer::NormalOptionField(int slot) {
  switch (slot) {
    case Weapon: return &weaponNormalOption;
    case Clothes: return &clothesNormalOption;
    case Gauntlet: return &gauntletNormalOption;
    case Soul: return &soulNormalOption;
    case Pet: return &petNormalOption;
    default: return nullptr;
  }
}

std::vector<int>* ItemOptionContainer::ExOptionsField(int slot) {
  switch (slot) {
    case Weapon: return &weaponOptions;
    case Clothes: return &clothesOptions;
    case Gauntlet: return &gauntletOptions;
    case Soul: return &soulOptions;
    case Pet: return &petOptions;
    default: return nullptr;
  }
}

}  // namespace yorunagi
