#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/EditParent.hpp"
#include "edit/ItemStore.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/InputGate.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"
#include "services/BuildUpEffect.hpp"

namespace yorunagi {

// One cell of the item grid: references only, filled by the panel.
class GridItem : public platform::ComponentOf<GridItem> {
 public:
  SCENE_OBJECT(checkIcon);
  SCENE_OBJECT(lockIcon);
  SCENE_REF(platform::Image, itemImage);
  SCENE_OBJECT(buildUpIcon);
  SCENE_OPTIONAL_REF(platform::Text, buildUpText);  // the badge's "+3"
  SCENE_REF(platform::Button, itemButton);
  SCENE_REF(platform::Image, shinyImage);
  SCENE_REF(platform::Animator, shinyEffectAnimator);
};

// The item panel of the edit area: a 40-cell grid over the inventory and the three boxes,
// sorting, the info window with equipping and locking, and the build-up, sell and move
// window for one item or a multi-selection. The rules and the store live in ItemStore.
class ItemEditController : public platform::ComponentOf<ItemEditController> {
 public:
  enum class ItemMode : int { Inventory = 1, ItemBox = 2 };
  enum class ItemMultiSelectMode : int { Off = 1, On = 2 };

  ItemStore store;
  ItemMode itemMode = ItemMode::Inventory;
  int selectItemBoxNo = 1;
  int selectItemIndex = -1;
  ItemMultiSelectMode itemMultiSelectMode = ItemMultiSelectMode::Off;
  std::vector<int> itemMultiSelectList;
  bool isOpenItemInfo = false;
  platform::InputGate modal;  // the sort panel or the modal window over the panel
  // Plain pointers: clearing the map does not destroy the cells, and a cell destroyed elsewhere
  // leaves a dangling entry here.
  std::map<std::string, GridItem*> gridItems;
  int itemModalBuildUpMin = 0;
  int itemModalBuildUpMax = 0;
  int itemModalBuildUpNum = 0;
  int itemModalBuildUpNextNum = 0;
  int itemModalBuildUpOneCost = 0;
  EditParent* editParent = nullptr;  // the header, found by its tag at start
  // ItemStore::CanEquip compares a character number with the EquipType of the item's table row,
  // unless the item is open to every character.
  int useCharacterNo = 1;

  SCENE_VALUE(int, itemGridRow, 4);
  SCENE_VALUE(float, itemGridOneX, 84.0f);
  SCENE_VALUE(float, itemGridOneY, -100.0f);
  // Separate from the store's kInventoryMax and kItemBoxMax, so raising those limits does not add
  // cells to the grid.
  SCENE_VALUE(int, gridItemMax, 40);
  SCENE_VALUE(std::string, gridItemTemplate, "UI/Edit/ItemGridCell");

  SCENE_REF(platform::Text, headerText);
  SCENE_OBJECT(gridContent);
  SCENE_REF(platform::ScrollView, gridScrollView);
  SCENE_REF(platform::Button, changeInventoryModeButton);
  SCENE_REF(platform::Button, changeItemBoxModeButton);
  SCENE_REFS(platform::Button, changeItemBoxButtons);
  SCENE_OBJECT(itemBoxMenu);
  SCENE_OBJECTS(equipIcons);  // badge per slot 1..5
  SCENE_OBJECT(selectCursor);
  SCENE_OBJECT(itemInfoWindow);
  SCENE_REF(platform::ScrollView, itemInfoScrollView);
  SCENE_REF(platform::Image, itemInfoIcon);
  SCENE_REF(platform::Image, itemInfoLockImage);
  SCENE_REF(platform::Text, itemInfoLockText);
  // The lock's two pictures: [0] open, [1] locked.
  SCENE_OPTIONAL_REF(platform::Image, itemInfoLockIcon);
  SCENE_VALUE(std::vector<std::string>, itemInfoLockSprites);
  SCENE_REF(platform::Text, itemInfoRankText);
  SCENE_REF(platform::Text, itemInfoBuildUpText);
  SCENE_REF(platform::Text, itemInfoNameText);
  SCENE_REF(platform::Text, itemInfoDetailText);
  SCENE_REF(platform::Button, itemInfoBuildUpButton);
  SCENE_REF(platform::Button, itemInfoEquipButton);
  SCENE_REF(platform::Button, itemInfoSellButton);
  SCENE_REF(platform::Button, itemInfoMoveButton);
  SCENE_OBJECT(itemSortSelectPanel);
  SCENE_OBJECT(itemModalPanel);
  SCENE_REF(platform::Text, itemModalHeaderText);
  SCENE_REF(platform::Text, itemModalErrorText);
  SCENE_OBJECT(itemModalInterface1);
  SCENE_OBJECT(itemModalInterface2);
  SCENE_OBJECT(itemModalInterface3);
  SCENE_REF(platform::Image, itemModalIcon);
  SCENE_REF(BuildUpEffect, itemModalBuildUpEffect);
  SCENE_REF(platform::Text, itemModalItemName);
  SCENE_REF(platform::Text, itemModalBuildUpNumText);
  SCENE_REF(platform::Text, itemModalBuildUpCostText);
  SCENE_OBJECT(itemModalBuildUpButton);
  SCENE_REF(platform::Text, itemModalSellMessage);
  SCENE_REF(platform::Text, itemModalSellGetPointText);
  SCENE_REF(platform::Text, itemModalMoveMessage);
  SCENE_OBJECT(itemModalMoveType1);
  SCENE_OBJECT(itemModalMoveType2);
  SCENE_OBJECT(itemMultiSelectCommand);
  SCENE_REF(platform::Text, itemMultiSelectMessage);

