#pragma once

#include <memory>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

// Base of the long-lived services. The first instance found lives until the app ends;
// a copy placed in a later scene removes itself (its object stays) when it wakes up.
// Use `class Foo : public SingletonComponent<Foo>`; put start-up work in OnSingletonAwake,
// which only the surviving instance runs.
template <class T>
class SingletonComponent : public platform::ComponentOf<T> {
 public:
  // The live instance, searched for in the loaded scene on first use. Never creates one:
  // nullptr when no T exists.
  static T* Instance() {
    std::shared_ptr<T> live = instance_.lock();
    if (live == nullptr || live->IsDestroyed()) {
      T* found = platform::GameObject::FindObjectOfType<T>();
      instance_ = platform::RefTo(found);
      return found;
    }
    return live.get();
  }

  // True while this object is the one every caller reaches through Instance().
  bool IsInstance() const { return !this->IsDestroyed() && Instance() == this; }

  void Awake() final {
    if (Instance() != this) {
      platform::GameObject::Destroy(this);
      return;
    }
    platform::GameObject::DontDestroyOnLoad(&this->gameObject());
    OnSingletonAwake();
  }

 protected:
  virtual void OnSingletonAwake() {}

 private:
  // A weak handle: a destroyed instance is never handed out, and the next one is found.
  static inline platform::ComponentRef<T> instance_;
};

}  // namespace yorunagi
