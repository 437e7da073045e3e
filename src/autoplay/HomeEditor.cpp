#include "autoplay/HomeEditor.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "autoplay/ScreenReader.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"

namespace yorunagi {

namespace {

using S = ScreenReader;

constexpr int kEquipSlots = 5;
constexpr int kSkillSlots = 6;
constexpr int kLockedSlotFirst = 4;  // slots from here on open with progress
constexpr int kSkillCells = 15;
constexpr int kRanks = 4;
constexpr int kMostWaits = 20;
constexpr int kMostTapsPerVisit = 400;  // a full bag, every build-up level and tree page fit well within
constexpr float kWheelStep = 60.0f;  // canvas pixels a scroll view moves per wheel step  // steps in a row with nothing
                                     // to tap: give the visit up

std::string Cell(int index) { return "GridItem" + std::to_string(index); }

std::string SkillCellPicture(int index) {
  const std::string cell = "GridSkill" + std::to_string(index);
  return cell + (index == 0 ? "/FirstSkillCellImage" : "/SkillCellImage");
}

bool SameSpot(const std::string& a, const std::string& b) {
  const auto pa = S::CentreOf(a), pb = S::CentreOf(b);
  return pa && pb && std::abs(pa->x - pb->x) < 1.0f && std::abs(pa->y - pb->y) < 1.0f;
}

// "ItemIcons/item012" -> the slot item 12 goes in (what its picture shows: a blade, a robe...).
int SlotOfPicture(const std::string& picture) {
  const auto at = picture.rfind("item");
  if (at == std::string::npos) return 0;
  int id = 0;
  for (std::size_t i = at + 4; i < picture.size(); ++i) {
    if (picture[i] < '0' || picture[i] > '9') return 0;
    id = id * 10 + (picture[i] - '0');
  }
  const auto* row = DataTables::Shared().itemData.FindItem(id);
  return row != nullptr && row->ItemType >= 1 && row->ItemType <= kEquipSlots ? row->ItemType : 0;
}

// Sum of the attack and defence lines ("Attack: 123 (+5)") of an item's info text.
int ValueOfDetail(const std::string& detail) {
  int sum = 0;
  for (int label = 1; label <= 4; ++label) {
    const std::string head = GamePlayManager::LocalizeFormat(
        "Word_ItemInfoValue", GamePlayManager::LocalizeText("Word_ItemInfoName" + std::to_string(label)), "");
    for (std::size_t at = detail.find(head); at != std::string::npos; at = detail.find(head, at + 1)) {
      if (at != 0 && detail[at - 1] != '\n') continue;
      int value = 0;
      for (std::size_t i = at + head.size(); i < detail.size() && detail[i] >= '0' && detail[i] <= '9'; ++i)
        value = value * 10 + (detail[i] - '0');
      sum += value;
    }
  }
  return sum;
}

int RankOfText(const std::string& text) {
  for (int rank = kRanks; rank >= 1; --rank)
    if (text.find(GamePlayManager::LocalizeText("Word_ItemRank" + std::to_string(rank))) != std::string::npos)
      return rank;
  return 0;
}

}  // namespace

// Taps a cell of a scroll view, first turning the wheel until it is in sight.
HomeEditor::Reach HomeEditor::TapInView(const std::string& cell, const std::string& view) {
  constexpr int kMostScrolls = 12;
  if (S::Tap(cell)) {
    scrolls_ = 0;
    return Reach::Tapped;
  }
  const auto at = S::CentreOf(cell), middle = S::CentreOf(view);
  if (!at || !middle || !S::IsVisible(cell) || ++scrolls_ > kMostScrolls) {
    scrolls_ = 0;
    return Reach::Out;
  }
  // Canvas y grows upwards: a cell under the middle needs the wheel turned towards the user, by
  // as many steps as bring it to the middle.
  const float steps = std::max(1.0f, std::round(std::abs(at->y - middle->y) / kWheelStep));
  return S::Scroll(view, at->y < middle->y ? -steps : steps) ? Reach::Scrolled : Reach::Out;
}

int SkillNoOfIcon(const std::string& picture) {
  const auto at = picture.rfind("_skill");
  if (at == std::string::npos) return 0;
  int number = 0;
  for (std::size_t i = at + 6; i < picture.size(); ++i) {
    if (picture[i] < '0' || picture[i] > '9') return 0;
    number = number * 10 + (picture[i] - '0');
  }
  return number;
}

HomeEditor::Done HomeEditor::TakeDone() {
  const Done done = done_;
  done_ = Done{};
  return done;
}

bool HomeEditor::Act() {
  for (int guard = 0; guard < 16; ++guard) {
    const Step step = StepPhase();
    if (step == Step::Acted) {
      waits_ = 0;
      // A screen that keeps answering taps the same way would hold the bot at home for good.
      if (++taps_ > kMostTapsPerVisit) GiveUp();
      return true;
    }
    if (step == Step::Wait) break;
  }
  if (phase_ != Phase::Idle && ++waits_ > kMostWaits) GiveUp();
  return false;
}

// The screen is not what the bot expects: leave the rest for another visit.
void HomeEditor::GiveUp() {
  wanted_ = 0;
  waits_ = 0;
  if (phase_ != Phase::CloseArea) phase_ = Phase::CloseArea;
  else phase_ = Phase::Idle;  // not even the close button answers
}

HomeEditor::Step HomeEditor::StepPhase() {
  switch (phase_) {
    case Phase::Idle:
      if (wanted_ == 0) return Step::Wait;
      phase_ = Phase::OpenArea;
      taps_ = 0;
      return Step::Next;
    case Phase::OpenArea:
      if (S::IsVisible("EditUI")) {
        StartNextJob();
        return Step::Next;
      }
      return S::Tap("EditButton") ? Step::Acted : Step::Wait;
    case Phase::ItemTab: return ShowTab("ItemEditButton", "ItemEdit", Phase::ItemSurvey);
    case Phase::ItemSurvey: return SurveyItems();
    case Phase::ItemEquip: return EquipBest();
    case Phase::ItemSell: return SellUnworn();
    case Phase::BuildUpTab: return ShowTab("ItemEditButton", "ItemEdit", Phase::BuildUp);
    case Phase::BuildUp: return BuildUpEquipped();
    case Phase::TreeTab:
      if (ShowTab("CharacterEditButton", "CharacterEdit", Phase::TreeTab) == Step::Acted) return Step::Acted;
      if (S::IsEnabledButton("SkillTreeButton")) return S::Tap("SkillTreeButton") ? Step::Acted : Step::Wait;
      if (!S::IsVisible("SkillTreeScrollView")) return Step::Wait;
      phase_ = Phase::Tree;
      return Step::Next;
    case Phase::Tree: return OpenTreeItems();
    case Phase::SlotTab: return ShowTab("SkillEditButton", "SkillEdit", Phase::SlotRead);
    case Phase::SlotRead: return ReadSkills();
    case Phase::SlotFill: return FillSlots();
    case Phase::CloseArea:
      if (!S::IsVisible("EditUI")) {
        phase_ = Phase::Idle;
        return Step::Next;
      }
      // A window left open (after giving up) covers the close button: that one first.
      for (const char* button : {"ModalCloseButton", "DetailCloseButton", "SkillSetCloseButton", "EditCloseButton"})
        if (S::Tap(button)) return Step::Acted;
      return Step::Wait;
  }
  return Step::Wait;
}

// Jobs in the order a player would do them: wear the best, build it up, then the character.
void HomeEditor::StartNextJob() {
  const auto take = [this](unsigned job) {
    if ((wanted_ & job) == 0) return false;
    wanted_ &= ~job;
    return true;
  };
  if (take(Items)) {
    phase_ = Phase::ItemTab;
    fullSurvey_ = take(Survey) || fullSurvey_;
    readQueue_.clear();
    equipSlot_ = 1;
    cellTapped_ = false;
  } else if (take(BuildUp)) {
    phase_ = Phase::BuildUpTab;
    buildSlot_ = 1;
    buildStage_ = 0;
    soulShort_ = 0;
  } else if (take(Tree)) {
    phase_ = Phase::TreeTab;
    blockedTreeItems_.clear();
    treeDetail_.clear();
    treePageLeft_.clear();
    treeRewound_ = false;
  } else if (take(Slots)) {
    phase_ = Phase::SlotTab;
    skillOrder_.clear();
    fillSlot_ = 1;
    fillStage_ = 0;
  } else {
    wanted_ = 0;
    phase_ = Phase::CloseArea;
  }
}

HomeEditor::Step HomeEditor::ShowTab(const std::string& tabButton, const std::string& page, Phase next) {
  if (!S::IsVisible(page)) return S::Tap(tabButton) ? Step::Acted : Step::Wait;
  phase_ = next;
  return Step::Next;
}

// --- items ----------------------------------------------------------------------------------

// Items are added at the end of the list and the bot moves none: after the first look, only the
// new ones and the worn ones (their build-up may have grown) are read again.
void HomeEditor::PlanSurvey() {
  const int count = S::NumberIn("ItemEdit/HeaderText").value_or(0);
  if (fullSurvey_ || count < static_cast<int>(seen_.size())) seen_.clear();
  fullSurvey_ = false;
  for (const SeenItem& item : seen_)
    if (item.equipped) readQueue_.push_back(item.index);
  for (int index = static_cast<int>(seen_.size()); index < count; ++index) readQueue_.push_back(index);
  seen_.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < seen_.size(); ++i) seen_[i].index = static_cast<int>(i);
  surveyPlanned_ = true;
}

