/*
 * Drives the objects of the loaded scene and the kept ones through their whole life. A load builds
 * new roots while the old ones wait in a local list; on success the old trees are destroyed, then
 * the new ones are woken and the listeners told. A frame gathers live components into one shared
 * list for Start and Update, gathers again for LateUpdate, and only then works off the destroy
 * queues and a pending load. Destruction takes two passes over a batch: hooks first, then the
 * links between objects and components are cut.
 */
#include "platform/scene/SceneManager.hpp"

#include <algorithm>
#include <iostream>

#include "platform/core/GameTime.hpp"
#include "platform/scene/FrameSystems.hpp"

namespace yorunagi::platform {

SceneManager& SceneManager::Instance() {
  static SceneManager instance;
  return instance;
}

void SceneManager::RegisterBuilder(const std::string& sceneName, Builder builder) {
  builders_[sceneName] = std::move(builder);
}

// Looks at registered names only, so false does not mean that a load will fail: the fallback may
// still build the scene.
bool SceneManager::HasBuilder(const std::string& sceneName) const { return builders_.count(sceneName) > 0; }

void SceneManager::SetFallbackBuilder(NamedBuilder builder) { fallback_ = std::move(builder); }

void SceneManager::SetSceneLoadedListener(std::function<void(const std::string&)> listener) {
  loadedListeners_.clear();
  AddSceneLoadedListener(std::move(listener));
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  if (listener) loadedListeners_.push_back(std::move(listener));
}

void SceneManager::LoadScene(const std::string& sceneName) { pendingScene_ = sceneName; }

bool SceneManager::LoadSceneNow(const std::string& sceneName) {
  // Drops an earlier LoadScene request, even if this build then fails; otherwise RunFrame would
  // replace this scene at the end of the frame.
  pendingScene_.clear();
  return BuildScene(sceneName);
}

bool SceneManager::BuildScene(const std::string& sceneName) {
  std::string error;
  // The old scene steps aside while the new one is built, so the builder cannot find it.
  auto oldRoots = std::move(sceneRoots_);
  sceneRoots_.clear();
  bool built = false;
  BeginBuild();
  if (auto it = builders_.find(sceneName); it != builders_.end()) {
    built = it->second(error);
  } else if (fallback_) {
    built = fallback_(sceneName, error);
  } else {
    error = "no scene named \"" + sceneName + "\"";
  }
  // The depth has to drop again on both outcomes and before Activate below, or objects created by
  // the hooks would still count as being built.
  EndBuild();
  if (!built) {
    for (auto& root : sceneRoots_) root->sceneRoot_ = false;
    sceneRoots_.clear();  // partial objects never woke up; releasing them is enough
    sceneRoots_ = std::move(oldRoots);
    lastError_ = error.empty() ? "scene \"" + sceneName + "\" could not be built" : error;
    return false;
  }
  for (auto& root : oldRoots) root->sceneRoot_ = false;
  // The old objects' OnDisable and OnDestroy run before the new Awake, while ActiveSceneName()
  // still gives the old name but SceneRoots() already holds the new roots.
  DestroyBatch(oldRoots);
  activeScene_ = sceneName;
  ++loadCount_;
  lastError_.clear();
  // A copy: Awake may move a root to the kept ones (DontDestroyOnLoad).
  const auto roots = sceneRoots_;
  for (const auto& root : roots) Activate(*root);
  for (const auto& listener : std::vector(loadedListeners_)) listener(sceneName);
  return true;
}

void SceneManager::CollectComponents(GameObject& object, std::vector<std::shared_ptr<Component>>& out) {
  if (object.destroyed_ || !object.activeSelf_) return;
  for (const auto& c : object.components_)
    if (!c->destroyed_) out.push_back(c);
  for (const auto& child : object.children_) CollectComponents(*child, out);
}

void SceneManager::UpdateComponents(float deltaSeconds) {
  frameComponents_.clear();
  for (const auto& root : keptRoots_) CollectComponents(*root, frameComponents_);
  for (const auto& root : sceneRoots_) CollectComponents(*root, frameComponents_);
  // The list shares ownership, so a component removed by a hook stays alive until the pass ends.
  // All Starts run before the first Update; a component added meanwhile is not in the list and has
  // to wait for the next pass.
  for (const auto& c : frameComponents_) {
    if (c->started_ || !c->awakened_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  for (const auto& c : frameComponents_) {
    if (c->started_ && c->IsActiveAndEnabled()) c->Update(deltaSeconds);
  }
  frameComponents_.clear();
}

void SceneManager::LateUpdateComponents(float deltaSeconds) {
  // Gathered afresh because Update may have changed the trees. Newcomers still have started_ false
  // and are passed over, so LateUpdate never comes before Start.
  frameComponents_.clear();
  for (const auto& root : keptRoots_) CollectComponents(*root, frameComponents_);
  for (const auto& root : sceneRoots_) CollectComponents(*root, frameComponents_);
  for (const auto& c : frameComponents_)
    if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate(deltaSeconds);
  frameComponents_.clear();
}

float SceneManager::RunFrame(float deltaSeconds) {
  const float step = GameTime::Advance(deltaSeconds);
  UpdateComponents(step);
  FrameSystems::TickAll(step);
  LateUpdateComponents(step);
  ProcessDestroyQueue(step);
  if (!pendingScene_.empty()) {
    // Taken out before the build, so a LoadScene called from a hook of the new scene is kept for
    // the next frame. The clear matters because a moved-from string has no guaranteed content.
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    // The old scene stays on (often behind a closed fade): without a word the game would look hung.
    if (!BuildScene(next)) std::cerr << "yorunagi: " << lastError_ << "\n";
  }
  return step;
}

void SceneManager::ForgetBuildersAndListeners() {
  builders_.clear();
  fallback_ = nullptr;
  loadedListeners_.clear();
}

void SceneManager::Reset() {
  // The lists are emptied first, so the hooks no longer find the old roots there. The queues are
  // cleared afterwards, which also drops what the hooks queued. Builders, listeners and loadCount_
  // stay.
  auto roots = std::move(sceneRoots_);
  sceneRoots_.clear();
  auto kept = std::move(keptRoots_);
  keptRoots_.clear();
  roots.insert(roots.end(), kept.begin(), kept.end());
  for (auto& root : roots) root->sceneRoot_ = false;
  DestroyBatch(roots);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  activeScene_.clear();
  pendingScene_.clear();
  lastError_.clear();
}

void SceneManager::AddRoot(std::shared_ptr<GameObject> object) {
  object->sceneRoot_ = true;
  object->parent_ = nullptr;
  sceneRoots_.push_back(std::move(object));
}

std::shared_ptr<GameObject> SceneManager::TakeRoot(GameObject* object) {
  for (auto* roots : {&sceneRoots_, &keptRoots_}) {
    const auto it = std::find_if(roots->begin(), roots->end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots->end()) continue;
    auto taken = *it;
    roots->erase(it);
    taken->sceneRoot_ = false;
    return taken;
  }
  return nullptr;
}

void SceneManager::Keep(GameObject* object) {
  const bool wasInScene = object->IsInScene();
  if (!wasInScene) return;
  // A child leaves its parent and becomes a root. An object that is already kept is taken out and
  // added again at the end, so it is not listed twice.
  auto root = object->parent_ != nullptr ? object->DetachFromParent() : TakeRoot(object);
  if (root == nullptr) return;
  root->sceneRoot_ = true;
  keptRoots_.push_back(std::move(root));
}

void SceneManager::QueueDestroy(GameObject* object, float delaySeconds) {
  // The weak reference does not keep the object alive. With a delay of 0.5 and steps of 0.2 the
  // remaining time goes 0.3, 0.1, -0.1, so the object goes at the end of the third frame.
  destroyQueue_.push_back({object->weak_from_this(), std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0.0f) object->destroyed_ = true;  // invisible to finds from now on
}

void SceneManager::QueueDestroy(Component* component) {
  component->destroyed_ = true;
  componentDestroyQueue_.push_back(RefTo(component));
}

void SceneManager::ProcessDestroyQueue(float deltaSeconds) {
  // Hooks may queue more components while this runs; those land in the emptied member list and
  // wait for the next frame.
  auto components = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (auto& ref : components) {
    auto component = ref.lock();
    // A component queued twice, or released with its object in the meantime, has no owner left and
    // is skipped.
    if (component == nullptr || component->gameObject_ == nullptr) continue;
    GameObject& owner = *component->gameObject_;
    if (component->awakened_) {
      if (component->enabled && owner.activeInHierarchy()) component->OnDisable();
      component->OnDestroy();
    }
    auto& list = owner.components_;
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
    component->gameObject_ = nullptr;
  }

  std::vector<std::shared_ptr<GameObject>> due;
  for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
    auto object = it->object.lock();
    if (object == nullptr) {
      it = destroyQueue_.erase(it);
      continue;
    }
    it->remaining -= deltaSeconds;
    if (object->destroyed_ || it->remaining <= 0.0f) {
      object->destroyed_ = true;
      due.push_back(std::move(object));
      it = destroyQueue_.erase(it);
    } else {
      ++it;
    }
  }
  // All due objects are detached before the first of their hooks runs, so they go as one batch;
  // destroy requests made by those hooks wait for the next frame.
  std::vector<std::shared_ptr<GameObject>> detached;
  for (auto& object : due) {
    if (!object->IsInScene() && object->parent_ == nullptr) continue;  // already gone with a parent
    if (auto owned = object->DetachFromParent()) detached.push_back(std::move(owned));
  }
  DestroyBatch(detached);
}

void SceneManager::Activate(GameObject& object) {
  if (object.destroyed_ || !object.activeSelf_) return;
  // Index loop: hooks may add components.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto component = object.components_[i];
    if (component->destroyed_) continue;
    if (!component->awakened_) {
      component->awakened_ = true;
      component->Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component or switched the
    // object off.
    if (component->enabled && !component->destroyed_ && object.activeInHierarchy()) component->OnEnable();
  }
  // A copy: a hook may move a child elsewhere (DontDestroyOnLoad, SetParent).
  const auto children = object.children_;
  for (const auto& child : children)
    if (child->parent_ == &object) Activate(*child);
}

void SceneManager::Deactivate(GameObject& object) {
  // Relies on activeSelf_ still being true for the object that is being switched off. A child that
  // is already off is skipped with its subtree, so it gets no second OnDisable.
  if (!object.activeSelf_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto component = object.components_[i];
    if (component->awakened_ && component->enabled && !component->destroyed_) component->OnDisable();
  }
  const auto children = object.children_;
  for (const auto& child : children)
    if (child->parent_ == &object) Deactivate(*child);
}

// Hooks first for the whole tree, then release, so an OnDestroy can still reach its children.
void SceneManager::DestroyNow(std::shared_ptr<GameObject> object) {
  if (object == nullptr) return;
  std::vector<std::shared_ptr<GameObject>> batch{std::move(object)};
  DestroyBatch(batch);
}

void SceneManager::DestroyBatch(const std::vector<std::shared_ptr<GameObject>>& objects) {
  // Every hook of the batch runs before anything is freed, so an OnDestroy may still touch
  // any object going in the same batch.
  for (const auto& object : objects) MarkAndRunHooks(*object, true);
  for (const auto& object : objects) Release(*object);
}

// `parentActive` carries the state down the tree: below an inactive object, woken components get
// OnDestroy but no OnDisable.
void SceneManager::MarkAndRunHooks(GameObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  object.destroyed_ = true;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto component = object.components_[i];
    component->destroyed_ = true;
    if (!component->awakened_) continue;
    if (active && component->enabled) component->OnDisable();
    component->OnDestroy();
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    auto child = object.children_[i];
    MarkAndRunHooks(*child, active);
  }
}

// Clears the back pointers too, so a child or component that someone still holds does not point to
// a freed owner.
void SceneManager::Release(GameObject& object) {
  for (auto& child : object.children_) {
    Release(*child);
    child->parent_ = nullptr;
  }
  for (auto& component : object.components_) component->gameObject_ = nullptr;
  object.components_.clear();
  object.children_.clear();
}

}  // namespace yorunagi::platform
