/*
 * Runs the character panel: it loads the chosen character's level, points and skill tree from the
 * save, shows equipment, skills and status, and lets the player spend points on tree items.
 * Initialize loads first and then sets up the mode and page. A tapped tree item is copied into the
 * skillTreeDetail fields, which the detail window displays and the done button later acts on.
 * Opening an item updates skillTreeData and the points in memory, refreshes the page and writes
 * both to the save. The point balance belongs to editParent when there is one and to
 * characterPoint_ otherwise.
 */
#include "edit/CharacterEditController.hpp"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "edit/EditParent.hpp"
#include "edit/SkillEditController.hpp"
#include "edit/SkillTreeBase.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/OptionalWidgets.hpp"

namespace yorunagi {

using namespace platform;

namespace {

using SE = GameUtility::SEType;
constexpr int kEquipSlotCount = 5;
constexpr int kMaxCharacterPoint = 99999;
constexpr float kUnaffordableAlpha = 0.45f;

GameObject* ObjectOf(Component* component) { return component != nullptr ? &component->gameObject() : nullptr; }

// A list with fewer entries than the code expects gives nullptr for the rest instead of a read
// past its end; a negative index does too.
template <class T>
T* At(const std::vector<T*>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Word(std::string_view key) { return GamePlayManager::LocalizeText(key); }

// Pads with zeros to three digits: 7 becomes 007 and 12 becomes 012, while 1234 keeps its four.
std::string ThreeDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", value);
  return buffer;
}

// The pointer leads into the caller's vector, so it is good only while that vector lives
// unchanged. If two items carry the same equipNo, the earlier one is returned.
const ItemData* FirstEquipped(const std::vector<ItemData>& inventory, int slot) {
  for (const ItemData& item : inventory)
    if (item.equipNo == slot) return &item;
  return nullptr;
}

// value + " (Tree+n)" in yellow: how much of the value the skill tree gives.
std::string WithTreeShare(int value, int treeShare) {
  // A value of 120 with a share of 15 gives 120 followed by the yellow bracket ending in +15; the
  // share is already inside the 120, and a share of 0 still shows as +0.
  return std::to_string(value) + " <color=yellow>(" + Word("Word_BasePoint") + "+" + std::to_string(treeShare) +
         ")</color>";
}

}  // namespace

// ---- start ---------------------------------------------------------------------------------

void CharacterEditController::Initialize() {
  charaInfoTitle = CharacterInfoTitle::Equip;
  skillEditController = SkillEditController::Find();
  if (editParent == nullptr) editParent = GameObject::FindObjectOfType<EditParent>(true);
  // LoadUseData takes the character number from editParent, so the parent has to be looked up
  // before this call.
  LoadUseData();
  if (editParent != nullptr) editParent->CheckMovieAd();
  // The panel opens on the equipment page of the info mode.
  ShowMode(CharacterInfoMode::Info);
  SetActive(skillTreeItemDetailWindow, false);
  modal.CloseWindow();
  // ShowInfoPage is called directly because OnEquipInfoButton would return at once, the title
  // being Equip already, and leave the tabs and pages unset.
  ShowInfoPage(CharacterInfoTitle::Equip);
}

void CharacterEditController::LoadUseData() {
  itemOptionContainer.ResetContainer();
  useCharacterNo = editParent != nullptr ? editParent->useCharacterNo : SaveData::Get(SaveKeys::SelectCharacter);
  characterPoint_ = SaveData::Get(SaveKeys::CharacterPoint);
  SetText(characterNameText, GamePlayManager::LocalizeName("Character" + std::to_string(useCharacterNo)));
  // A stored character number outside the list shows no picture rather than reading past it.
  if (useCharacterNo >= 1 && static_cast<std::size_t>(useCharacterNo) <= characterIconImages.size())
    SetPicture(characterImage, characterIconImages[static_cast<std::size_t>(useCharacterNo - 1)]);
  characterLv = SaveData::Get(SaveKeys::CharacterLv);
  characterExp = SaveData::Get(SaveKeys::CharacterExp);
  SetText(characterLvText, "Lv." + std::to_string(characterLv));
  // The tree record has to be loaded before LoadSkillTree, which hands its openIdList to each new
  // page; with another character's record the pages would start from the wrong open items.
  skillTreeData = SaveData::Get(SaveKeys::SkillTreeOf(useCharacterNo));
  skillTreeItemMasterDataDic = DataTables::Shared().skillTreeItemData.MapById();
  LoadSkillTree(useCharacterNo);
}

const std::vector<std::string>* CharacterEditController::TreePagesOf(int characterNo) const {
  switch (characterNo) {
    case 1: return &samuraiSkillTreePages;
    case 2: return &ninjaSkillTreePages;
    case 3: return &monkSkillTreePages;
    default: return nullptr;
  }
}

void CharacterEditController::LoadSkillTree(int characterNo) {
  // The dictionary holds plain pointers, so the old pages are destroyed and their entries dropped
  // together before the new character's pages go in.
  for (auto& [no, page] : skillTreeDic)
    if (page != nullptr) GameObject::Destroy(&page->gameObject());
  skillTreeDic.clear();
  const std::vector<std::string>* pages = TreePagesOf(characterNo);
  int made = 0;
  // A page that fails to load or has no SkillTreeBase is skipped and not counted, so the first one
  // that works is the one left active.
  for (std::size_t i = 0; pages != nullptr && i < pages->size(); ++i) {
    std::string error;
    std::shared_ptr<GameObject> original = SceneFile::LoadTemplate((*pages)[i], error);
    if (!original) {
      std::fprintf(stderr, "character panel: tree page %s: %s\n", (*pages)[i].c_str(), error.c_str());
      continue;
    }
    GameObject* copy = GameObject::Instantiate(*original, skillTreeContent);
    auto* page = copy->GetComponentInChildren<SkillTreeBase>(true);
    if (page == nullptr) {
      GameObject::Destroy(copy);
      continue;
    }
    page->InitSkillTreeBase(*this, skillTreeData.openIdList);
    copy->SetActive(made == 0);
    // Paging looks pages up by their own skillTreeNo while the range comes from the count, so the
    // numbers have to run from 0 without gaps.
    skillTreeDic[page->skillTreeNo] = page;
    ++made;
  }
  // The highest page index, not the count: three pages give 2. The floor of 0 keeps the range
  // valid for std::clamp in ShowPage when no page was made.
  skillTreeLength = std::max(made - 1, 0);
  selectSkillTreeNo = 0;
  beforeSkillTreeNo = 0;
}

void CharacterEditController::CharacterImagePlayAnimation() {
  if (characterAnimator != nullptr) characterAnimator->Play("Character" + std::to_string(useCharacterNo));
}

// ---- pages ---------------------------------------------------------------------------------

void CharacterEditController::UpdateEquipInfo() {
  const std::vector<ItemData> inventory = SaveData::Get(SaveKeys::Inventory());
  const Entity_ItemData& itemTable = DataTables::Shared().itemData;
  // Slots count from 1 like equipNo, while the widget lists count from 0, hence slot - 1.
  for (int slot = 1; slot <= kEquipSlotCount; ++slot) {
    Image* icon = At(characterEquipIcons, slot - 1);
    Text* name = At(characterEquipTexts, slot - 1);
    const ItemData* item = FirstEquipped(inventory, slot);
    if (item == nullptr) {
      SetPicture(icon, "ItemIcons/itemnone");
      SetText(name, Word("Word_None"));
      continue;
    }
    // An item the tables no longer know (an old or edited save) shows as unknown.
    const Entity_ItemData::Param* row = itemTable.FindItem(item->itemId);
    SetPicture(icon, row != nullptr ? GameUtility::GetItemIconName(item->itemId) : "ItemIcons/itemnone");
    SetText(name, row != nullptr ? GamePlayManager::LocalizeName(row->NameKey) : Word("Word_ItemUnknown"));
  }
}

void CharacterEditController::UpdateSkillInfo() {
  // The skill editor's own setting is preferred over the saved one, so the page shows what the
  // editor currently holds.
  const SkillSetting setting = skillEditController != nullptr ? skillEditController->skillSetting
                                                              : SaveData::Get(SaveKeys::SkillSettingOf(useCharacterNo));
  const Entity_SkillData& skillTable = DataTables::Shared().skillData;
  for (int slot = 1; slot <= SkillSetting::kSlotCount; ++slot) {
    Image* icon = At(characterEquipSkillIcons, slot - 1);
    Text* name = At(characterEquipSkillTexts, slot - 1);
    const int skillNo = setting.Slot(slot);
    if (skillNo <= 0) {
      SetPicture(icon, "SkillIcons/skillnone");
      // A slot the world map has not opened yet is locked, not merely empty.
      SetText(name, Word(SkillEditController::IsSlotOpenedByWorld(slot) ? "Word_NotSet" : "Word_Locked"));
      continue;
    }
    // The setting stores a number that needs its character to be complete; the table is searched
    // by the id GetSkillId derives from both.
    const Entity_SkillData::Param* row = skillTable.FindSkill(GameUtility::GetSkillId(skillNo, useCharacterNo));
    if (row == nullptr) continue;  // a skill the tables do not know leaves its slot as it was
    SetPicture(icon, GameUtility::GetSkillIconName(skillNo, useCharacterNo));
    SetText(name, GamePlayManager::LocalizeName(row->NameKey));
  }
}

void CharacterEditController::UpdateStatusInfo() {
  const DataTables& tables = DataTables::Shared();
  const std::vector<ItemData> inventory = SaveData::Get(SaveKeys::Inventory());
  statistics = CharacterStatistics::Calculate(useCharacterNo, characterLv, inventory, tables.itemData, tables.lvData,
                                              skillTreeData, skillTreeItemMasterDataDic);
  itemOptionContainer = statistics.options;
  const Entity_LvData::Param* level = tables.lvData.FindLv(useCharacterNo, characterLv);
  const CharacterStatistics& s = statistics;
  SetStatusText(CharacterStatusType::Lv, std::to_string(characterLv));
  // Without a row for this level 0 is passed, which leaves the text and gauge as they are.
  UpdateNextLv(level != nullptr ? level->Next : 0);
  SetStatusText(CharacterStatusType::Hp, WithTreeShare(s.hp, s.tree.hp));
  SetStatusText(CharacterStatusType::Sp, WithTreeShare(s.sp, s.tree.sp));
  std::ostringstream speed;
  speed << std::fixed << std::setprecision(1) << s.attackSpeed;
  SetStatusText(CharacterStatusType::Speed, GamePlayManager::LocalizeFormat("Word_Speed", speed.str()));
  SetStatusText(CharacterStatusType::Atk, WithTreeShare(s.atk, s.tree.atk));
  SetStatusText(CharacterStatusType::Def, WithTreeShare(s.def, s.tree.def));
  SetStatusText(CharacterStatusType::SpiritAtk, WithTreeShare(s.spiritAtk, s.tree.spiritAtk));
  SetStatusText(CharacterStatusType::SpiritDef, WithTreeShare(s.spiritDef, s.tree.spiritDef));
  SetStatusText(CharacterStatusType::RgPoison, std::to_string(s.rgPoison));
  SetStatusText(CharacterStatusType::RgParalysis, std::to_string(s.rgParalysis));
  SetStatusText(CharacterStatusType::RgFire, std::to_string(s.rgFire));
  SetStatusText(CharacterStatusType::RgThunder, std::to_string(s.rgThunder));
  SetStatusText(CharacterStatusType::RgWater, std::to_string(s.rgWater));
  SetStatusText(CharacterStatusType::CriticalRate, std::to_string(s.criticalRate) + "%");
  SetStatusText(CharacterStatusType::CriticalDamage, std::to_string(s.criticalDamage) + "%");
}

void CharacterEditController::UpdateNextLv(int next) {
  if (next < 0) {  // the highest level
    SetStatusText(CharacterStatusType::NextLv, "-----");
    if (nextLvGauge != nullptr) nextLvGauge->fillAmount = 0.0f;
    return;
  }
  if (next == 0) return;
  // With next 200 and characterExp 50 the text shows 150 and the gauge 0.25; with characterExp 250
  // the remainder is -50, shown as 0 with a full gauge. The returns above leave next greater than
  // 0, so the division is defined.
  const int remaining = next - characterExp;
  SetStatusText(CharacterStatusType::NextLv, std::to_string(std::max(remaining, 0)));
  if (nextLvGauge != nullptr)
    nextLvGauge->fillAmount = remaining <= 0 ? 1.0f : std::clamp(float(characterExp) / float(next), 0.0f, 1.0f);
}

// The enum value is the index into characterStatusTexts, so the order of that list must match the
// enum.
void CharacterEditController::SetStatusText(CharacterStatusType type, const std::string& value) {
  SetText(At(characterStatusTexts, static_cast<int>(type)), value);
}

// ---- modes and tabs ------------------------------------------------------------------------

void CharacterEditController::UpdateCharacterInfoName() {
  // The number of the enum value is part of the text key, so renumbering the enum would pick other
  // titles.
  SetText(subHeaderText, Word("Word_CharaInfo" + std::to_string(static_cast<int>(charaInfoTitle))));
}

void CharacterEditController::OnChangeCharacterInfoButton() {
  if (charaInfoMode == CharacterInfoMode::Info) return;
  ShowMode(CharacterInfoMode::Info);
  GameUtility::RequestSE(SE::Tap1);
}

void CharacterEditController::OnChangeSkillTreeButton() {
  if (charaInfoMode == CharacterInfoMode::SkillTree) return;
  ShowMode(CharacterInfoMode::SkillTree);
  GameUtility::RequestSE(SE::Tap1);
}

// One mode's header, tabs and scroll view; the other mode's button switches back.
void CharacterEditController::ShowMode(CharacterInfoMode mode) {
  charaInfoMode = mode;
  const bool info = mode == CharacterInfoMode::Info;
  if (info) {
    SetText(headerText, Word("Word_Status"));
    UpdateCharacterInfoName();
  } else {
    SetText(headerText, Word("Word_SkillTree"));
    // selectSkillTreeNo counts from 0; the player sees pages from 1.
    SetText(subHeaderText, Word("Word_SkillTreeTitle") + std::to_string(selectSkillTreeNo + 1));
  }
  SetInteractable(characterInfoButton, !info);
  SetInteractable(skillTreeButton, info);
  SetActive(infoTabButtons, info);
  SetActive(ObjectOf(infoScrollView), info);
  SetActive(skillTreePageButtons, !info);
  SetActive(ObjectOf(skillTreeScrollView), !info);
}

// Visibility, tabs, title and scroll position change here; the contents of the pages come from
// UpdateEquipInfo, UpdateSkillInfo and UpdateStatusInfo, which this method does not call.
void CharacterEditController::ShowInfoPage(CharacterInfoTitle title) {
  charaInfoTitle = title;
  UpdateCharacterInfoName();
  if (infoScrollView != nullptr) infoScrollView->ScrollToTop();
  SetInteractable(equipInfoButton, title != CharacterInfoTitle::Equip);
  SetInteractable(skillInfoButton, title != CharacterInfoTitle::Skill);
  SetInteractable(statusInfoButton, title != CharacterInfoTitle::Status);
  SetActive(equipInfoPage, title == CharacterInfoTitle::Equip);
  SetActive(skillInfoPage, title == CharacterInfoTitle::Skill);
  SetActive(statusInfoPage, title == CharacterInfoTitle::Status);
}

void CharacterEditController::OnEquipInfoButton() {
  if (charaInfoTitle == CharacterInfoTitle::Equip) return;
  ShowInfoPage(CharacterInfoTitle::Equip);
  GameUtility::RequestSE(SE::Tap1);
}

void CharacterEditController::OnSkillInfoButton() {
  if (charaInfoTitle == CharacterInfoTitle::Skill) return;
  ShowInfoPage(CharacterInfoTitle::Skill);
  GameUtility::RequestSE(SE::Tap1);
}

void CharacterEditController::OnStatusInfoButton() {
  if (charaInfoTitle == CharacterInfoTitle::Status) return;
  ShowInfoPage(CharacterInfoTitle::Status);
  GameUtility::RequestSE(SE::Tap1);
}

// ---- skill tree pages ----------------------------------------------------------------------

SkillTreeBase* CharacterEditController::ShownPage() const {
  // The result is nullptr when no page carries the selected number, for instance when none could
  // be loaded, so callers have to check it.
  const auto found = skillTreeDic.find(selectSkillTreeNo);
  return found != skillTreeDic.end() ? found->second : nullptr;
}

void CharacterEditController::ShowPage(int pageNo) {
  beforeSkillTreeNo = selectSkillTreeNo;
  // The clamp makes the arrow buttons stop at the ends: with skillTreeLength 2, right on page 2
  // asks for 3 and stays at 2. The tap sound still plays, because it comes before the comparison.
  selectSkillTreeNo = std::clamp(pageNo, 0, skillTreeLength);
  GameUtility::RequestSE(SE::Tap1);
  if (selectSkillTreeNo == beforeSkillTreeNo) return;
  if (skillTreeScrollView != nullptr) skillTreeScrollView->ScrollToTop();
  if (auto before = skillTreeDic.find(beforeSkillTreeNo); before != skillTreeDic.end() && before->second != nullptr)
    before->second->gameObject().SetActive(false);
  if (SkillTreeBase* shown = ShownPage()) shown->gameObject().SetActive(true);
  SetText(subHeaderText, Word("Word_SkillTreeTitle") + std::to_string(selectSkillTreeNo + 1));
}

void CharacterEditController::OnSkillTreePageLeftButton() { ShowPage(selectSkillTreeNo - 1); }

void CharacterEditController::OnSkillTreePageRightButton() { ShowPage(selectSkillTreeNo + 1); }

// ---- tree item detail and opening ----------------------------------------------------------

void CharacterEditController::OnShowSkillTreeItemDetailWindow(int index, int id, TreeItemType itemType,
                                                              OpenSkillType openType, int openSkillId, int openCost) {
  // While a window is open another item cannot take its place, so the stored details stay those of
  // the item being shown until it closes.
  if (modal.IsWindowOpen()) return;
  skillTreeDetailItemIndex = index;
  skillTreeDetailOpenId = id;
  skillTreeDetailItemType = itemType;
  skillTreeDetailType = openType;
  skillTreeDetailOpenSkillId = openSkillId;
  skillTreeDetailOpenCost = openCost;
  modal.OpenWindow();
  SetActive(skillTreeItemDetailWindow, true);
  UpdateSkillTreeItemDetailData();
  GameUtility::RequestSE(SE::Tap1);
}

void CharacterEditController::UpdateSkillTreeItemDetailData() {
  SetText(skillTreeItemDetailErrorText, "");
  const bool isOpened = Contains(skillTreeData.openIdList, skillTreeDetailOpenId);
  SetActive(skillTreeItemDetailChecked, isOpened);
  const SkillTreeBase* page = ShownPage();
  const SkillTreeItem* item = page != nullptr ? page->ItemAt(skillTreeDetailItemIndex) : nullptr;
  // An item that cannot be found on the page counts as openable, and OpenSkillTreeItem treats it
  // the same way, so the button and the action agree.
  const bool canOpen = item == nullptr || item->CheckOpenSkillTreeItem(skillTreeData.openIdList);
  // Cost plays no part here: a lack of points only dims the button in ShowAffordability.
  SetActive(skillTreeItemDetailDoneButton, !isOpened && canOpen);
  const int type = static_cast<int>(skillTreeDetailItemType);
  SetPicture(skillTreeItemDetailImage, "TreeIcons/treeicon" + ThreeDigits(type));
  SetText(skillTreeItemDetailName, Word("Word_Passive" + std::to_string(type)));
  SetText(skillTreeItemDetailCost, std::to_string(skillTreeDetailOpenCost));
  SetText(skillTreeItemDetailText,
          GetSkillTreeItemDetailText(skillTreeDetailItemType, skillTreeDetailOpenId, skillTreeDetailOpenSkillId));
  ShowAffordability(CharacterPoint() >= skillTreeDetailOpenCost);
}

// Too few points: the cost in red and the done button dimmed. The button still answers, so a
// tap says why nothing opens.
void CharacterEditController::ShowAffordability(bool affordable) {
  if (skillTreeItemDetailCost != nullptr)
    if (const Color* color = Styles::Shared().FindColor(affordable ? "Cream" : "HpRed"))
      skillTreeItemDetailCost->color = *color;
  if (skillTreeItemDetailDoneButton == nullptr) return;
  if (auto* group = skillTreeItemDetailDoneButton->GetComponent<CanvasGroup>())
    group->alpha = affordable ? 1.0f : kUnaffordableAlpha;
}

std::string CharacterEditController::GetSkillTreeItemDetailText(TreeItemType itemType, int id, int openSkillId) const {
  const auto found = skillTreeItemMasterDataDic.find(id);
  if (found == skillTreeItemMasterDataDic.end()) return "";
  const Entity_SkillTreeItemData::Param& row = found->second;
  // The order matters: position i belongs to the title numbered i + 1 and to the item type with
  // the value i + 1. Type 3 with AtkUp 5 therefore reads as the third title followed by + 5.
  const int values[] = {row.HpUp, row.SpUp, row.AtkUp, row.DefUp, row.SpiritAtkUp, row.SpiritDefUp};
  const auto line = [&](int index) {
    return Word("Word_BaseTitle" + std::to_string(index + 1)) + " + " + std::to_string(values[index]);
  };
  const int type = static_cast<int>(itemType);
  // An item that raises several values gets one line for each value above 0 and skips the rest.
  if (itemType == TreeItemType::VariousUp) {
    std::string text;
    for (int i = 0; i < 6; ++i)
      if (values[i] > 0) text += line(i) + "\n";
    return text;
  }
  // The text names the skill itself; a skill the table does not hold leaves the name empty but
  // keeps the rest of the sentence.
  if (itemType == TreeItemType::GetSkill) {
    const Entity_SkillData::Param* skill =
        DataTables::Shared().skillData.FindSkill(GameUtility::GetSkillId(openSkillId, useCharacterNo));
    const std::string name = skill != nullptr ? GamePlayManager::LocalizeName(skill->NameKey) : "";
    return "<color=#ffc800ff>" + GameUtility::LabelText(name) + "</color>" + Word("Word_GetSkill");
  }
  if (type >= 1 && type <= 6) return line(type - 1);
  return "";
}

void CharacterEditController::OnHideSkillTreeItemDetailWindow() {
  if (!modal.AcceptsWindowTap()) return;
  modal.CloseWindow();
  SetActive(skillTreeItemDetailWindow, false);
  GameUtility::RequestSE(SE::Cancel);
}

// Closes without the tap check and without a sound, unlike the button handler, so code can call it
// when no tap was made.
void CharacterEditController::CloseDetailWindow() {
  modal.CloseWindow();
  SetActive(skillTreeItemDetailWindow, false);
}

void CharacterEditController::OnSkillTreeItemDetailDoneButton() {
  if (!modal.AcceptsWindowTap()) return;
  // Too few points leave the window open with the reason shown; nothing is opened or spent.
  if (CharacterPoint() < skillTreeDetailOpenCost) {
    SetText(skillTreeItemDetailErrorText, Word("Word_CPError"));
    GameUtility::RequestSE(SE::Cancel);
    return;
  }
  OpenSkillTreeItem();
  modal.CloseWindow();
  SetActive(skillTreeItemDetailWindow, false);
  GameUtility::RequestSE(SE::Tap3);
}

void CharacterEditController::OpenSkillTreeItem() {
  const int id = skillTreeDetailOpenId;
  // An id already in the list returns before points are taken, so an item is paid for once.
  if (Contains(skillTreeData.openIdList, id)) return;
  // The button is the only gate in the layout; a press that reaches here anyway still needs
  // every prerequisite open, so points are never spent on an item out of order.
  const SkillTreeBase* page = ShownPage();
  SkillTreeItem* item = page != nullptr ? page->ItemAt(skillTreeDetailItemIndex) : nullptr;
  if (item != nullptr && !item->CheckOpenSkillTreeItem(skillTreeData.openIdList)) return;
  // The id goes in before the refreshes below, because both UpdateStatusInfo and the re-marking of
  // the page read skillTreeData.
  skillTreeData.openIdList.push_back(id);
  SpendCharacterPoints(skillTreeDetailOpenCost);
  if (skillTreeDetailType == OpenSkillType::Battle) {
    // The skill may already be listed through another tree item, so it is added once. Passive
    // entries are the item's own id, which the check at the top already keeps from repeating.
    if (!Contains(skillTreeData.battleSkillList, skillTreeDetailOpenSkillId))
      skillTreeData.battleSkillList.push_back(skillTreeDetailOpenSkillId);
    if (skillEditController != nullptr) skillEditController->UpdateCanUseSkills();
  } else {
    skillTreeData.passiveSkillList.push_back(id);
    UpdateStatusInfo();
  }
  // The items that needed this one may now be next in line: the whole page is marked again.
  if (page != nullptr)
    for (SkillTreeItem* each : page->skillTreeItems)
      if (each != nullptr) each->CheckExistSkillTreeItem(skillTreeData.openIdList);
  // Points and tree are saved together at the end, so the stored balance matches the items stored
  // as open.
  SaveData::Set(SaveKeys::CharacterPoint, CharacterPoint());
  SaveData::Set(SaveKeys::SkillTreeOf(useCharacterNo), skillTreeData);
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->isFlgSave = true;
}

// With a parent, its balance is the one that counts; characterPoint_ then just holds the value
// read in LoadUseData and does not follow later spending.
int CharacterEditController::CharacterPoint() const {
  return editParent != nullptr ? editParent->characterPoint : characterPoint_;
}

void CharacterEditController::SpendCharacterPoints(int cost) {
  // Holds the balance within 0 to 99999: 30 points less a cost of 50 would end at 0, not -20.
  const int left = std::clamp(CharacterPoint() - cost, 0, kMaxCharacterPoint);
  if (editParent == nullptr) {
    characterPoint_ = left;
    return;
  }
  editParent->characterPoint = left;
  editParent->UpdateCharacterPoint();
}

// ---- registration --------------------------------------------------------------------------

CharacterEditController* CharacterEditController::Find() {
  // The tagged object is asked first; a scene without the tag, or whose tagged object lacks this
  // component, falls back to a search by type.
  if (GameObject* tagged = GameObject::FindWithTag("CharacterEdit"))
    if (auto* found = tagged->GetComponent<CharacterEditController>()) return found;
  return GameObject::FindObjectOfType<CharacterEditController>(true);
}

void CharacterEditController::Register() {
  const std::string type = "CharacterEditController";
  using C = CharacterEditController;
  ComponentRegistry::Register<C>(type);
  SCENE_HANDLER(C, OnChangeCharacterInfoButton);
  SCENE_HANDLER(C, OnChangeSkillTreeButton);
  SCENE_HANDLER(C, OnEquipInfoButton);
  SCENE_HANDLER(C, OnSkillInfoButton);
  SCENE_HANDLER(C, OnStatusInfoButton);
  SCENE_HANDLER(C, OnSkillTreePageLeftButton);
  SCENE_HANDLER(C, OnSkillTreePageRightButton);
  SCENE_HANDLER(C, OnHideSkillTreeItemDetailWindow);
  SCENE_HANDLER(C, OnSkillTreeItemDetailDoneButton);
}

}  // namespace yorunagi
