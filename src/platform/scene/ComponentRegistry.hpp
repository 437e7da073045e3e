#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/render/Sprite.hpp"
#include "platform/resources/JsonReader.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/ButtonCall.hpp"

namespace yorunagi::platform {

// Whether a reference field must name an object in the scene file.
enum class Need { Required, Optional };

// The first live component of `target` that is a T, asked by the type `T*` (typeid(T*)): found
// through the registered types, so a class may declare a reference to a type it only
// forward-declares (two components that refer to each other). nullptr when there is none,
// also when T was never registered (the load then fails at that field).
void* FindComponentAs(const GameObject& target, std::type_index pointerType);

// Reads the fields of one component entry of a scene file. Values are read at once;
// references to objects are written once the whole tree exists. Every key of the entry must
// be read by someone, so a misspelt field fails the load with the file and field named.
// References are required unless declared Need::Optional: a missing one (absent or null)
// fails the load. When a template use overrides some fields (`overriding`), only the keys
// it gives are read.
class SceneFields {
 public:
  SceneFields(JsonReader reader, GameObject& owner, bool overriding = false);

  JsonReader& reader() { return reader_; }
  GameObject& owner() { return *owner_; }
  bool ok() const { return reader_.ok(); }
  bool overriding() const { return overriding_; }

  template <class T>
  void Value(const std::string& key, T& out, bool required = false) {
    Mark(key);
    reader_.Read(key, out, required && !overriding_);
  }
  // Colours may also name a colour of the style file ("Gold").
  void Value(const std::string& key, Color& out, bool required = false);
  // Enum by name: {"Normal", 0}, {"Hard", 1}; a number is accepted too.
  template <class E>
  void Enum(const std::string& key, E& out, const std::vector<std::pair<std::string, E>>& names) {
    Mark(key);
    if (!reader_.Has(key)) return;
    const auto& v = reader_.node()[key];
    for (const auto& [name, value] : names) {
      if ((v.is_string() && v.get<std::string>() == name) ||
          (v.is_number_integer() && v.get<long long>() == static_cast<long long>(value))) {
        out = value;
        return;
      }
    }
    reader_.Fail(key, "unknown value " + JsonReader::Quote(v));
  }
  // Picture by resource path; an unknown path fails the load.
  void SpriteRef(const std::string& key, std::shared_ptr<Sprite>& out);
  // References by object name or path ("Panel", "Canvas/Panel/Ok"), given as members of the
  // component: resolved once the whole tree is built, and re-pointed inside a copy when a
  // template is instantiated. An optional one left out or null stays nullptr.
  template <class C>
  void Object(const std::string& key, GameObject* C::*member, Need need = Need::Required) {
    ReferenceField(key, need, [member](Component& self, GameObject& target, std::size_t) {
      static_cast<C&>(self).*member = &target;
      return true;
    });
  }
  template <class C, class T>
  void ComponentRef(const std::string& key, T* C::*member, Need need = Need::Required) {
    ReferenceField(key, need, [member](Component& self, GameObject& target, std::size_t) {
      T* found = static_cast<T*>(FindComponentAs(target, typeid(T*)));
      static_cast<C&>(self).*member = found;
      return found != nullptr;
    });
  }
  template <class C>
  void Objects(const std::string& key, std::vector<GameObject*> C::*member, Need need = Need::Required) {
    ReferenceList(
        key, need,
        [member](Component& self, std::size_t size) { (static_cast<C&>(self).*member).assign(size, nullptr); },
        [member](Component& self, GameObject& target, std::size_t i) {
          auto& list = static_cast<C&>(self).*member;
          if (i < list.size()) list[i] = &target;
          return true;
        });
  }
  template <class C, class T>
  void ComponentRefs(const std::string& key, std::vector<T*> C::*member, Need need = Need::Required) {
    ReferenceList(
        key, need,
        [member](Component& self, std::size_t size) { (static_cast<C&>(self).*member).assign(size, nullptr); },
        [member](Component& self, GameObject& target, std::size_t i) {
          auto& list = static_cast<C&>(self).*member;
          T* found = static_cast<T*>(FindComponentAs(target, typeid(T*)));
          if (i < list.size()) list[i] = found;
          return found != nullptr;
        });
  }

  // Keys this entry read (for the unknown-field check).
  const std::vector<std::string>& readKeys() const { return keys_; }

  using Assign = std::function<bool(Component& self, GameObject& target, std::size_t index)>;
  struct Pending {
    std::string key;  // full field path, for messages
    std::string objectName;
    std::size_t index = 0;
    Assign assign;       // false = the object lacks the component
    std::string member;  // the entry's own key ("label")
  };
  std::vector<Pending>& pending() { return pending_; }
  // A button handler to find once the tree is built: `calls[index]` of the Button read here.
  struct PendingCall {
    std::string path;  // "…onClick[0]"
    std::size_t index = 0;
  };
  std::vector<PendingCall>& pendingCalls() { return pendingCalls_; }
  void AddPendingCall(PendingCall call) { pendingCalls_.push_back(std::move(call)); }
  void Mark(const std::string& key) { keys_.push_back(key); }
  void SetComponent(Component* component) { component_ = component; }

