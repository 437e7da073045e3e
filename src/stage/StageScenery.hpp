#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Color.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Graphic.hpp"

namespace yorunagi {

// The background of a stage, drawn by code from a few values in its layout: a sky, a moon or a
// sun, ridges of hills, a strip of ground with props and drifting particles, and fog. Every
// stage mixes its own.
class StageScenery : public platform::ComponentOf<StageScenery, platform::Graphic> {
 public:
  struct Ridge {
    platform::Color color = platform::Color::FromBytes(30, 34, 60);
    float height = 0.25f;    // of the canvas height, above the ground line
    float roughness = 0.5f;  // 0 smooth hills .. 1 jagged peaks
    int seed = 1;
  };
  enum class Celestial { None, Moon, Sun };
  enum class Props { None, Pines, Torii, Lanterns, Bamboo, Graves, Waves, Shrine };
  enum class Particles { None, Fireflies, Snow, Embers, Petals, Rain, Wisps };

  SCENE_VALUE(platform::Color, skyTop, platform::Color::FromBytes(14, 16, 40));
  SCENE_VALUE(platform::Color, skyBottom, platform::Color::FromBytes(60, 44, 90));
  SCENE_VALUE(platform::Color, groundColor, platform::Color::FromBytes(20, 18, 30));
  SCENE_VALUE(float, groundTop, 0.3f);
  SCENE_VALUE(Celestial, celestial, Celestial::Moon);
  SCENE_VALUE(platform::Color, celestialColor, platform::Color::FromBytes(246, 238, 210));
  SCENE_VALUE(platform::Vector2, celestialPos, 0.78f, 0.78f);
  SCENE_VALUE(std::vector<Ridge>, ridges);
  SCENE_VALUE(Props, props, Props::Pines);
  SCENE_VALUE(platform::Color, propColor, platform::Color::FromBytes(10, 10, 18));
  SCENE_VALUE(int, propCount, 6);
  SCENE_VALUE(Particles, particles, Particles::Fireflies);
  SCENE_VALUE(platform::Color, particleColor, platform::Color::FromBytes(255, 230, 140));
  SCENE_VALUE(platform::Color, fogColor, platform::Color::FromBytes(120, 110, 160, 60));

  void Update(float deltaSeconds) override;
  void DrawGeometry(platform::Graphics& graphics, platform::Vector2 offset,
                    const platform::Color* colorOverride) override;

  static void Register();

 private:
  struct Painter;
  void PaintStill(const Painter& p, float ground) const;
  void PaintMoving(const Painter& p, float ground) const;
  float time_ = 0.0f;
  std::uint64_t serial_ = 0;  // which painting the cached layer holds
  static inline std::uint64_t lastSerial_ = 0;
};

const platform::SceneEnumList<StageScenery::Celestial>& SceneEnumNames(StageScenery::Celestial);
const platform::SceneEnumList<StageScenery::Props>& SceneEnumNames(StageScenery::Props);
const platform::SceneEnumList<StageScenery::Particles>& SceneEnumNames(StageScenery::Particles);
// "ridges": [{"color", "height", "roughness", "seed"}, ...]
void ReadSceneValue(platform::SceneFields& fields, const char* key, std::vector<StageScenery::Ridge>& ridges);

}  // namespace yorunagi
