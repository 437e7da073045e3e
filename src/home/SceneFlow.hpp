#pragma once

#include <string>

namespace yorunagi {

// The scenes of a run and how one hands over to the next.
struct SceneNames {
  static constexpr const char* Title = "TitleScene";
  static constexpr const char* Story = "StoryScene";
  static constexpr const char* PlayerSelect = "PlayerSelectScene";
  static constexpr const char* Home = "HomeScene";
  static constexpr const char* Stage = "StageScene";
  static constexpr const char* GameEnd = "GameEndScene";
  static constexpr const char* Online = "OnlineScene";
};

class SceneFlow {
 public:
  // Through the fade service when it runs, otherwise straight away (scene tests without services).
  static void LoadScene(const std::string& scene, float interval);
  // Saves in the background; a failed write keeps the values in memory, and SaveData has the
  // player told.
  static void Save();
};

}  // namespace yorunagi