  void Initialize();
  void ResetItemEditUI();
  void ItemShinyEffectAnimationPlay();
  // True means that the items do not fit. A list that would end up exactly at its limit still
  // gives false.
  bool CheckInventoryMax(int addItemNum) const { return store.CheckInventoryMax(addItemNum); }
  bool CheckItemBoxMax(int addItemNum, int checkItemBoxNo) const {
    return store.CheckItemBoxMax(addItemNum, checkItemBoxNo);
  }
  // The list the grid shows (inventory or the chosen box).
  int ShownListNo() const { return itemMode == ItemMode::Inventory ? ItemStore::kInventory : selectItemBoxNo; }
  // Returns the store's own list, not a copy, so writing through it skips the store's checks and
  // its saving. Fetch it again after a change of mode or box.
  std::vector<ItemData>& ShownList() { return store.List(ShownListNo()); }

  void OnGridItem(int indexNo);
  void OnChangeInventoryMode();
  void OnChangeItemBoxMode();
  void OnChangeItemBoxNo(int no);
  void OnShowItemSortSelectWindow();
  void OnItemSortSelectDoneButton(int buttonNo);
  void OnItemSortSelectCloseButton();
  void OnCloseItemInfoWindow();
  void OnItemInfoEquipButton();
  void OnItemInfoBuildUpButton();
  void OnItemInfoSellButton();
  void OnItemInfoMoveButton();
  void OnHideItemModalWindow();
  // The build-up level aimed at, one or ten levels at a time.
  void OnItemModalLevelDown10();
  void OnItemModalLevelDown1();
  void OnItemModalLevelUp1();
  void OnItemModalLevelUp10();
  void OnItemModalBuildUp();
  void OnItemModalSell();
  void OnItemModalMoveSetButton(int buttonNo);
  void OnItemModalMoveDoneButton();
  void OnItemInfoLockButton();
  void OnShowItemMultiSelectCommandButton();
  void OnItemMultiSelectCommandCloseButton();
  void OnItemMultiSelectSellButton();
  void OnItemMultiSelectMoveButton();
  void ResetItemMultiSelectMode();

  static void Register();

 private:
  platform::Vector2 CellOffset(int index) const;
  void BuildGrid();
  void UpdateGrid();
  void UpdateEquipItemIcon();
  void ShowItemSelectCursor(int index);
  void HideItemSelectCursor();
  void UpdateItemInfo();
  void UpdateCommandButtons(const ItemData& item);
  void HideItemInfoWindow();
  void HideSubWindows();
  // What the modal window asks to confirm for the chosen item or the multi-selection.
  enum class ModalCommand { BuildUp, Sell, Move };
  void ShowItemModalWindow(ModalCommand command);
  void ShowMultiSelectModalWindow(ModalCommand command);
  void UpdateItemModalByPowerUp();
  void UpdateBuildUpLevelText();
  void UpdateItemModalBySell();
  void UpdateItemModalByMove();
  void ShowFace(int faceNo);
  void ChangeBuildUpTarget(int delta);
  void MoveSelection(int toListNo);
  void AfterListChange();
  void UpdateSoulText();
  std::vector<int> Selection() const;
  std::string SelectionTitle() const;
};

}  // namespace yorunagi
