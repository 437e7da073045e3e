#pragma once

#include <string>

#include "foundation/GameUtility.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

class BattlePlayer;
class DropItemInfoWindow;
class StageScene;
class StageSceneInfoWindow;

// An event wave: shows the spring, the found item or the trap, applies it and hands the run
// back to the stage scene.
class EventPartController : public platform::ComponentOf<EventPartController> {
 public:
  using StageEventType = GameUtility::StageEventType;

  SCENE_REF(StageSceneInfoWindow, eventInfoWindow);
  SCENE_REF(DropItemInfoWindow, eventDropItemInfoWindow);
  SCENE_OPTIONAL_REF(BattlePlayer, battlePlayer);  // the battle's player figure unless set
  StageScene* stageScene = nullptr;

  void InitializeData();
  void ShowEventInfo(StageEventType eventType);
  void EventDone(StageEventType eventType);
  void NotificationEventEnd();

  // The message key of a recovery or trap kind; "" for the others.
  static std::string MessageKey(StageEventType eventType);

  static void Register();

 private:
  void FindItem();
  void Recover(StageEventType eventType);
  void Trap(int damageEventNo);
  void HandBackAfter(float seconds);
};

}  // namespace yorunagi
