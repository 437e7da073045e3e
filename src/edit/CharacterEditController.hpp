/*
 * Declares one scene component with two modes, Info and SkillTree; the first is split into an
 * equipment, a skill and a status page. Button handlers change the mode, the page or the chosen
 * tree item, and the Update methods refill a page's widgets. EditPanels calls Initialize on all
 * panels before it asks this one for its three page updates. The item panel reaches the same
 * object through Find and repeats the equipment and status updates when worn items change. The
 * widgets are scene fields, while the numbers beside them are plain members that the methods
 * share.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/SkillTreeItem.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/SaveRecords.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/InputGate.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"
#include "rules/CharacterStatistics.hpp"
#include "rules/ItemOptionContainer.hpp"

namespace yorunagi {

// Only pointers to these types appear in this header, so their names are enough. A source file
// that calls through such a pointer has to include the type's own header.
class EditParent;
class SkillEditController;
class SkillTreeBase;

// The character panel: name, picture and level with the equipment, skill and status pages,
// and the character's skill tree opened with character points. Tagged "CharacterEdit".
class CharacterEditController : public platform::ComponentOf<CharacterEditController> {
 public:
  // Both this and CharacterInfoTitle start at 1, so a zeroed int is neither a valid mode nor a
  // valid page.
  enum class CharacterInfoMode : int { Info = 1, SkillTree = 2 };
  enum class CharacterInfoTitle : int { Equip = 1, Skill = 2, Status = 3 };
  enum class CharacterStatusType : int {
    Lv = 0,
    NextLv = 1,
    Hp = 2,
    Sp = 3,
    Speed = 4,
    Atk = 5,
    Def = 6,
    SpiritAtk = 7,
    SpiritDef = 8,
    RgPoison = 9,
    RgParalysis = 10,
    RgFire = 11,
    RgThunder = 12,
    RgWater = 13,
    CriticalRate = 14,
    CriticalDamage = 15
  };
  // The values above run from 0 to 15 without a gap, which makes 16. A new status value has to
  // continue the numbering and raise this count with it.
  static constexpr int kStatusTextCount = 16;
  using TreeItemType = SkillTreeItem::TreeItemType;
  using OpenSkillType = SkillTreeItem::OpenSkillType;

  CharacterInfoMode charaInfoMode = CharacterInfoMode::Info;
  CharacterInfoTitle charaInfoTitle = CharacterInfoTitle::Equip;
  int useCharacterNo = 1;
  int characterLv = 1;
  int characterExp = 0;
  SkillTreeData skillTreeData;  // read by the skill panel
  // The map holds raw pointers, so erasing an entry or clearing the map destroys no page. An entry
  // must not be used after its page is gone.
  std::map<int, SkillTreeBase*> skillTreeDic;
  int skillTreeLength = 0;
  int selectSkillTreeNo = 0;
  int beforeSkillTreeNo = 0;
  // This field and the five after it match the six parameters of OnShowSkillTreeItemDetailWindow.
  // OnSkillTreeItemDetailDoneButton takes no arguments, so the item it concerns has to be kept in
  // the object between the two taps.
  int skillTreeDetailItemIndex = 0;
  int skillTreeDetailOpenId = 0;
  TreeItemType skillTreeDetailItemType = TreeItemType::HpUp;
  OpenSkillType skillTreeDetailType = OpenSkillType::Passive;
  int skillTreeDetailOpenSkillId = 0;
  int skillTreeDetailOpenCost = 0;
  platform::InputGate modal;
  ItemOptionContainer itemOptionContainer;
  CharacterStatistics statistics;  // what the status page shows
  std::map<int, Entity_SkillTreeItemData::Param> skillTreeItemMasterDataDic;

  SCENE_REF(platform::Text, headerText);
  SCENE_REF(platform::Text, subHeaderText);
  SCENE_REF(platform::Text, characterNameText);
  SCENE_REF(platform::Text, characterLvText);
  SCENE_REF(platform::Image, characterImage);
  SCENE_VALUE(std::vector<std::string>, characterIconImages);  // picture paths, character 1 to 3
  // Bound as optional, unlike the widgets around it, so it may be null and has to be tested before
  // use.
  SCENE_OPTIONAL_REF(platform::Animator, characterAnimator);
  SCENE_REF(platform::Button, characterInfoButton);
  SCENE_REF(platform::Button, skillTreeButton);
  SCENE_OBJECT(infoTabButtons);
  SCENE_REF(platform::Button, equipInfoButton);
  SCENE_REF(platform::Button, skillInfoButton);
  SCENE_REF(platform::Button, statusInfoButton);
  SCENE_REF(platform::ScrollView, infoScrollView);
  SCENE_OBJECT(equipInfoPage);
  SCENE_OBJECT(skillInfoPage);
  SCENE_OBJECT(statusInfoPage);
  SCENE_REFS(platform::Image, characterEquipIcons);
  SCENE_REFS(platform::Text, characterEquipTexts);
  SCENE_REFS(platform::Image, characterEquipSkillIcons);
  SCENE_REFS(platform::Text, characterEquipSkillTexts);
  SCENE_REF(platform::Image, nextLvGauge);
  SCENE_REFS(platform::Text, characterStatusTexts);
  SCENE_OBJECT(skillTreePageButtons);
  SCENE_REF(platform::ScrollView, skillTreeScrollView);
  SCENE_OBJECT(skillTreeContent);
  SCENE_VALUE(std::vector<std::string>, samuraiSkillTreePages);  // page template paths, in page order
  SCENE_VALUE(std::vector<std::string>, ninjaSkillTreePages);
  SCENE_VALUE(std::vector<std::string>, monkSkillTreePages);
  SCENE_OBJECT(skillTreeItemDetailWindow);
  SCENE_REF(platform::Text, skillTreeItemDetailErrorText);
  SCENE_OBJECT(skillTreeItemDetailChecked);
  SCENE_REF(platform::Image, skillTreeItemDetailImage);
  SCENE_REF(platform::Text, skillTreeItemDetailName);
  SCENE_REF(platform::Text, skillTreeItemDetailCost);
  SCENE_REF(platform::Text, skillTreeItemDetailText);
  SCENE_OBJECT(skillTreeItemDetailDoneButton);
  EditParent* editParent = nullptr;  // the header; found at start (without one the store is read directly)

  // Has to run before the three updates below. EditPanels::Initialize calls it right after the
  // header has loaded and fills the pages once the item and skill panels are ready too.
  void Initialize();
  // Also called by the item panel after an item has been put on, together with UpdateStatusInfo,
  // since a change of equipment shows on both pages.
  void UpdateEquipInfo();
  void UpdateSkillInfo();
  // A build-up of a worn item calls this one alone: the item stays in its slot and just the
  // numbers change.
  void UpdateStatusInfo();
  // Called by EditPanels when the character page replaces another one and when the area opens on
  // it.
  void CharacterImagePlayAnimation();

  void OnChangeCharacterInfoButton();
  void OnChangeSkillTreeButton();
  void OnEquipInfoButton();
  void OnSkillInfoButton();
  void OnStatusInfoButton();
  void OnSkillTreePageLeftButton();
  void OnSkillTreePageRightButton();
  void OnShowSkillTreeItemDetailWindow(int index, int id, TreeItemType itemType, OpenSkillType openType,
                                       int openSkillId, int openCost);
  void OnHideSkillTreeItemDetailWindow();
  // Leaving the panel closes the tree item's window, without a sound.
  void CloseDetailWindow();
  void OnSkillTreeItemDetailDoneButton();

  std::string GetSkillTreeItemDetailText(TreeItemType itemType, int id, int openSkillId) const;
  SkillTreeBase* ShownPage() const;

  // The panel of the loaded scene, shown or hidden (tag search sees active objects only).
  static CharacterEditController* Find();
  static void Register();

 private:
  void LoadUseData();
  void LoadSkillTree(int characterNo);
  const std::vector<std::string>* TreePagesOf(int characterNo) const;
  void UpdateCharacterInfoName();
  void ShowMode(CharacterInfoMode mode);
  void ShowInfoPage(CharacterInfoTitle title);
  void ShowPage(int pageNo);
  void UpdateSkillTreeItemDetailData();
  void ShowAffordability(bool affordable);
  void OpenSkillTreeItem();
  void SetStatusText(CharacterStatusType type, const std::string& value);
  int CharacterPoint() const;
  void SpendCharacterPoints(int cost);
  void UpdateNextLv(int next);

  SkillEditController* skillEditController = nullptr;
  int characterPoint_ = 0;  // used only when there is no header
};

}  // namespace yorunagi
