#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

// Owns the loaded scene and the objects kept across loads, runs one frame, and loads
// scenes by name. One scene is loaded at a time; LoadScene takes effect at the end of the
// frame (the current frame finishes with the old scene).
class SceneManager {
 public:
  // Builds the objects of a scene into the (empty) loaded scene. Returns false and fills
  // `error` when the scene cannot be built; the previous scene then stays loaded.
  using Builder = std::function<bool(std::string& error)>;
  // Fallback for names without a registered builder (the scene-file loader).
  using NamedBuilder = std::function<bool(const std::string& sceneName, std::string& error)>;

  static SceneManager& Instance();

  void RegisterBuilder(const std::string& sceneName, Builder builder);
  bool HasBuilder(const std::string& sceneName) const;
  void SetFallbackBuilder(NamedBuilder builder);

  // Requests a scene change at the end of the current frame.
  void LoadScene(const std::string& sceneName);
  // Loads at once (start-up, tests). False when the scene could not be built (see LastError).
  bool LoadSceneNow(const std::string& sceneName);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Scenes built since start (a wave that reloads its scene counts too).
  std::int64_t LoadCount() const { return loadCount_; }
  const std::string& PendingSceneName() const { return pendingScene_; }
  // Why the last load failed ("" after a successful one).
  const std::string& LastError() const { return lastError_; }
  // Called after each successful load with the scene's name, once every object has woken.
  // Set replaces all listeners; Add adds one more.
  void SetSceneLoadedListener(std::function<void(const std::string&)> listener);
  void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

  // One frame: clock, Start of new components, Update, FrameSystems::TickAll, LateUpdate,
  // end-of-frame destruction, then a pending scene load. Returns the step actually used.
  float RunFrame(float deltaSeconds);
  // Start and Update passes only (the frame loop's first half, exposed for benchmarks).
  void UpdateComponents(float deltaSeconds);
  void LateUpdateComponents(float deltaSeconds);
  // Destroys everything, the kept objects too, and forgets the loaded scene (tests, exit).
  void Reset();
  // Forgets every builder, the fallback and the load listeners (tests).
  void ForgetBuildersAndListeners();

  const std::vector<std::shared_ptr<GameObject>>& SceneRoots() const { return sceneRoots_; }
  const std::vector<std::shared_ptr<GameObject>>& KeptRoots() const { return keptRoots_; }

  // --- used by GameObject ---------------------------------------------------------------
  void AddRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> TakeRoot(GameObject* object);
  void Keep(GameObject* object);
  void QueueDestroy(GameObject* object, float delaySeconds);
  void QueueDestroy(Component* component);
  // While a scene or an instantiated copy is being built, Awake waits for the whole tree.
  bool IsBuilding() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild() { --buildDepth_; }
  // Awake (once) and OnEnable for every active object of the tree.
  static void Activate(GameObject& object);
  // OnDisable for every active object of the tree (before it turns inactive).
  static void Deactivate(GameObject& object);
  // Destroys a detached tree at once: OnDisable, OnDestroy, release.
  static void DestroyNow(std::shared_ptr<GameObject> object);
  static void DestroyBatch(const std::vector<std::shared_ptr<GameObject>>& objects);

 private:
  SceneManager() = default;
  void ProcessDestroyQueue(float deltaSeconds);
  bool BuildScene(const std::string& sceneName);
  static void MarkAndRunHooks(GameObject& object, bool parentActive);
  static void Release(GameObject& object);
  void CollectComponents(GameObject& object, std::vector<std::shared_ptr<Component>>& out);

  struct DelayedDestroy {
    ObjectRef object;
    float remaining;
  };

  std::map<std::string, Builder> builders_;
  NamedBuilder fallback_;
  std::vector<std::function<void(const std::string&)>> loadedListeners_;
  std::vector<std::shared_ptr<GameObject>> sceneRoots_;
  std::vector<std::shared_ptr<GameObject>> keptRoots_;
  std::vector<DelayedDestroy> destroyQueue_;
  std::vector<ComponentRef<Component>> componentDestroyQueue_;
  std::vector<std::shared_ptr<Component>> frameComponents_;
  std::string activeScene_;
  std::string pendingScene_;
  std::string lastError_;
  int buildDepth_ = 0;
  std::int64_t loadCount_ = 0;
};

}  // namespace yorunagi::platform