HomeEditor::Step HomeEditor::SurveyItems() {
  if (!surveyPlanned_) PlanSurvey();
  if (readQueue_.empty()) {
    surveyPlanned_ = false;
    phase_ = Phase::ItemEquip;
    return Step::Next;
  }
  const int index = readQueue_.front();
  const Reach reach = TapInView(Cell(index), "GridScrollView");
  if (reach == Reach::Scrolled) return Step::Acted;
  readQueue_.erase(readQueue_.begin());
  if (reach == Reach::Out) return Step::Next;
  seen_[static_cast<std::size_t>(index)] = ReadItemInfo(index);
  return Step::Acted;
}

HomeEditor::SeenItem HomeEditor::ReadItemInfo(int index) const {
  SeenItem item;
  item.index = index;
  item.slot = SlotOfPicture(S::PictureOf("ItemInfoIcon"));
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    const std::string badge = "ItemEdit/EquipIcon" + std::to_string(slot);
    if (S::IsVisible(badge) && SameSpot(badge, Cell(index))) item.equipped = true, item.slot = slot;
  }
  item.canEquip = S::IsEnabledButton("ItemInfoEquipButton");
  item.score.value = ValueOfDetail(S::TextOf("ItemInfoDetailText"));
  item.score.rank = RankOfText(S::TextOf("ItemInfoRankText"));
  item.score.buildUp = S::NumberIn("ItemInfoBuildUpText").value_or(0);
  item.read = true;
  return item;
}

