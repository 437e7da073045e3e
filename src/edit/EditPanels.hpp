#pragma once

#include "edit/CharacterEditController.hpp"
#include "edit/EditParent.hpp"
#include "edit/ItemEditController.hpp"
#include "edit/SkillEditController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Button.hpp"

namespace yorunagi {

enum class EditMenu : int { Character = 1, ItemEdit = 2, SkillEdit = 3 };

// The edit area as a scene hosts it: the header, the three panels, their pages and the menu
// buttons. Every part is optional, so a scene without one of them still starts.
struct EditPanels {
  EditParent* header = nullptr;
  CharacterEditController* character = nullptr;
  ItemEditController* item = nullptr;
  SkillEditController* skill = nullptr;
  platform::GameObject* characterPage = nullptr;
  platform::GameObject* itemPage = nullptr;
  platform::GameObject* skillPage = nullptr;
  platform::Button* characterButton = nullptr;
  platform::Button* itemButton = nullptr;
  platform::Button* skillButton = nullptr;

  // The header and the character panel first: the others read its skill tree; its pages
  // fill once all are ready.
  void Initialize() const;
  // Leaves `from` (dropping a half-done item or skill choice) and shows `to` with its button off.
  void Show(EditMenu from, EditMenu to) const;
  // A menu button: shows `to` in place of `shown`, with its tap, unless `to` is shown already.
  void Choose(EditMenu& shown, EditMenu to) const;
  // The area opens again on `menu`.
  void Open(EditMenu menu) const;
  // The area closes: half-done choices are dropped, the windows open on its pages close and the
  // pending edits are written to the file.
  void Close() const;
};

}  // namespace yorunagi
