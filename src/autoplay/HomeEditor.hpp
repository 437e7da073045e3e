#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace yorunagi {

// "SkillIcons/ninja_skill004" -> 4; 0 when the picture is not a skill icon.
int SkillNoOfIcon(const std::string& picture);

// What the bot does in the edit area at home before it picks a stage, only by tapping and
// reading the panels like a player. Policies:
// - items (after a new run or a stage that brought items): reads the info of every item it has
//   not seen yet and of the worn ones, and equips, per slot, the best one its character may wear: the higher sum of the
//   attack values (weapon) or defence values (clothes, gauntlet) the item's info shows, then the higher rank, then the
//   higher build-up; an equipped item is changed only for a strictly better one. Which slot an item goes in is known
//   from its picture. When fewer than 8 places are left in the bag, it sells every item it does not wear (none of them
//   is better), so new finds fit;
// - build-up: spends soul on what it wears, slot by slot from the weapon (clothes, gauntlet,
//   soul, pet), one level a tap while the soul shown covers the cost shown;
// - skill tree: on every page, the cheapest item whose cost (shown on the item) the character
//   points cover, when its window offers to open it (its prerequisites are open); again until
//   no such item is left;
// - skills: the opened skills with the highest SP cost go into the open slots, dearest first.
class HomeEditor {
 public:
  // Survey: look at every item again, not only the new and the worn ones.
  enum Job : unsigned { Items = 1, BuildUp = 2, Tree = 4, Slots = 8, Survey = 16, All = 31 };
  struct Done {
    int equipped = 0, builtUp = 0, treeOpened = 0, slots = 0, sold = 0;
  };

  void Want(unsigned jobs) { wanted_ |= jobs; }
  // Work is waiting or under way (the edit area may be open).
  bool Busy() const { return wanted_ != 0 || phase_ != Phase::Idle; }
  // One tap or scroll towards the wanted jobs; false when it is waiting for the screen.
  bool Act();
  // What it did since the last call.
  Done TakeDone();
  // Soul still missing for the next build-up; 0 when nothing is waiting for soul.
  int SoulShort() const { return soulShort_; }

 private:
  enum class Phase {
    Idle,
    OpenArea,
    ItemTab,
    ItemSurvey,
    ItemEquip,
    ItemSell,
    BuildUpTab,
    BuildUp,
    TreeTab,
    Tree,
    SlotTab,
    SlotRead,
    SlotFill,
    CloseArea
  };
  enum class Step { Acted, Wait, Next };
  enum class Reach { Tapped, Scrolled, Out };
  struct Score {
    int value = 0, rank = 0, buildUp = 0;
    auto operator<=>(const Score&) const = default;
  };
  struct SeenItem {
    int index = 0;
    int slot = 0;  // the slot it goes in (1 weapon .. 5 pet), 0 = none
    bool equipped = false;
    bool canEquip = false;
    bool read = false;  // its info was seen
    Score score;
  };

  Step StepPhase();
  void GiveUp();
  void StartNextJob();
  Reach TapInView(const std::string& cell, const std::string& view);
  Step ShowTab(const std::string& tabButton, const std::string& page, Phase next);
  // Items.
  void PlanSurvey();
  Step SurveyItems();
  SeenItem ReadItemInfo(int index) const;
  Step EquipBest();
  Step SellUnworn();
  void ForgetSold();
  int EquippedCell(int slot) const;
  Step BuildUpEquipped();
  // Skill tree.
  Step OpenTreeItems();
  std::string ShownTreePage() const;
  // Skills.
  Step ReadSkills();
  Step FillSlots();

  unsigned wanted_ = 0;
  Phase phase_ = Phase::Idle;
  int waits_ = 0;  // steps in a row that found nothing to do: the screen is not as expected
  int taps_ = 0;   // taps since the edit area was last left
  Done done_;
  int scrolls_ = 0;  // wheel turns for the cell being reached

  std::vector<SeenItem> seen_;  // by grid index
  std::vector<int> readQueue_;  // cells still to look at
  bool surveyPlanned_ = false;
  bool fullSurvey_ = true;
  int equipSlot_ = 1;
  bool cellTapped_ = false;
  int sellStage_ = 0;  // 0 choose, 1 start selecting, 2 select, 3 sell, 4 confirm
  std::vector<int> sellQueue_, sold_;
  int buildSlot_ = 1;
  int buildStage_ = 0;  // 0 pick the item, 1 open its build-up, 2 build in the window
  int soulShort_ = 0;

  std::set<std::string> openedTreeItems_;   // stays open for good
  std::set<std::string> blockedTreeItems_;  // prerequisites missing, until something opens
  std::string treeDetail_;                  // the item whose window is open
  bool treeDoneTapped_ = false;             // its open button was pressed (a refusal leaves it open)
  std::string treePageLeft_;                // the page the bot turned away from ("" = none yet)
  bool treeRewound_ = false;

  std::map<int, int> skillCosts_;  // skill number -> SP cost, as its info showed
  std::vector<int> skillOrder_;    // the opened skills, dearest first
  int fillSlot_ = 1;
  int fillStage_ = 0;  // 0 pick the skill, 1 press set, 2 press the slot
};

}  // namespace yorunagi