HomeEditor::Step HomeEditor::EquipBest() {
  for (; equipSlot_ <= kEquipSlots; ++equipSlot_, cellTapped_ = false) {
    SeenItem* worn = nullptr;
    SeenItem* best = nullptr;
    for (SeenItem& item : seen_) {
      if (item.slot != equipSlot_) continue;
      if (item.equipped) worn = &item;
      else if (item.canEquip && (best == nullptr || best->score < item.score)) best = &item;
    }
    if (best == nullptr || (worn != nullptr && !(worn->score < best->score))) continue;
    if (!cellTapped_) {
      const Reach reach = TapInView(Cell(best->index), "GridScrollView");
      if (reach == Reach::Out) continue;
      cellTapped_ = reach == Reach::Tapped;
      return Step::Acted;
    }
    cellTapped_ = false;
    if (!S::Tap("ItemInfoEquipButton")) continue;
    if (worn != nullptr) worn->equipped = false;
    best->equipped = true;
    best->canEquip = false;
    ++done_.equipped;
    // What is newly worn starts low: worth a look at its build-up.
    wanted_ |= BuildUp;
    ++equipSlot_;
    return Step::Acted;
  }
  phase_ = Phase::ItemSell;
  sellStage_ = 0;
  return Step::Next;
}

// A full bag takes no new finds: when little room is left, everything not worn goes (what was
// better is worn by now), in one multi-selection.
HomeEditor::Step HomeEditor::SellUnworn() {
  constexpr int kRoomKept = 8;
  switch (sellStage_) {
    case 0: {
      const auto bag = S::FractionIn("ItemEdit/HeaderText");
      sellQueue_.clear();
      if (bag && bag->first > bag->second - kRoomKept)
        for (const SeenItem& item : seen_)
          if (item.read && !item.equipped) sellQueue_.push_back(item.index);
      if (sellQueue_.empty()) break;
      sold_ = sellQueue_;
      sellStage_ = 1;
      // The info window keeps the multi-selection shut.
      if (S::Tap("ItemInfoCloseButton")) return Step::Acted;
      [[fallthrough]];
    }
    case 1:
      if (!S::Tap("MultiSelectButton")) break;
      sellStage_ = 2;
      return Step::Acted;
    case 2: {
      if (sellQueue_.empty()) {
        sellStage_ = 3;
        return Step::Next;
      }
      const Reach reach = TapInView(Cell(sellQueue_.front()), "GridScrollView");
      if (reach != Reach::Scrolled) sellQueue_.erase(sellQueue_.begin());
      return reach == Reach::Out ? Step::Next : Step::Acted;
    }
    case 3:
      if (!S::Tap("MultiSellButton")) break;
      sellStage_ = 4;
      return Step::Acted;
    case 4:
      if (!S::Tap("ItemModalSellButton")) break;
      ForgetSold();
      done_.sold += static_cast<int>(sold_.size());
      wanted_ |= BuildUp;  // the sale brought soul
      StartNextJob();
      return Step::Acted;
  }
  // Not as planned: drop the selection and look at the whole bag next time.
  if (sellStage_ > 0) {
    S::Tap("ModalCloseButton");
    S::Tap("MultiCloseButton");
    fullSurvey_ = true;
  }
  StartNextJob();
  return Step::Next;
}

