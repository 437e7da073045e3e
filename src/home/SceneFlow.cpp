/*
 * Passes scene changes and saves on to the services behind them; without a FadeManager the
 * interval has no effect.
 */
#include "home/SceneFlow.hpp"

#include "foundation/SaveData.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/FadeManager.hpp"

namespace yorunagi {

void SceneFlow::LoadScene(const std::string& scene, float interval) {
  if (FadeManager* fade = FadeManager::Instance()) {
    fade->LoadScene(scene, interval);
    return;
  }
  platform::SceneManager::Instance().LoadScene(scene);
}

void SceneFlow::Save() { SaveData::Save(); }

}  // namespace yorunagi
