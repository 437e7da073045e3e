#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.hpp"

// Declares a component's scene-file field once: the member, its key (the member's name) and
// how the scene file binds it, in one line of the class body.
//
//   class TitleScene : public platform::ComponentOf<TitleScene> {
//    public:
//     SCENE_REF(platform::Text, versionText);          // "versionText": "VersionText" (required)
//     SCENE_OPTIONAL_OBJECT(appEndPanel);               // may be left out or null
//     SCENE_REFS(platform::Image, icons);               // "icons": ["Icon1", "Icon2"]
//     SCENE_VALUE(int, capacity, 40);                   // "capacity": 40 (may be left out)
//   };
//   ComponentRegistry::Register<TitleScene>("TitleScene");  // no field list needed
//
// A referenced component type must be complete where the class is defined (include its header).
// Fields several components share are declared once in a base of theirs that names itself:
//   class EditAreaHost : public Component { using SceneSelf = EditAreaHost; SCENE_OBJECT(editUI); };
//   class HomeScene : public ComponentOf<HomeScene, EditAreaHost> { … };
//
// The key list lives with the members (shared, built on first use), so Instantiate's copies
// keep it and their references are re-pointed inside the copy like any file reference.
#define SCENE_REF(Type, name) \
  Type* name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name>(this, #name, static_cast<Type*>(nullptr))
#define SCENE_OPTIONAL_REF(Type, name)                                                                          \
  Type* name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name, ::yorunagi::platform::Need::Optional>( \
      this, #name, static_cast<Type*>(nullptr))
#define SCENE_OBJECT(name)                                                                            \
  ::yorunagi::platform::GameObject* name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name>( \
      this, #name, static_cast<::yorunagi::platform::GameObject*>(nullptr))
#define SCENE_OPTIONAL_OBJECT(name)                                                                    \
  ::yorunagi::platform::GameObject* name =                                                             \
      ::yorunagi::platform::DeclareSceneField<&SceneSelf::name, ::yorunagi::platform::Need::Optional>( \
          this, #name, static_cast<::yorunagi::platform::GameObject*>(nullptr))
#define SCENE_REFS(Type, name) \
  std::vector<Type*> name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name>(this, #name, std::vector<Type*>{})
#define SCENE_OPTIONAL_REFS(Type, name)                                                                \
  std::vector<Type*> name =                                                                            \
      ::yorunagi::platform::DeclareSceneField<&SceneSelf::name, ::yorunagi::platform::Need::Optional>( \
          this, #name, std::vector<Type*>{})
#define SCENE_OPTIONAL_OBJECTS(name)                                                                   \
  std::vector<::yorunagi::platform::GameObject*> name =                                                \
      ::yorunagi::platform::DeclareSceneField<&SceneSelf::name, ::yorunagi::platform::Need::Optional>( \
          this, #name, std::vector<::yorunagi::platform::GameObject*>{})
#define SCENE_OBJECTS(name)                                                                                        \
  std::vector<::yorunagi::platform::GameObject*> name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name>( \
      this, #name, std::vector<::yorunagi::platform::GameObject*>{})
// A value set up in the scene, with its default; a picture (std::shared_ptr<platform::Sprite>)
// is read by resource path, an enum by the names its SceneEnumNames(E) gives (found beside
// the enum: `const SceneEnumList<E>& SceneEnumNames(E)`). A type written in a form of its own
// is read by the `void ReadSceneValue(SceneFields&, const char* key, T&)` beside it.
#define SCENE_VALUE(Type, name, ...) \
  Type name = ::yorunagi::platform::DeclareSceneField<&SceneSelf::name>(this, #name, Type{__VA_ARGS__})

namespace yorunagi::platform {

template <class E>
using SceneEnumList = std::vector<std::pair<std::string, E>>;

namespace scene_field {

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Owner = C;
  using Type = T;
};

template <class T>
struct IsPointerList : std::false_type {};
template <class T>
struct IsPointerList<std::vector<T*>> : std::true_type {};

template <auto Member, Need need>
void Read(Component& self, SceneFields& fields, const char* key) {
  using Owner = typename MemberOf<decltype(Member)>::Owner;
  using T = typename MemberOf<decltype(Member)>::Type;
  if constexpr (requires(T & value) { ReadSceneValue(fields, key, value); }) {
    ReadSceneValue(fields, key, static_cast<Owner&>(self).*Member);
  } else if constexpr (std::is_same_v<T, GameObject*>) {
    fields.Object(key, Member, need);
  } else if constexpr (std::is_pointer_v<T>) {
    fields.ComponentRef(key, Member, need);
  } else if constexpr (std::is_same_v<T, std::vector<GameObject*>>) {
    fields.Objects(key, Member, need);
  } else if constexpr (IsPointerList<T>::value) {
    fields.ComponentRefs(key, Member, need);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>>) {
    fields.SpriteRef(key, static_cast<Owner&>(self).*Member);
  } else if constexpr (std::is_enum_v<T>) {
    fields.Enum(key, static_cast<Owner&>(self).*Member, SceneEnumNames(T{}));
  } else {
    fields.Value(key, static_cast<Owner&>(self).*Member);
  }
}

template <auto Member, Need need>
const DeclaredField* Field(const char* key) {
  static const DeclaredField field{key, &Read<Member, need>};
  return &field;
}

}  // namespace scene_field

// Records the field on the component being built and gives the member its default.
template <auto Member, Need need = Need::Required, class T>
T DeclareSceneField(Component* self, const char* key, T defaultValue) {
  self->DeclareField(scene_field::Field<Member, need>(key));
  return defaultValue;
}

}  // namespace yorunagi::platform