// The sold cells leave the grid; the ones after them move up.
void HomeEditor::ForgetSold() {
  std::sort(sold_.rbegin(), sold_.rend());
  for (const int index : sold_)
    if (index >= 0 && index < static_cast<int>(seen_.size())) seen_.erase(seen_.begin() + index);
  for (std::size_t i = 0; i < seen_.size(); ++i) seen_[i].index = static_cast<int>(i);
  const int count = S::NumberIn("ItemEdit/HeaderText").value_or(-1);
  if (count != static_cast<int>(seen_.size())) fullSurvey_ = true;
}

// The cell under the slot's badge, -1 when nothing is worn there.
int HomeEditor::EquippedCell(int slot) const {
  const std::string badge = "ItemEdit/EquipIcon" + std::to_string(slot);
  if (!S::IsVisible(badge)) return -1;
  const int count = S::NumberIn("ItemEdit/HeaderText").value_or(0);
  for (int index = 0; index < count; ++index)
    if (SameSpot(badge, Cell(index))) return index;
  return -1;
}

// Slot by slot, weapon first: one level per tap while the soul shown covers the cost shown.
HomeEditor::Step HomeEditor::BuildUpEquipped() {
  while (buildSlot_ <= kEquipSlots) {
    if (buildStage_ == 0) {
      const int index = EquippedCell(buildSlot_);
      const Reach reach = index < 0 ? Reach::Out : TapInView(Cell(index), "GridScrollView");
      if (reach == Reach::Out) {
        ++buildSlot_;
        continue;
      }
      if (reach == Reach::Tapped) buildStage_ = 1;
      return Step::Acted;
    }
    if (buildStage_ == 1) {
      if (!S::Tap("ItemInfoBuildUpButton")) {  // at its highest level
        ++buildSlot_, buildStage_ = 0;
        continue;
      }
      buildStage_ = 2;
      return Step::Acted;
    }
    const auto cost = S::NumberIn("ItemModalBuildUpCostText");
    const auto soul = S::NumberIn("HeaderSoulText");
    if (cost && soul && *cost <= *soul && S::Tap("ItemModalBuildUpButton")) {
      ++done_.builtUp;
      return Step::Acted;
    }
    if (cost && soul && *cost > *soul)
      soulShort_ = soulShort_ == 0 ? *cost - *soul : std::min(soulShort_, *cost - *soul);
    ++buildSlot_, buildStage_ = 0;
    if (S::Tap("ModalCloseButton")) return Step::Acted;
  }
  StartNextJob();
  return Step::Next;
}

// --- skill tree -----------------------------------------------------------------------------

std::string HomeEditor::ShownTreePage() const {
  const auto pages = S::ShownChildren("SkillTreeContent");
  return pages.empty() ? "" : pages.front();
}

