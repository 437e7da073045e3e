#pragma once

#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The small self-hiding banner of the stage scene: soul total, enemy name, event message.
// Every show starts from the resting position at full opacity.
class StageSceneInfoWindow : public platform::ComponentOf<StageSceneInfoWindow> {
 public:
  SCENE_OPTIONAL_REF(platform::CanvasGroup, group);
  SCENE_OPTIONAL_OBJECT(rect);
  SCENE_REF(platform::Text, text);
  platform::Vector2 initPosition{};

  void InitPosition();
  void ShowSoulInfoWindow(int soulValue);
  void ShowEnemyNameWindow(const std::string& name);
  void ShowRecoveryInfoWindow(const std::string& infoText);
  void HideInfoWindow();

 private:
  void Restore(const std::string& content);
  void Slide(float waitSeconds);
};

// The notice of a dropped or found item.
class DropItemInfoWindow : public platform::ComponentOf<DropItemInfoWindow> {
 public:
  SCENE_OPTIONAL_REF(platform::CanvasGroup, group);
  SCENE_OPTIONAL_OBJECT(rect);
  SCENE_REF(platform::Text, text);
  SCENE_OPTIONAL_REF(platform::Image, image);
  platform::Vector2 initPosition{};

  void InitPosition();
  void ShowDropItemWindow(const std::string& name, bool isMax);
  void ShowEventDropItemWindow(const std::string& name, bool isMax);
  void HideInfoWindow();

 private:
  void Restore(const std::string& name, bool isMax);
  void FitToText(bool isMax);

  bool laidOut_ = false;  // the sizes below are the scene's, taken on first use
  platform::Vector2 windowSize_{};
  platform::Vector2 labelSize_{};
  float labelX_ = 0.0f;
};

void RegisterInfoWindows();

}  // namespace yorunagi