 private:
  bool ReadName(const std::string& key, std::string& name);
  bool Absent(const std::string& key, Need need);
  void ReferenceField(const std::string& key, Need need, Assign assign);
  void ReferenceList(const std::string& key, Need need, const std::function<void(Component&, std::size_t)>& resize,
                     const Assign& assign);

  JsonReader reader_;
  GameObject* owner_;
  bool overriding_ = false;
  Component* component_ = nullptr;
  std::vector<std::string> keys_;
  std::vector<Pending> pending_;
  std::vector<PendingCall> pendingCalls_;
};

// Component types by name: how to make one and read its fields from a scene file, and the
// methods a button set up in a scene may call. Register once at start-up (the app does it
// for every subsystem; tests call the same functions). Fields are declared once in the class
// with the SCENE_* macros of SceneField.hpp, so registering needs no field list, and a handler
// is named once:
//   ComponentRegistry::Register<TitleScene>("TitleScene");
//   SCENE_HANDLER(TitleScene, OnStartButton);
// A check function may follow the type name, for what the declarations cannot say (a value's
// range, a key whose reading is the engine's own); it runs after the declared fields are read.
class ComponentRegistry {
 public:
  template <class T>
  using Fields = std::function<void(T&, SceneFields&)>;

  template <class T>
  static void Register(const std::string& typeName, Fields<T> fields = {}) {
    Entry entry;
    entry.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if (fields) entry.read = [fields](Component& c, SceneFields& f) { fields(static_cast<T&>(c), f); };
    entry.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    Add(typeName, std::type_index(typeid(T)), std::move(entry));
    Casts()[typeid(T*)] = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
  }
  // A method a button set up in a scene may call, by its name; T must be registered first.
  // Write it through SCENE_HANDLER so the name is the method's own.
  template <class T, class Method>
  static void Handler(const std::string& method, Method fn) {
    AddHandler(NameOf(typeid(T)), method, Invoker<T>(fn));
  }

  static bool Has(const std::string& typeName);
  // A new component of the type with its fields read; nullptr and `fields` failing when the
  // type is unknown.
  static std::shared_ptr<Component> Create(const std::string& typeName, SceneFields& fields);
  // Reads fields into an existing component of the type (a template use's overrides).
  static void ReadFields(const std::string& typeName, Component& component, SceneFields& fields);
  // The registered name of a component's type ("" when unregistered).
  static std::string TypeNameOf(const Component& component);
  static bool HasHandler(const std::string& typeName, const std::string& method);
  // The component of `target` that answers the call (by its component type, or the first
  // that has the method), or nullptr.
  static Component* HandlerComponent(const GameObject& target, const ButtonCall& call);
  // Runs a button's scene handler. False with a reason when the object, component or method is missing.
  static bool InvokeHandler(const ButtonCall& call, std::string& error);

 private:
  using Invoke = std::function<void(Component&, const ButtonCall&)>;
  // A handler takes nothing, the call's whole number or its text.
  template <class T>
  static Invoke Invoker(void (T::*fn)()) {
    return [fn](Component& c, const ButtonCall&) { (static_cast<T&>(c).*fn)(); };
  }
  template <class T>
  static Invoke Invoker(void (T::*fn)(int)) {
    return [fn](Component& c, const ButtonCall& call) { (static_cast<T&>(c).*fn)(call.intArgument.value_or(0)); };
  }
  template <class T>
  static Invoke Invoker(void (T::*fn)(const std::string&)) {
    return [fn](Component& c, const ButtonCall& call) { (static_cast<T&>(c).*fn)(call.textArgument.value_or("")); };
  }

  struct Entry {
    std::function<std::shared_ptr<Component>()> create;
    std::function<void(Component&, SceneFields&)> read;
    std::function<bool(const Component&)> matches;
    std::map<std::string, Invoke> handlers;
  };
  static void Add(const std::string& typeName, std::type_index type, Entry entry);
  static void AddHandler(const std::string& typeName, const std::string& method, Invoke handler);
  // The registered name of a type; a handler of a type not yet registered is a programming
  // error (std::logic_error), caught the first time the game or a test starts.
  static const std::string& NameOf(std::type_index type);
  friend void* FindComponentAs(const GameObject& target, std::type_index pointerType);
  static std::map<std::type_index, void* (*)(Component&)>& Casts();
  static std::map<std::string, Entry>& Entries();
  static std::map<std::type_index, std::string>& Names();
};

// Registers a button handler of a registered component type, naming the method once:
//   SCENE_HANDLER(TitleScene, OnStartButton);
#define SCENE_HANDLER(Class, method) ::yorunagi::platform::ComponentRegistry::Handler<Class>(#method, &Class::method)

// Registers the engine's own components: Camera, SpriteRenderer, Canvas, CanvasGroup, Text,
// Image, Button, ScrollView, LayoutGroup. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace yorunagi::platform