HomeEditor::Step HomeEditor::OpenTreeItems() {
  if (!treeDetail_.empty()) {
    // The item's window: open it when offered, else note why not and close.
    if (!S::IsVisible("SkillTreeItemDetailWindow")) {
      treeDetail_.clear();
      return Step::Next;
    }
    if (S::IsVisible("DetailChecked")) {
      openedTreeItems_.insert(treeDetail_);
    } else if (!treeDoneTapped_ && S::Tap("DetailDoneButton")) {
      treeDoneTapped_ = true;
      if (!S::IsVisible("SkillTreeItemDetailWindow")) {
        openedTreeItems_.insert(treeDetail_);
        blockedTreeItems_.clear();
        ++done_.treeOpened;
        wanted_ |= Slots;  // it may have brought a skill
      }
      return Step::Acted;
    } else {
      blockedTreeItems_.insert(treeDetail_);
    }
    return S::Tap("DetailCloseButton") ? Step::Acted : Step::Wait;
  }
  const std::string page = ShownTreePage();
  if (page.empty()) return Step::Wait;
  // Pages are numbered by their last digit; start at the first.
  if (!treeRewound_) {
    if (page.back() > '1') return S::Tap("SkillTreeLeftButton") ? Step::Acted : Step::Wait;
    treeRewound_ = true;
  }
  const int points = S::NumberIn("CharacterPointText").value_or(0);
  if (points <= 0) {  // nothing to spend: no need to turn the pages
    StartNextJob();
    return Step::Next;
  }
  std::string cheapest;
  int cheapestCost = 0;
  for (const std::string& item : S::ShownChildren(page)) {
    if (item.rfind("Item", 0) != 0 || openedTreeItems_.count(item) || blockedTreeItems_.count(item)) continue;
    std::string costName = page;
    costName.append("/").append(item).append("/Cost");
    const auto cost = S::NumberIn(costName);
    if (!cost || *cost > points || (!cheapest.empty() && *cost >= cheapestCost)) continue;
    cheapest = item;
    cheapestCost = *cost;
  }
  if (!cheapest.empty()) {
    switch (TapInView(page + "/" + cheapest, "SkillTreeScrollView")) {
      case Reach::Tapped:
        treeDetail_ = cheapest;
        treeDoneTapped_ = false;
        return Step::Acted;
      case Reach::Scrolled: return Step::Acted;
      case Reach::Out: blockedTreeItems_.insert(cheapest); return Step::Next;
    }
  }
  // Nothing more here: the next page, until turning no longer changes it.
  if (page != treePageLeft_ && S::Tap("SkillTreeRightButton")) {
    treePageLeft_ = page;
    return Step::Acted;
  }
  StartNextJob();
  return Step::Next;
}

// --- skills ---------------------------------------------------------------------------------

// Learns the SP cost of every opened skill not read before (from its info), then ranks them.
HomeEditor::Step HomeEditor::ReadSkills() {
  std::vector<int> opened;
  for (int index = 0; index < kSkillCells; ++index) {
    const int skillNo = SkillNoOfIcon(S::PictureOf(SkillCellPicture(index)));
    if (skillNo <= 0) continue;
    opened.push_back(skillNo);
    if (skillCosts_.count(skillNo)) continue;
    if (!S::Tap("GridSkill" + std::to_string(index))) {
      skillCosts_[skillNo] = 0;
      continue;
    }
    skillCosts_[skillNo] = S::NumberIn("SkillInfoCost").value_or(0);
    return Step::Acted;
  }
  std::stable_sort(opened.begin(), opened.end(), [this](int a, int b) {
    return skillCosts_[a] != skillCosts_[b] ? skillCosts_[a] > skillCosts_[b] : a > b;
  });
  skillOrder_ = opened;
  phase_ = Phase::SlotFill;
  return Step::Next;
}

HomeEditor::Step HomeEditor::FillSlots() {
  for (; fillSlot_ <= kSkillSlots && fillSlot_ <= static_cast<int>(skillOrder_.size()); ++fillSlot_) {
    const std::string slot = std::to_string(fillSlot_);
    if (fillSlot_ >= kLockedSlotFirst && S::IsVisible("SkillIconLimit" + slot)) break;  // later slots are shut too
    const int wanted = skillOrder_[static_cast<std::size_t>(fillSlot_ - 1)];
    if (fillStage_ == 0 && SkillNoOfIcon(S::PictureOf("UseSkillPicture" + slot)) == wanted) continue;
    if (fillStage_ == 0) {
      if (!S::Tap("GridSkill" + std::to_string(wanted - 1))) continue;
      fillStage_ = 1;
      return Step::Acted;
    }
    if (fillStage_ == 1) {
      fillStage_ = S::Tap("SkillInfoSetButton") ? 2 : 0;
      if (fillStage_ == 2) return Step::Acted;
      continue;
    }
    fillStage_ = 0;
    if (S::Tap("SkillSetButton" + slot)) {
      ++done_.slots;
      ++fillSlot_;
      return Step::Acted;
    }
    S::Tap("SkillSetCloseButton");
  }
  StartNextJob();
  return Step::Next;
}

}  // namespace yorunagi
