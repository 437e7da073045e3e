/*
 * Fills in missing services after a scene load and registers the service components under their
 * scene-file names. The services are looked up through their `Instance()`, so one that a scene
 * brought along is left alone and running the check again creates nothing new.
 */
#include "services/ServiceHost.hpp"

#include "foundation/GamePlayManager.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/AdManager.hpp"
#include "services/AudioManager.hpp"
#include "services/FadeManager.hpp"
#include "services/HouseAdView.hpp"
#include "services/PixelOutline.hpp"
#include "services/SafeAreaBounds.hpp"
#include "services/SaveNoticeView.hpp"

namespace yorunagi {

using platform::GameObject;

namespace {

// `host` is shared by reference across the calls of one EnsureServices run: the first missing
// service creates the object, later ones join it, and if none is missing no empty object appears.
template <class Service>
bool EnsureOne(GameObject*& host) {
  if (Service::Instance() != nullptr) return false;
  if (host == nullptr) host = GameObject::Create("Services");
  host->AddComponent<Service>();
  return true;
}

}  // namespace

int ServiceHost::EnsureServices() {
  GameObject* host = nullptr;
  int created = 0;
  // The bool counts as 0 or 1, so with two services missing the sum is 2.
  created += EnsureOne<GamePlayManager>(host);
  created += EnsureOne<AudioManager>(host);
  created += EnsureOne<FadeManager>(host);
  created += EnsureOne<AdManager>(host);
  created += EnsureOne<SaveNoticeView>(host);
  return created;
}

void ServiceHost::Install() {
  platform::SceneManager::Instance().AddSceneLoadedListener([](const std::string&) { EnsureServices(); });
}

void RegisterServiceComponents() {
  using platform::ComponentRegistry;
  AudioManager::RegisterComponent();
  ComponentRegistry::Register<FadeManager>("FadeManager");
  // The unit identifiers are settings, not scene values.
  ComponentRegistry::Register<AdManager>("AdManager");
  ComponentRegistry::Register<PixelOutline>("PixelOutline");
  ComponentRegistry::Register<SafeAreaBounds>("SafeAreaBounds");
  ComponentRegistry::Register<HouseAdBanner>("HouseAdBanner");
  ComponentRegistry::Register<HouseAdVideo>("HouseAdVideo");
}

}  // namespace yorunagi
