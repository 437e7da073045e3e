#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace yorunagi::platform {

class GameObject;
class Transform;
class RectTransform;
class CloneContext;
class Component;
class SceneFields;

// A field a component declares for scene files (see SceneField.hpp): its key and its reader.
struct DeclaredField {
  const char* key;
  void (*read)(Component& self, SceneFields& fields, const char* key);
};

// Behaviour attached to a GameObject. The engine calls the hooks on the main thread:
//   Awake      once, when the object is first active in a loaded scene (after the scene or
//              instantiated copy is fully built, so references set up in the scene are there);
//   OnEnable / OnDisable   when the object becomes active / inactive in the hierarchy;
//   Start      once, before the first Update (the frame after the object appeared);
//   Update     every frame while the object is active in the hierarchy and `enabled` is set;
//   LateUpdate after every Update and the frame systems (timers, tweens): layout, following;
//   OnDestroy  when the object (or this component) is destroyed, if Awake ran.
// Derive through ComponentOf<Derived> so Instantiate can deep-copy the component.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy is a new component: it must not share the original's weak self-reference.
  Component(const Component& other)  // NOLINT(bugprone-copy-constructor-init)
      : std::enable_shared_from_this<Component>(),
        enabled(other.enabled),
        bindings_(other.bindings_),
        declaredFields_(other.declaredFields_) {}
  Component& operator=(const Component& other) {  // NOLINT(bugprone-unhandled-self-assignment): plain members
    enabled = other.enabled;
    bindings_ = other.bindings_;
    declaredFields_ = other.declaredFields_;
    return *this;
  }
  virtual ~Component() = default;

  // Per-frame Update runs only while set; changing it does not call OnEnable/OnDisable.
  bool enabled = true;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The layout rectangle of the owner, or nullptr when the owner is not a widget.
  RectTransform* rectTransform() const;
  bool IsActiveAndEnabled() const;
  // True once Destroy() was called on this component or its object.
  bool IsDestroyed() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update(float deltaSeconds) { (void)deltaSeconds; }
  virtual void LateUpdate(float deltaSeconds) { (void)deltaSeconds; }
  virtual void OnDestroy() {}

  // A copy of this component for Instantiate (bookkeeping is reset by the engine).
  virtual std::shared_ptr<Component> Clone() const = 0;
  // Called on the copy once the whole tree is cloned: point references that aimed inside the
  // original tree at the matching objects of the copy (see CloneContext::Map). References set
  // up in a scene or template file are remapped by the engine before this runs; override it
  // for references set in code.
  virtual void RemapReferences(const CloneContext& context) { (void)context; }

  // A reference field filled from a file: re-pointed at the copy's object when instantiated.
  struct ReferenceBinding {
    GameObject* target = nullptr;
    std::function<bool(Component& self, GameObject& target)> assign;
  };
  void AddReferenceBinding(ReferenceBinding binding) { bindings_.push_back(std::move(binding)); }

  // Fields declared once with the SCENE_* macros, in declaration order (shared by every copy).
  const std::vector<const DeclaredField*>& declaredFields() const { return declaredFields_; }
  void DeclareField(const DeclaredField* field) { declaredFields_.push_back(field); }

 private:
  friend class GameObject;
  friend class SceneManager;
  std::vector<ReferenceBinding> bindings_;
  std::vector<const DeclaredField*> declaredFields_;
  GameObject* gameObject_ = nullptr;
  bool awakened_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

// CRTP helper giving a component its Clone(). Use `class Foo : public ComponentOf<Foo>`, or
// `ComponentOf<Foo, Button>` to extend another component.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  using SceneSelf = Derived;  // lets the SCENE_* field macros name the class
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

// Non-owning handle to a component: expires when the component or its object is destroyed.
template <class T>
using ComponentRef = std::weak_ptr<T>;

template <class T>
ComponentRef<T> RefTo(T* component) {
  if (component == nullptr) return {};
  return std::static_pointer_cast<T>(component->shared_from_this());
}

// Maps objects of an original tree to their copies while instantiating.
class CloneContext {
 public:
  // The copy of `original`, or `original` itself when it lies outside the cloned tree.
  GameObject* Map(GameObject* original) const;
  // The matching component on the copy (same type and position), or `original` when outside.
  template <class T>
  T* Map(T* original) const {
    return static_cast<T*>(MapComponent(original));
  }

 private:
  friend class GameObject;
  Component* MapComponent(Component* original) const;
  std::unordered_map<const GameObject*, GameObject*> copies_;
};

}  // namespace yorunagi::platform
