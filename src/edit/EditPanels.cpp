/*
 * Drives the header, panels, pages and menu buttons of the edit area through pointers that may
 * each be null. Initialize fills the panels, Choose and Show switch between them, Open restarts a
 * page's animation, and Close drops half-done choices and asks for a save. Nothing is stored here:
 * the caller keeps the menu shown and passes it in.
 */
#include "edit/EditPanels.hpp"

#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/widgets/OptionalWidgets.hpp"

namespace yorunagi {

void EditPanels::Initialize() const {
  if (header != nullptr) {
    // Comes first because the item panel copies the character number and soul points from the
    // header in its own Initialize.
    header->LoadFromSave();
    header->CheckMovieAd();
  }
  if (character != nullptr) character->Initialize();
  if (item != nullptr) item->Initialize();
  if (skill != nullptr) skill->Initialize();
  if (character == nullptr) return;
  character->UpdateEquipInfo();
  character->UpdateSkillInfo();
  character->UpdateStatusInfo();
}

void EditPanels::Show(EditMenu from, EditMenu to) const {
  // A panel is reset when it is really left. With from equal to to, nothing is reset, but buttons
  // and pages are still set.
  if (from == EditMenu::Character && to != EditMenu::Character && character != nullptr) character->CloseDetailWindow();
  if (from == EditMenu::SkillEdit && to != EditMenu::SkillEdit && skill != nullptr) skill->ResetSkillEditUI();
  if (from == EditMenu::ItemEdit && to != EditMenu::ItemEdit && item != nullptr) item->ResetItemEditUI();
  if (to == EditMenu::ItemEdit && item != nullptr) item->ItemShinyEffectAnimationPlay();
  if (to == EditMenu::Character && character != nullptr) character->CharacterImagePlayAnimation();
  SetInteractable(characterButton, to != EditMenu::Character);
  SetInteractable(itemButton, to != EditMenu::ItemEdit);
  SetInteractable(skillButton, to != EditMenu::SkillEdit);
  SetActive(characterPage, to == EditMenu::Character);
  SetActive(itemPage, to == EditMenu::ItemEdit);
  SetActive(skillPage, to == EditMenu::SkillEdit);
}

// shown is the caller's own variable, overwritten once Show has used its old value.
void EditPanels::Choose(EditMenu& shown, EditMenu to) const {
  if (shown == to) return;
  Show(shown, to);
  shown = to;
  GameUtility::RequestSE(GameUtility::SEType::Tap2);
}

// Leaves pages and buttons as they are and starts just the animation; SkillEdit has none.
void EditPanels::Open(EditMenu menu) const {
  if (menu == EditMenu::Character && character != nullptr) character->CharacterImagePlayAnimation();
  if (menu == EditMenu::ItemEdit && item != nullptr) item->ItemShinyEffectAnimationPlay();
}

void EditPanels::Close() const {
  if (character != nullptr) character->CloseDetailWindow();
  if (item != nullptr) item->ResetItemEditUI();
  if (skill != nullptr) skill->ResetSkillEditUI();
  // The player is done editing: what was put on, built up or opened reaches the file now, not only
  // when the scene is left (a game closed at home would lose it).
  if (GamePlayManager* play = GamePlayManager::Instance()) play->FlgSave();
}

}  // namespace yorunagi
