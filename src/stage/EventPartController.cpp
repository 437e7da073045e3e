/*
 * Runs an event wave in two steps on the stage scene's data. ShowEventInfo announces the event,
 * then EventDone applies it and starts a timer that ends in NotificationEventEnd, which gives
 * control back to the stage scene. Item events are the exception: the find is granted while it is
 * announced, and EventDone only waits. InitializeData has to find the stage scene first, because
 * without it the steps change nothing and the hand-back does not reach a scene.
 */
#include "stage/EventPartController.hpp"

#include <cmath>

#include "battle/BattleEffects.hpp"
#include "battle/BattlePartController.hpp"
#include "battle/BattlePlayer.hpp"
#include "battle/BattleRewards.hpp"
#include "battle/InfoWindows.hpp"
#include "battle/ObjectPool.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "rules/Rounding.hpp"
#include "stage/StageScene.hpp"

namespace yorunagi {

using namespace platform;

// Both trap kinds share one text. The empty key is what tells ShowEventInfo to leave the window
// alone.
std::string EventPartController::MessageKey(StageEventType eventType) {
  switch (eventType) {
    case GameUtility::HpUpEvent: return "Word_HpUpEvent";
    case GameUtility::SpUpEvent: return "Word_SpUpEvent";
    case GameUtility::HpSpUpEvent: return "Word_HpSpUpEvent";
    case GameUtility::DamageEvent1:
    case GameUtility::DamageEvent2: return "Word_TrapEvent";
    default: return "";
  }
}

void EventPartController::InitializeData() {
  if (GameObject* found = GameObject::FindWithTag("StageScene")) stageScene = found->GetComponent<StageScene>();
  // A player set from outside is kept. The fallback goes through stageScene, so the lookup above
  // has to come first.
  if (battlePlayer == nullptr && stageScene != nullptr && stageScene->battlePartController != nullptr)
    battlePlayer = stageScene->battlePartController->battlePlayer;
  if (eventInfoWindow != nullptr) eventInfoWindow->InitPosition();
  if (eventDropItemInfoWindow != nullptr) eventDropItemInfoWindow->InitPosition();
}

void EventPartController::ShowEventInfo(StageEventType eventType) {
  // The item is added to the inventory on this path, not in EventDone, so showing the same item
  // event twice would grant it twice.
  if (eventType == GameUtility::DropItemEvent) {
    FindItem();
    return;
  }
  const std::string key = MessageKey(eventType);
  if (key.empty() || eventInfoWindow == nullptr) return;
  eventInfoWindow->ShowRecoveryInfoWindow(GamePlayManager::LocalizeText(key));
}

void EventPartController::FindItem() {
  if (stageScene == nullptr) return;
  const int id = stageScene->eventDropItemId;
  // Read before the item is added: a find that takes the last free place still counts as kept, not
  // as lost.
  const bool full = stageScene->CheckInventoryMax();
  if (eventDropItemInfoWindow != nullptr && eventDropItemInfoWindow->image != nullptr)
    eventDropItemInfoWindow->image->SetSprite(GameUtility::GetItemIconName(id));
  const Entity_ItemData::Param* row = stageScene->itemMasterData->FindItem(id);
  // An item without a table row is no find: nothing is added, counted or announced.
  if (row == nullptr) return;
  const std::string text =
      GamePlayManager::LocalizeText("Word_ItemEvent") + "\n" + GamePlayManager::LocalizeName(row->NameKey);
  // The list is handed to the save data right after the push, so the stored inventory follows the
  // one in memory.
  if (stageScene->hasInventory && !full) {
    stageScene->inventoryList.push_back(BattleRewards::MakeDroppedItem(*row, BattleRewards::NowText()));
    SaveData::Set(SaveKeys::Inventory(), stageScene->inventoryList);
  }
  // Finds made with a full inventory count in both numbers. Three finds, one of them while full,
  // add 3 to the item count and 1 to the lost count.
  if (GamePlayManager* play = GamePlayManager::Instance()) {
    play->AddStageItemCount(1);
    if (full) ++play->stageLostItemCount;
  }
  if (full) {
    if (eventDropItemInfoWindow != nullptr)
      eventDropItemInfoWindow->ShowEventDropItemWindow(GamePlayManager::LocalizeText("Word_InventoryMax2"), true);
  } else {
    // A find lost to a full inventory stays out of these statistics.
    stageScene->UpdateGetItemStatistics(id);
    if (eventDropItemInfoWindow != nullptr) eventDropItemInfoWindow->ShowEventDropItemWindow(text, false);
  }
  GameUtility::RequestSE(GameUtility::SEType::ItemGet);
}

void EventPartController::EventDone(StageEventType eventType) {
  // Recover and Trap change the status at once. The delay only holds back the return to the stage
  // scene, which gives the effect or the shake time to show.
  switch (eventType) {
    case GameUtility::HpUpEvent:
    case GameUtility::SpUpEvent:
    case GameUtility::HpSpUpEvent:
      Recover(eventType);
      HandBackAfter(0.3f);
      break;
    case GameUtility::DropItemEvent: HandBackAfter(0.1f); break;
    case GameUtility::DamageEvent1:
      Trap(1);
      HandBackAfter(0.4f);
      break;
    case GameUtility::DamageEvent2:
      Trap(2);
      HandBackAfter(0.4f);
      break;
    default:
      // A kind this wave cannot play must not stall the run.
      HandBackAfter(0.1f);
      break;
  }
}

void EventPartController::Recover(StageEventType eventType) {
  if (stageScene == nullptr) return;
  GameUtility::RequestSE(GameUtility::SEType::Recovery);
  GameObject* effectTemplate = stageScene->supportEffectTemplate;
  // The scene's own template goes first, and the battle's one stands in when it is not set.
  if (effectTemplate == nullptr && stageScene->battlePartController != nullptr)
    effectTemplate = stageScene->battlePartController->supportEffectTemplate;
  if (effectTemplate != nullptr && battlePlayer != nullptr) {
    GameObject& player = battlePlayer->gameObject();
    const Vector3 at = player.transform().position();
    // The effect sits half a sprite width to the side of the player and 0.8 up: a width of 1.2
    // gives an offset of 0.6. SetTarget gets the same two offsets.
    const float offsetX = battlePlayer->spriteBoundsSizeX / 2.0f;
    GameObject* effect = ObjectPool::instance().GetPooledObject(*effectTemplate, {at.x + offsetX, at.y + 0.8f},
                                                                player.transform().rotation());
    if (effect != nullptr) {
      if (stageScene->effectPool != nullptr) effect->SetParent(stageScene->effectPool, true);
      if (auto* support = effect->GetComponent<SupportEffect>()) {
        support->SetTarget(&player, offsetX, 0.8f);
        const char* anime = eventType == GameUtility::HpUpEvent   ? "Recovery1"
                            : eventType == GameUtility::SpUpEvent ? "Recovery4"
                                                                  : "Recovery2";
        support->ShowSupportEffect(anime);
      }
    }
  }
  // The refill does not depend on the effect, so it also happens when no template or player was
  // found. Each test leaves out the one kind that must not fill that value, and HpSpUpEvent
  // therefore passes both.
  BattleStatus& status = stageScene->battleStatus;
  if (eventType != GameUtility::SpUpEvent) {
    status.playerHp = status.playerMaxHp;
    stageScene->UpdatePlayerHp();
  }
  if (eventType != GameUtility::HpUpEvent) {
    status.playerSp = status.playerMaxSp;
    stageScene->UpdatePlayerSp();
  }
}

void EventPartController::Trap(int damageEventNo) {
  if (stageScene == nullptr) return;
  // Without a main camera only the shake is left out; the damage below still applies.
  if (Camera* camera = Camera::main()) {
    ShakePath::Settings shake;
    shake.duration = 0.2f;
    shake.strength = {0.5f, 0.5f};
    shake.vibrato = 60;
    shake.randomness = 90.0f;
    shake.fadeOut = true;
    Sequence sequence;
    sequence.Append(Tweens::Shake(camera->gameObject(), shake));
    Tweens::Play(std::move(sequence), *this);
  }
  BattleStatus& status = stageScene->battleStatus;
  // The damage is a share of the maximum HP, not of what is left. Exact halves go to the even
  // number: a share of 0.25 of 50 HP is 12.5 and becomes 12.
  const int damage = Rounding::RoundHalfToEven(GameUtility::GetDamageEventValue(damageEventNo) * status.playerMaxHp);
  // A trap leaves at least 1 HP, so it cannot end the run: 10 HP less 12 damage would be -2 and is
  // raised to 1.
  status.playerHp = std::max(status.playerHp - damage, 1);
  stageScene->UpdatePlayerHp();
  GameUtility::RequestSE(GameUtility::SEType::Attack5);
}

// Every branch of EventDone has to come through here, since a branch without it would leave the
// stage scene waiting for EventEnd.
void EventPartController::HandBackAfter(float seconds) {
  Timers::Invoke(*this, "NotificationEventEnd", seconds, [this] { NotificationEventEnd(); });
}

void EventPartController::NotificationEventEnd() {
  if (stageScene != nullptr) stageScene->EventEnd();
}

void EventPartController::Register() { ComponentRegistry::Register<EventPartController>("EventPartController"); }

}  // namespace yorunagi
