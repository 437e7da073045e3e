/*
 * Runs the item page: a grid over one list at a time (the inventory or a box), an info window for
 * one item, and a modal panel that confirms a build-up, sale or move. Taps set the selection, the
 * store checks and changes the items, and the grid, info window and soul figure are then redrawn
 * from it. Selections are indices into the shown list, so they hold only while that list keeps its
 * order. One gate, modal, holds back other taps while a window is open. Initialize has to run
 * first, as it loads the store and builds the cells.
 */
#include "edit/ItemEditController.hpp"

#include <algorithm>

#include "edit/CharacterEditController.hpp"
#include "edit/ItemInfoText.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/OptionalWidgets.hpp"

namespace yorunagi {
namespace {

using SE = GameUtility::SEType;
using Outcome = ItemStore::Outcome;

std::string Text(const std::string& key) { return GamePlayManager::LocalizeText(key); }

// Opens a colour tag; a text that starts with it has to add the closing tag itself.
const std::string kHighlight = "<color=#ffc800ff>";

}  // namespace

// Cells fill rows left to right; the row is the whole part of index / cells per row.
platform::Vector2 ItemEditController::CellOffset(int index) const {
  // max keeps a row length of zero from dividing by zero; the cells then form a single column.
  // With 5 cells per row, index 7 lands in row 1, column 2.
  const int row = index / std::max(1, itemGridRow);
  const int column = index % std::max(1, itemGridRow);
  return {static_cast<float>(column) * itemGridOneX, static_cast<float>(row) * itemGridOneY};
}

void ItemEditController::Initialize() {
  itemMode = ItemMode::Inventory;
  itemMultiSelectMode = ItemMultiSelectMode::Off;
  store.Load();
  // The header may sit in a hidden window: the search includes inactive objects.
  if (editParent == nullptr) editParent = platform::GameObject::FindObjectOfType<EditParent>(true);
  useCharacterNo = editParent != nullptr ? editParent->useCharacterNo : SaveData::Get(SaveKeys::SelectCharacter);
  // Set after Load, so the header's soul figure stands over whatever Load put there.
  if (editParent != nullptr) store.soulPoint = editParent->soulPoint;
  // The cells have to exist before UpdateGrid below, which skips the ones it can't find.
  BuildGrid();
  selectItemBoxNo = 1;
  SetInteractable(changeInventoryModeButton, false);
  SetInteractable(changeItemBoxModeButton, true);
  SetActive(itemBoxMenu, false);
  SetActive(itemInfoWindow, false);
  SetActive(itemSortSelectPanel, false);
  SetActive(itemModalPanel, false);
  SetActive(itemMultiSelectCommand, false);
  HideItemSelectCursor();
  UpdateGrid();
  UpdateSoulText();
}

void ItemEditController::BuildGrid() {
  // The cells are built once and reused when Initialize runs again. If the template fails to load,
  // the map stays empty and the next Initialize tries again.
  if (!gridItems.empty() || gridContent == nullptr) return;
  std::string error;
  const std::shared_ptr<platform::GameObject> cellTemplate = platform::SceneFile::LoadTemplate(gridItemTemplate, error);
  if (cellTemplate == nullptr) return;
  // Rounds up, so a partly filled last row counts: 23 cells at 5 per row give (23 + 4) / 5 = 5
  // rows.
  const int rows = (gridItemMax + itemGridRow - 1) / itemGridRow;
  if (platform::RectTransform* rect = gridContent->rectTransform()) {
    // itemGridOneY is the step to the next row and has to be negative for the height to come out
    // positive: 5 rows of -100 give 500.
    rect->sizeDelta.y = static_cast<float>(rows) * -itemGridOneY;
  }
  for (int index = 0; index < gridItemMax; ++index) {
    platform::GameObject* cell = platform::GameObject::Instantiate(*cellTemplate, gridContent);
    // UpdateGrid and ItemShinyEffectAnimationPlay look cells up by this name, so its form has to
    // stay the same in all three places.
    cell->name = "GridItem" + std::to_string(index);
    if (platform::RectTransform* rect = cell->rectTransform()) {
      rect->anchoredPosition = CellOffset(index);
    }
    auto* gridItem = cell->GetComponent<GridItem>();
    // A cell without the component stays out of the map and gets no tap listener, and the lookups
    // pass over it.
    if (gridItem == nullptr) continue;
    gridItems[cell->name] = gridItem;
    // index is captured by value, so each cell keeps its own number after the loop has moved on.
    gridItem->itemButton->onClick.AddListener([this, index] { OnGridItem(index); });
  }
  // Badges and the cursor draw above the cells.
  for (platform::GameObject* badge : equipIcons) badge->SetAsLastSibling();
  selectCursor->SetAsLastSibling();
}

// Redraws each cell from the store and the selection, so callers change those first and then call
// this. It does not touch the shine, which has its own method.
void ItemEditController::UpdateGrid() {
  const std::vector<ItemData>& list = ShownList();
  const int count = static_cast<int>(list.size());
  for (int index = 0; index < gridItemMax; ++index) {
    const auto found = gridItems.find("GridItem" + std::to_string(index));
    if (found == gridItems.end()) continue;
    GridItem* cell = found->second;
    // A hand-edited list longer than the grid shows its first cells only.
    const bool shown = index < count;
    cell->gameObject().SetActive(shown);
    // A hidden cell keeps its old picture and marks; they are set again before it is next shown.
    if (!shown) continue;
    const ItemData& item = list[static_cast<std::size_t>(index)];
    SetActive(cell->lockIcon, item.lockType == 1);
    SetActive(cell->buildUpIcon, item.itemBuildUp > 0);
    if (cell->buildUpText != nullptr) cell->buildUpText->text = "+" + std::to_string(item.itemBuildUp);
    // Ticks are matched by position in the list, not by item, which is why a change of order has
    // to clear them first.
    SetActive(cell->checkIcon,
              std::find(itemMultiSelectList.begin(), itemMultiSelectList.end(), index) != itemMultiSelectList.end());
    cell->itemImage->SetSprite(GameUtility::GetItemIconName(item.itemId));
  }
  if (itemMode == ItemMode::Inventory) {
    headerText->text =
        Text("Word_Inventory") + " (" + std::to_string(count) + " / " + std::to_string(ItemStore::kInventoryMax) + ")";
  } else {
    headerText->text = Text("Word_ItemBox") + " " + std::to_string(selectItemBoxNo) + " (" + std::to_string(count) +
                       " / " + std::to_string(ItemStore::kItemBoxMax) + ")";
  }
  // Badges sit at the item's place in the list, so they have to follow each redraw.
  UpdateEquipItemIcon();
}

// Badge 0 belongs to slot 1. If the inventory item at index 7 has equipNo 1, that badge moves to
// CellOffset(7). In box mode no item is looked for, so all badges are hidden.
void ItemEditController::UpdateEquipItemIcon() {
  for (int slot = 1; slot <= static_cast<int>(equipIcons.size()); ++slot) {
    platform::GameObject* badge = equipIcons[static_cast<std::size_t>(slot - 1)];
    int found = -1;
    if (itemMode == ItemMode::Inventory) {
      const auto& list = store.inventoryList;
      const auto it = std::find_if(list.begin(), list.end(), [slot](const ItemData& i) { return i.equipNo == slot; });
      if (it != list.end()) found = static_cast<int>(it - list.begin());
    }
    // -1 means that nothing is worn in the slot; an index past the grid has no cell to carry the
    // badge.
    if (found < 0 || found >= gridItemMax) {
      badge->SetActive(false);
      continue;
    }
    if (platform::RectTransform* rect = badge->rectTransform()) {
      rect->anchoredPosition = CellOffset(found);
    }
    badge->SetActive(true);
  }
}

// Kept apart from UpdateGrid so that a redraw after a tick or a lock does not restart running
// shines. Code that changes the list or its order calls both.
void ItemEditController::ItemShinyEffectAnimationPlay() {
  const std::vector<ItemData>& list = ShownList();
  for (int index = 0; index < static_cast<int>(list.size()) && index < gridItemMax; ++index) {
    const auto found = gridItems.find("GridItem" + std::to_string(index));
    if (found == gridItems.end()) continue;
    GridItem* cell = found->second;
    // Rarity 4 and above shines.
    const bool shines = list[static_cast<std::size_t>(index)].itemRareLv >= 4;
    // The shine keeps its own tint; the animation drives only its alpha.
    cell->shinyImage->color.a = shines ? 1.0f : 0.0f;
    // Switched off as well as on: a cell may now hold a plainer item, and a running animation
    // would go on driving the alpha set above.
    cell->shinyEffectAnimator->enabled = shines;
    if (shines) cell->shinyEffectAnimator->Play("Shine");
  }
}

void ItemEditController::ShowItemSelectCursor(int index) {
  if (platform::RectTransform* rect = selectCursor->rectTransform()) {
    rect->anchoredPosition = CellOffset(index);
  }
  selectCursor->SetActive(true);
}

void ItemEditController::HideItemSelectCursor() { SetActive(selectCursor, false); }

// Leaving the page (another tab, the edit area closed) closes whatever was open on it: a window
// left open would come back over an item that is no longer shown and keep the grid locked.
void ItemEditController::ResetItemEditUI() {
  HideSubWindows();
  HideItemSelectCursor();
  HideItemInfoWindow();
  ResetItemMultiSelectMode();
}

// A tap has two meanings. In multi-select mode it ticks or unticks the cell; otherwise it selects
// the item and opens its info window.
void ItemEditController::OnGridItem(int indexNo) {
  if (modal.IsWindowOpen()) return;
  const ItemData* item = store.ItemAt(ShownListNo(), indexNo);
  if (item == nullptr) return;
  if (itemMultiSelectMode == ItemMultiSelectMode::On) {
    // Worn and locked items can't be ticked, which keeps them out of a joint sale or move.
    if (item->equipNo != ItemData::kNotEquipped || item->lockType != 0) return;
    const auto found = std::find(itemMultiSelectList.begin(), itemMultiSelectList.end(), indexNo);
    if (found != itemMultiSelectList.end()) {
      // Removes the entry equal to indexNo, not the one at that position: with 4, 9 and 2 ticked,
      // a tap on 9 leaves 4 and 2.
      std::erase(itemMultiSelectList, indexNo);
    } else {
      itemMultiSelectList.push_back(indexNo);
    }
    UpdateGrid();
    GameUtility::RequestSE(SE::Tap1);
    return;
  }
  if (indexNo == selectItemIndex && isOpenItemInfo) return;
  // Set before UpdateItemInfo, which finds its item through this index.
  selectItemIndex = indexNo;
  itemInfoScrollView->ScrollToTop();
  ShowItemSelectCursor(indexNo);
  UpdateItemInfo();
  if (!isOpenItemInfo) {
    isOpenItemInfo = true;
    itemInfoWindow->SetActive(true);
  }
  // In a box the button is hidden altogether; UpdateCommandButtons merely dims it for an inventory
  // item that can't be worn.
  SetActive(&itemInfoEquipButton->gameObject(), itemMode == ItemMode::Inventory);
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::UpdateItemInfo() {
  const ItemData* item = store.ItemAt(ShownListNo(), selectItemIndex);
  if (item == nullptr) return;
  itemInfoIcon->SetSprite(GameUtility::GetItemIconName(item->itemId));
  const bool locked = item->lockType == 1;
  itemInfoLockText->text = Text(locked ? "Word_Locked" : "Word_Unlocked");
  // Sprite 0 is the open lock and sprite 1 the closed one, so both have to be bound.
  if (itemInfoLockIcon != nullptr && itemInfoLockSprites.size() >= 2)
    itemInfoLockIcon->SetSprite(itemInfoLockSprites[locked ? 1 : 0]);
  // If the style is not found, the image keeps the colour it had.
  if (const platform::Color* color = platform::Styles::Shared().FindColor(locked ? "Vermilion" : "Slate")) {
    itemInfoLockImage->color = *color;
  }
  itemInfoRankText->text = GameUtility::GetItemRareLvText(item->itemRareLv);
  const ItemStore::Row* row = store.RowOf(*item);
  if (row == nullptr) {
    // An item the tables no longer know: shown, never used.
    itemInfoNameText->text = ItemInfoText::UnknownNameText();
    itemInfoBuildUpText->text.clear();
    itemInfoDetailText->text.clear();
  } else {
    itemInfoBuildUpText->text = ItemInfoText::BuildUpText(*item, *row);
    itemInfoNameText->text = ItemInfoText::NameText(*item, *row);
    itemInfoDetailText->text = ItemInfoText::DetailText(*item, *row);
  }
  // Runs for unknown items too, so the buttons are not left as the previous item set them.
  UpdateCommandButtons(*item);
}

void ItemEditController::UpdateCommandButtons(const ItemData& item) {
  // Selling and moving share this one rule, so their buttons go on and off together.
  const bool free = store.CheckMovable(item) == Outcome::Done;
  SetInteractable(itemInfoBuildUpButton, store.CanBuildUp(item));
  SetInteractable(itemInfoEquipButton, itemMode == ItemMode::Inventory && store.CanEquip(item, useCharacterNo));
  SetInteractable(itemInfoSellButton, free);
  SetInteractable(itemInfoMoveButton, free);
}

// selectItemIndex keeps its value. Since isOpenItemInfo is now false, OnGridItem takes a tap on
// the same cell as a new selection.
void ItemEditController::HideItemInfoWindow() {
  if (!isOpenItemInfo) return;
  isOpenItemInfo = false;
  HideItemSelectCursor();
  itemInfoWindow->SetActive(false);
}

// Closes whichever window is open, without a sound and without asking the gate whether it accepts
// a tap, unlike the windows' own close buttons.
void ItemEditController::HideSubWindows() {
  modal.CloseWindow();
  SetActive(itemModalPanel, false);
  SetActive(itemSortSelectPanel, false);
}

void ItemEditController::OnCloseItemInfoWindow() {
  if (modal.IsWindowOpen()) return;
  HideItemInfoWindow();
}

void ItemEditController::OnItemInfoEquipButton() {
  if (modal.IsWindowOpen() || itemMode != ItemMode::Inventory) return;
  const Outcome outcome = store.Equip(selectItemIndex, useCharacterNo);
  // An empty selection is passed over in silence, while other refusals are answered with the
  // cancel sound below.
  if (outcome == Outcome::NoItem) return;
  if (outcome == Outcome::Done) {
    UpdateGrid();
    UpdateItemInfo();
    // The character panel shows the worn items and the numbers that come from them, so both of its
    // pages are refilled at once.
    if (CharacterEditController* character = CharacterEditController::Find()) {
      character->UpdateEquipInfo();
      character->UpdateStatusInfo();
    }
  }
  GameUtility::RequestSE(outcome == Outcome::Done ? SE::ItemGet : SE::Cancel);
}

void ItemEditController::OnChangeInventoryMode() {
  // Refused while the info window is open, because its buttons act on an index into the list now
  // shown.
  if (isOpenItemInfo || modal.IsWindowOpen() || itemMode == ItemMode::Inventory) return;
  // Changed before the calls below, since they draw whatever list the mode selects.
  itemMode = ItemMode::Inventory;
  gridScrollView->ScrollToTop();
  SetInteractable(changeInventoryModeButton, false);
  SetInteractable(changeItemBoxModeButton, true);
  SetActive(itemBoxMenu, false);
  HideItemSelectCursor();
  ResetItemMultiSelectMode();
  // Still needed after the reset above, which returns without a redraw when nothing was being
  // selected.
  UpdateGrid();
  ItemShinyEffectAnimationPlay();
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnChangeItemBoxMode() {
  if (isOpenItemInfo || modal.IsWindowOpen() || itemMode == ItemMode::ItemBox) return;
  itemMode = ItemMode::ItemBox;
  gridScrollView->ScrollToTop();
  SetInteractable(changeInventoryModeButton, true);
  SetInteractable(changeItemBoxModeButton, false);
  SetActive(itemBoxMenu, true);
  // Button 0 stands for box 1. The button of the box on show is switched off, and selectItemBoxNo
  // is kept from the last visit to the boxes.
  for (int no = 1; no <= static_cast<int>(changeItemBoxButtons.size()); ++no) {
    SetInteractable(changeItemBoxButtons[static_cast<std::size_t>(no - 1)], no != selectItemBoxNo);
  }
  HideItemSelectCursor();
  ResetItemMultiSelectMode();
  UpdateGrid();
  ItemShinyEffectAnimationPlay();
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnChangeItemBoxNo(int no) {
  // Box numbers run from 1 to kBoxCount; anything else, or the box already shown, is ignored.
  if (modal.IsWindowOpen() || no == selectItemBoxNo || no < 1 || no > ItemStore::kBoxCount) return;
  // The box buttons answer while an item's info is open; the window goes, since its item (and
  // what its buttons would act on) belongs to the box being left.
  HideItemInfoWindow();
  selectItemBoxNo = no;
  gridScrollView->ScrollToTop();
  for (int other = 1; other <= static_cast<int>(changeItemBoxButtons.size()); ++other) {
    SetInteractable(changeItemBoxButtons[static_cast<std::size_t>(other - 1)], other != no);
  }
  HideItemSelectCursor();
  ResetItemMultiSelectMode();
  UpdateGrid();
  ItemShinyEffectAnimationPlay();
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnShowItemSortSelectWindow() {
  if (isOpenItemInfo || modal.IsWindowOpen()) return;
  modal.OpenWindow();
  HideItemSelectCursor();
  // Ticks are list positions, and after sorting they would point at other items.
  ResetItemMultiSelectMode();
  itemSortSelectPanel->SetActive(true);
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnItemSortSelectDoneButton(int buttonNo) {
  // The sort window and the item modal share one gate, so the panel itself is tested to be sure
  // that the tap belongs to this window.
  if (!modal.AcceptsWindowTap() || !itemSortSelectPanel->activeSelf()) return;
  modal.CloseWindow();
  store.Sort(ShownListNo(), buttonNo);
  UpdateGrid();
  ItemShinyEffectAnimationPlay();
  itemSortSelectPanel->SetActive(false);
  GameUtility::RequestSE(SE::Tap2);
}

void ItemEditController::OnItemSortSelectCloseButton() {
  if (!modal.AcceptsWindowTap() || !itemSortSelectPanel->activeSelf()) return;
  modal.CloseWindow();
  itemSortSelectPanel->SetActive(false);
  GameUtility::RequestSE(SE::Cancel);
}

void ItemEditController::OnItemInfoBuildUpButton() { ShowItemModalWindow(ModalCommand::BuildUp); }

void ItemEditController::OnItemInfoSellButton() { ShowItemModalWindow(ModalCommand::Sell); }

void ItemEditController::OnItemInfoMoveButton() { ShowItemModalWindow(ModalCommand::Move); }

void ItemEditController::ShowItemModalWindow(ModalCommand command) {
  if (modal.IsWindowOpen()) return;
  const ItemData* item = store.ItemAt(ShownListNo(), selectItemIndex);
  // A row-less item has no commands.
  if (item == nullptr || store.RowOf(*item) == nullptr) return;
  // Opened after the checks: with the gate open and no panel on screen, the page's other handlers
  // would refuse their taps.
  modal.OpenWindow();
  switch (command) {
    case ModalCommand::BuildUp:
      itemModalHeaderText->text = Text("Word_ModalTitle1");
      UpdateItemModalByPowerUp();
      itemModalBuildUpEffect->HideBuildUpEffect();  // re-armed, and no sparkle left over from the last build-up
      break;
    case ModalCommand::Sell:
      itemModalHeaderText->text = Text("Word_ModalTitle2");
      UpdateItemModalBySell();
      break;
    case ModalCommand::Move:
      itemModalHeaderText->text = Text("Word_ModalTitle3");
      UpdateItemModalByMove();
      break;
  }
  // Clears the message that an earlier refusal may have left.
  itemModalErrorText->text.clear();
  itemModalPanel->SetActive(true);
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnHideItemModalWindow() {
  if (!modal.AcceptsWindowTap() || !itemModalPanel->activeSelf()) return;
  modal.CloseWindow();
  itemModalPanel->SetActive(false);
  GameUtility::RequestSE(SE::Cancel);
}

// Face 1 is the build-up, face 2 the sale and face 3 the move; one shows at a time.
void ItemEditController::ShowFace(int faceNo) {
  itemModalInterface1->SetActive(faceNo == 1);
  itemModalInterface2->SetActive(faceNo == 2);
  itemModalInterface3->SetActive(faceNo == 3);
}

void ItemEditController::UpdateItemModalByPowerUp() {
  const ItemData* item = store.ItemAt(ShownListNo(), selectItemIndex);
  const ItemStore::Row* row = item != nullptr ? store.RowOf(*item) : nullptr;
  if (row == nullptr) return;
  itemModalIcon->SetSprite(GameUtility::GetItemIconName(item->itemId));
  itemModalItemName->text = ItemInfoText::NameText(*item, *row);
  itemModalBuildUpMax = row->MaxBuildUp;
  itemModalBuildUpNum = item->itemBuildUp;
  // The lowest target is one level up: 4 for an item at 3 of 10. At 10 of 10 it is held at 10, and
  // with a maximum of 0 it is 1. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp does not allow.
  itemModalBuildUpMin = std::clamp(itemModalBuildUpNum + 1, 1, std::max(1, itemModalBuildUpMax));
  itemModalBuildUpNextNum = itemModalBuildUpMin;
  itemModalBuildUpOneCost = row->BuildCost;
  UpdateBuildUpLevelText();
  ShowFace(1);
}

void ItemEditController::UpdateBuildUpLevelText() {
  const bool canBuild = itemModalBuildUpNum < itemModalBuildUpMax;
  if (canBuild) {
    itemModalBuildUpNumText->text = kHighlight + GameUtility::ItemLabelText(Text("Word_Build"), true) + "</color> + " +
                                    std::to_string(itemModalBuildUpNum) + "  >> <color=lime>+ " +
                                    std::to_string(itemModalBuildUpNextNum) + "</color>";
    // The cost covers the levels between now and the target: from 3 to 7 at 50 each it is 50 * 4 =
    // 200.
    itemModalBuildUpCostText->text =
        std::to_string(itemModalBuildUpOneCost * (itemModalBuildUpNextNum - itemModalBuildUpNum));
  } else {
    itemModalBuildUpNumText->text = kHighlight + GameUtility::ItemLabelText(Text("Word_BuildMax"), true) +
                                    "</color> + " + std::to_string(itemModalBuildUpNum);
    itemModalBuildUpCostText->text = "-----";
  }
  itemModalBuildUpButton->SetActive(canBuild);
}

void ItemEditController::ChangeBuildUpTarget(int delta) {
  // With one level left, as at 9 of 10, the lowest target is already the maximum and there is
  // nothing to choose. The test also keeps the bounds of the clamp below in order.
  if (!modal.AcceptsWindowTap() || itemModalBuildUpMin >= itemModalBuildUpMax) return;
  // Steps stop at the bounds. For an item at 3 of 10 with target 4, +10 gives 10 and -10 from
  // there gives 4 again.
  itemModalBuildUpNextNum = std::clamp(itemModalBuildUpNextNum + delta, itemModalBuildUpMin, itemModalBuildUpMax);
  UpdateBuildUpLevelText();
  itemModalErrorText->text.clear();
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnItemModalLevelDown10() { ChangeBuildUpTarget(-10); }

void ItemEditController::OnItemModalLevelDown1() { ChangeBuildUpTarget(-1); }

void ItemEditController::OnItemModalLevelUp1() { ChangeBuildUpTarget(1); }

void ItemEditController::OnItemModalLevelUp10() { ChangeBuildUpTarget(10); }

void ItemEditController::OnItemModalBuildUp() {
  if (!modal.AcceptsWindowTap() || !itemModalPanel->activeSelf()) return;
  // The store is given the level to reach, not the number of levels to add.
  const Outcome outcome = store.BuildUp(ShownListNo(), selectItemIndex, itemModalBuildUpNextNum);
  // These two refusals leave the window open with a message, so the player can pick a lower target
  // or close it.
  if (outcome == Outcome::NotEnoughSoul || outcome == Outcome::AtMaxBuildUp) {
    itemModalErrorText->text = Text(outcome == Outcome::NotEnoughSoul ? "Word_SoulError" : "Word_BuildError");
    GameUtility::RequestSE(SE::Cancel);
    return;
  }
  if (outcome != Outcome::Done) return;
  UpdateSoulText();
  UpdateGrid();
  UpdateItemInfo();
  // The window stays open and starts from the new level: after a build-up to 7 of 10, the next
  // target is 8.
  UpdateItemModalByPowerUp();
  const ItemData* built = store.ItemAt(ShownListNo(), selectItemIndex);
  // The status page is refilled just for an inventory item that is worn; a build-up of any other
  // item leaves it alone.
  if (built != nullptr && itemMode == ItemMode::Inventory && built->equipNo != ItemData::kNotEquipped) {
    if (CharacterEditController* character = CharacterEditController::Find()) character->UpdateStatusInfo();
  }
  itemModalBuildUpEffect->ShowBuildUpEffect();
  GameUtility::RequestSE(SE::Tap3);
}

// Lets sale and move treat one item and many alike: outside multi-select mode the answer is a list
// with the single selected index.
std::vector<int> ItemEditController::Selection() const {
  if (itemMultiSelectMode == ItemMultiSelectMode::On) return itemMultiSelectList;
  return {selectItemIndex};
}

// Names the single item, or gives the number of ticked items in multi-select mode.
std::string ItemEditController::SelectionTitle() const {
  if (itemMultiSelectMode == ItemMultiSelectMode::On) {
    return kHighlight +
           GamePlayManager::LocalizeFormat("Word_SelectedCount", std::to_string(itemMultiSelectList.size())) +
           "</color>";
  }
  const ItemData* item = store.ItemAt(ShownListNo(), selectItemIndex);
  const ItemStore::Row* row = item != nullptr ? store.RowOf(*item) : nullptr;
  const std::string name =
      row != nullptr ? GamePlayManager::LocalizeName(row->NameKey) : ItemInfoText::UnknownNameText();
  return kHighlight + GameUtility::LabelText(name) + "</color>";
}

void ItemEditController::UpdateItemModalBySell() {
  int price = 0;
  for (const int index : ItemStore::DescendingValid(Selection(), static_cast<int>(ShownList().size()))) {
    const ItemData& item = ShownList()[static_cast<std::size_t>(index)];
    // Items that CheckMovable refuses add nothing: of three worth 100, 50 and 30 with the second
    // refused, the price is 130.
    if (store.CheckMovable(item) == Outcome::Done) price += store.RowOf(item)->SellValue;
  }
  itemModalSellMessage->text = SelectionTitle() + Text("Word_Sell");
  itemModalSellGetPointText->text = std::to_string(price);
  ShowFace(2);
}

void ItemEditController::UpdateItemModalByMove() {
  // From the inventory the player picks a box by its button; from a box there is one target, the
  // inventory. The two button sets below follow from that.
  const bool toBox = itemMode == ItemMode::Inventory;
  itemModalMoveMessage->text = SelectionTitle() + Text(toBox ? "Word_MoveBox" : "Word_MoveInventory");
  itemModalMoveType1->SetActive(toBox);
  itemModalMoveType2->SetActive(!toBox);
  ShowFace(3);
}

void ItemEditController::OnItemModalSell() {
  if (!modal.AcceptsWindowTap() || !itemModalPanel->activeSelf()) return;
  modal.CloseWindow();
  int gained = 0;
  // The price in the window was a preview. The sale works from the selection again, and the soul
  // figure is read back from the store in AfterListChange.
  store.Sell(ShownListNo(), Selection(), gained);
  itemModalPanel->SetActive(false);
  AfterListChange();
  GameUtility::RequestSE(SE::Tap3);
}

void ItemEditController::MoveSelection(int toListNo) {
  if (!modal.AcceptsWindowTap() || !itemModalPanel->activeSelf()) return;
  const std::vector<int> selection = Selection();
  const Outcome outcome = store.Move(ShownListNo(), toListNo, selection);
  // The window stays open with the message, so another box can be tried. The refusals after this
  // one leave it open too, but give just the sound.
  if (outcome == Outcome::NoRoom) {
    itemModalErrorText->text = toListNo == ItemStore::kInventory
                                   ? Text("Word_MoveError2")
                                   : Text("Word_ItemBox") + std::to_string(toListNo) + Text("Word_MoveError1");
    GameUtility::RequestSE(SE::Cancel);
    return;
  }
  if (outcome != Outcome::Done) {
    GameUtility::RequestSE(SE::Cancel);
    return;
  }
  modal.CloseWindow();
  itemModalPanel->SetActive(false);
  AfterListChange();
  GameUtility::RequestSE(SE::Tap3);
}

void ItemEditController::OnItemModalMoveSetButton(int buttonNo) {
  // A box number serves as the list number too, so button 2 moves the selection to list 2. The
  // range check keeps out the inventory's own number and boxes that don't exist.
  if (itemMode != ItemMode::Inventory || buttonNo < 1 || buttonNo > ItemStore::kBoxCount) return;
  MoveSelection(buttonNo);
}

void ItemEditController::OnItemModalMoveDoneButton() {
  if (itemMode != ItemMode::ItemBox) return;
  MoveSelection(ItemStore::kInventory);
}

// After a sale or move the old positions may belong to other items, so ticks, selection and info
// window are dropped before the grid is drawn again.
void ItemEditController::AfterListChange() {
  ResetItemMultiSelectMode();
  selectItemIndex = -1;
  HideItemSelectCursor();
  HideItemInfoWindow();
  UpdateGrid();
  UpdateSoulText();
  ItemShinyEffectAnimationPlay();
}

void ItemEditController::OnItemInfoLockButton() {
  // The lock stays as it is while a window over it asks to confirm a command.
  if (modal.IsWindowOpen()) return;
  // UpdateItemInfo also resets the command buttons, which matters here because a lock decides
  // whether the item may be sold or moved.
  if (store.ToggleLock(ShownListNo(), selectItemIndex) == Outcome::Done) {
    UpdateGrid();
    UpdateItemInfo();
  }
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnShowItemMultiSelectCommandButton() {
  // Refused while the info window is open, so that a single selection and a multiple one are not
  // active together.
  if (isOpenItemInfo || modal.IsWindowOpen() || itemMultiSelectMode == ItemMultiSelectMode::On) return;
  itemMultiSelectMode = ItemMultiSelectMode::On;
  itemMultiSelectCommand->SetActive(true);
  itemMultiSelectMessage->gameObject().SetActive(true);
  HideItemSelectCursor();
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::OnItemMultiSelectCommandCloseButton() {
  if (modal.IsWindowOpen()) return;
  ResetItemMultiSelectMode();
}

void ItemEditController::ResetItemMultiSelectMode() {
  // Returns early when there is nothing to undo, which spares callers a second redraw of the grid.
  if (itemMultiSelectMode == ItemMultiSelectMode::Off && itemMultiSelectList.empty()) return;
  itemMultiSelectMode = ItemMultiSelectMode::Off;
  SetActive(itemMultiSelectCommand, false);
  // Emptied before UpdateGrid, which draws the check marks from this list.
  itemMultiSelectList.clear();
  UpdateGrid();
}

void ItemEditController::OnItemMultiSelectSellButton() { ShowMultiSelectModalWindow(ModalCommand::Sell); }

void ItemEditController::OnItemMultiSelectMoveButton() { ShowMultiSelectModalWindow(ModalCommand::Move); }

void ItemEditController::ShowMultiSelectModalWindow(ModalCommand command) {
  // A build-up needs one item and one target level, so it is not offered for several items.
  if (modal.IsWindowOpen() || itemMultiSelectList.empty() || command == ModalCommand::BuildUp) return;
  modal.OpenWindow();
  if (command == ModalCommand::Sell) {
    itemModalHeaderText->text = Text("Word_ModalTitle4");
    UpdateItemModalBySell();
  } else {
    itemModalHeaderText->text = Text("Word_ModalTitle5");
    UpdateItemModalByMove();
  }
  itemModalErrorText->text.clear();
  itemModalPanel->SetActive(true);
  GameUtility::RequestSE(SE::Tap1);
}

void ItemEditController::UpdateSoulText() {
  if (editParent == nullptr) return;
  // Initialize takes the header's figure over the store's, so a header left behind here would
  // bring the old total back.
  editParent->soulPoint = store.soulPoint;
  editParent->UpdateSoulPoint();
}

void ItemEditController::Register() {
  using platform::ComponentRegistry;
  // BuildGrid looks for this component in each copy of the cell template, so it is registered
  // along with the page that builds the cells.
  ComponentRegistry::Register<GridItem>("GridItem");
  const std::string type = "ItemEditController";
  ComponentRegistry::Register<ItemEditController>(type);
  using C = ItemEditController;
  // These are the handlers that scene buttons reach by name. Taps on grid cells are missing from
  // the list because BuildGrid attaches them to each cell as it is made.
  SCENE_HANDLER(C, OnChangeInventoryMode);
  SCENE_HANDLER(C, OnChangeItemBoxMode);
  SCENE_HANDLER(C, OnChangeItemBoxNo);
  SCENE_HANDLER(C, OnShowItemSortSelectWindow);
  SCENE_HANDLER(C, OnItemSortSelectDoneButton);
  SCENE_HANDLER(C, OnItemSortSelectCloseButton);
  SCENE_HANDLER(C, OnCloseItemInfoWindow);
  SCENE_HANDLER(C, OnItemInfoEquipButton);
  SCENE_HANDLER(C, OnItemInfoBuildUpButton);
  SCENE_HANDLER(C, OnItemInfoSellButton);
  SCENE_HANDLER(C, OnItemInfoMoveButton);
  SCENE_HANDLER(C, OnHideItemModalWindow);
  SCENE_HANDLER(C, OnItemModalLevelDown10);
  SCENE_HANDLER(C, OnItemModalLevelDown1);
  SCENE_HANDLER(C, OnItemModalLevelUp1);
  SCENE_HANDLER(C, OnItemModalLevelUp10);
  SCENE_HANDLER(C, OnItemModalBuildUp);
  SCENE_HANDLER(C, OnItemModalSell);
  SCENE_HANDLER(C, OnItemModalMoveSetButton);
  SCENE_HANDLER(C, OnItemModalMoveDoneButton);
  SCENE_HANDLER(C, OnItemInfoLockButton);
  SCENE_HANDLER(C, OnShowItemMultiSelectCommandButton);
  SCENE_HANDLER(C, OnItemMultiSelectCommandCloseButton);
  SCENE_HANDLER(C, OnItemMultiSelectSellButton);
  SCENE_HANDLER(C, OnItemMultiSelectMoveButton);
}

}  // namespace yorunagi
