#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Graphic.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {

// One stage point of the world map. It sits at a world position and is pressed as a
// widget, so every frame it moves to where the map camera shows that position.
class WorldStageInfo : public platform::ComponentOf<WorldStageInfo> {
 public:
  SCENE_VALUE(int, stageNo, 1);
  SCENE_VALUE(std::vector<int>, enableLevels, 1, 1);     // Normal, Hard: 1 = the point exists on that level
  SCENE_VALUE(std::vector<int>, requestClearStageNos1);  // Normal
  SCENE_VALUE(std::vector<int>, requestClearStageNos2);  // Hard
  SCENE_REF(platform::Image, stageSpriteRenderer);
  SCENE_VALUE(std::string, mapClearIcon, "Map/Clear");
  bool isShow = true;
  SCENE_VALUE(platform::Vector3, worldPosition);

  void CheckOpenStageByNormal(const std::vector<int>& clearList);
  void CheckOpenStageByHard(const std::vector<int>& clearList);
  void CheckClearStage(const std::vector<int>& clearList);

  void LateUpdate(float deltaSeconds) override;

 private:
  void CheckOpen(std::size_t level, const std::vector<int>& requirements, const std::vector<int>& clearList);
  void SetShown(bool shown);
};

// Follows the map's world point: each frame the camera closes the frame's share of the gap.
class WorldMapCamera : public platform::ComponentOf<WorldMapCamera> {
 public:
  SCENE_VALUE(float, AttenRate, 1.0f);
  SCENE_OBJECT(target);
  platform::Vector3 targetPosition{};

  void Update(float deltaSeconds) override;
};

// The scenery of the five map pages, drawn by code in world space under the stage points:
// coast, rice fields, the home village, mountain passes and the land of the dead.
class WorldMapScenery : public platform::ComponentOf<WorldMapScenery, platform::Graphic> {
 public:
  SCENE_OBJECTS(pagePoints);              // world centre of each page, page 1 first
  SCENE_VALUE(float, pageWidth, 13.34f);  // world units
  SCENE_VALUE(float, pageHeight, 7.5f);

  void DrawGeometry(platform::Graphics& graphics, platform::Vector2 offset,
                    const platform::Color* colorOverride) override;

 private:
  void DrawPage(platform::Graphics& graphics, int pageNo, platform::Vector2 centre, float unit);
};

void RegisterWorldMapComponents();

}  // namespace yorunagi
