#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace yorunagi::platform {

class GameObject;

// Non-owning handle to an object: lock() gives nullptr once the object is freed, so timers,
// tweens and callbacks aimed at it can tell and die with it. An object destroyed this frame
// stays lockable until the end of the frame; check IsDestroyed() when that matters.
using ObjectRef = std::weak_ptr<GameObject>;

// A node of the scene tree. Objects of the loaded scene are owned by the SceneManager
// (roots) and by their parents (children); templates created with CreateDetached are owned
// by whoever holds the shared_ptr and are never updated or found.
// Raw GameObject* are fine inside one scene (everything dies together); hold an ObjectRef
// for anything that may outlive the object.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string objectName);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  // --- creating and destroying -------------------------------------------------------------
  // A new object in the loaded scene (a root, or a child of `parent`; children of a widget are
  // widgets too, with a default 100x100 rectangle at the parent's centre).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A template outside every scene; Instantiate copies it into the scene.
  static std::shared_ptr<GameObject> CreateDetached(std::string name);
  // Deep copy of `original` (children and components) into the loaded scene.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its children for destruction at the end of the frame (or after
  // `delaySeconds` of game time). Safe to call twice or on nullptr.
  static void Destroy(GameObject* object, float delaySeconds = 0.0f);
  // Removes one component at the end of the frame; its object stays.
  static void Destroy(Component* component);
  // Keeps a root object (moved to the root when it has a parent) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // --- finding (loaded scene and the objects kept across loads) -----------------------------
  // First active object with the tag, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // By name ("Panel") or path from a root ("Canvas/Panel/OkButton"); inactive objects included.
  static GameObject* Find(std::string_view nameOrPath);
  // First component of type T on any object (active objects only unless includeInactive).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  // --- active state -------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  // True when the object belongs to the loaded scene (or is kept across loads).
  bool IsInScene() const;
  ObjectRef Ref() { return weak_from_this(); }

  // --- hierarchy ----------------------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // Re-parents the object (nullptr = root of the loaded scene). With worldPositionStays the
  // world position is kept, otherwise the local values are.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Child by relative path "Child/Grandchild" (inactive included), or nullptr.
  GameObject* FindChild(std::string_view path) const;
  // First descendant (depth first) with the name, or nullptr.
  GameObject* FindDescendant(std::string_view objectName) const;
  // "Root/Child/Grandchild": for error messages.
  std::string Path() const;

  // --- transform ----------------------------------------------------------------------------
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The layout rectangle (nullptr unless the object is a widget).
  RectTransform* rectTransform() const { return rect_.get(); }
  // Makes the object a widget (no-op when it already is one).
  RectTransform& EnsureRectTransform();

  // --- components ---------------------------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) found.push_back(typed);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
      if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
  // Attaches an already built component (scene loading, factories).
  Component* AddComponentInstance(std::shared_ptr<Component> component);

 private:
  friend class SceneManager;
  friend class Component;

  void Attach(std::shared_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : GetComponents<T>()) found.push_back(c);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }
  static std::shared_ptr<GameObject> CloneTree(const GameObject& original, CloneContext& context);
  static void RemapTree(GameObject& copy, const CloneContext& context);
  std::shared_ptr<GameObject> DetachFromParent();
  const GameObject* Root() const;

  Transform transform_;
  std::unique_ptr<RectTransform> rect_;
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool sceneRoot_ = false;  // set on roots owned by the SceneManager
};

// Visits every live object of the loaded scene (kept objects first) in tree order; inactive
// subtrees are skipped unless includeInactive.
void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachSceneObject(includeInactive, [&](GameObject& object) {
    found = object.GetComponent<T>();
    return found == nullptr;  // keep going until found
  });
  return found;
}

}  // namespace yorunagi::platform
