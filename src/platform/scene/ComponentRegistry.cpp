/*
 * Builds components from scene file entries and runs button handlers by name. Create looks up the
 * type name, makes the component and hands it to ReadFields, which reads the declared fields and
 * then the type's own extra reader. References and button calls are not resolved during reading;
 * they are queued with their file path for a later step. The registry lives in static maps that
 * tie type names to entries, C++ types to names and pointer types to casts, so a type has to be
 * registered before it can be created or named.
 */
#include "platform/scene/ComponentRegistry.hpp"

#include <stdexcept>

#include "platform/render/Camera.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/LayoutGroup.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {

// --- SceneFields -------------------------------------------------------------------------------

SceneFields::SceneFields(JsonReader reader, GameObject& owner, bool overriding)
    : reader_(std::move(reader)), owner_(&owner), overriding_(overriding) {}

// Null counts as not given. The Has test must come first, because indexing a const JSON object
// with an absent key is undefined.
bool SceneFields::ReadName(const std::string& key, std::string& name) {
  if (!reader_.Has(key) || reader_.node()[key].is_null()) return false;
  return reader_.Read(key, name);
}

// True when the reference is not given; a required one then fails the load.
bool SceneFields::Absent(const std::string& key, Need need) {
  // An explicit null is treated like an absent key, so it leaves a reference as it was rather than
  // clearing it. When overriding, even a required reference may be left out.
  if (reader_.Has(key) && !reader_.node()[key].is_null()) return false;
  if (need == Need::Required && !overriding_) reader_.Fail(key, "missing (a required reference)");
  return true;
}

void SceneFields::ReferenceField(const std::string& key, Need need, Assign assign) {
  Mark(key);
  std::string name;
  if (Absent(key, need) || !ReadName(key, name)) return;
  // Only the name is kept here. The field path goes along so that a problem found later can still
  // point to its place in the file.
  pending_.push_back({reader_.FieldPath(key), name, 0, std::move(assign), key});
}

void SceneFields::ReferenceList(const std::string& key, Need need,
                                const std::function<void(Component&, std::size_t)>& resize, const Assign& assign) {
  Mark(key);
  std::vector<std::string> names;
  if (Absent(key, need) || !reader_.Read(key, names) || component_ == nullptr) return;
  // The list gets its final size before anything is queued, so each queued assignment has a slot
  // to fill. For ["A", "B"] it is resized to 2, and the entries ending in [0] and [1] carry
  // indexes 0 and 1. An empty list resizes to 0 and queues nothing.
  resize(*component_, names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    pending_.push_back({reader_.FieldPath(key) + "[" + std::to_string(i) + "]", names[i], i, assign, key});
}

void SceneFields::Value(const std::string& key, Color& out, bool required) {
  Mark(key);
  if (reader_.Has(key) && reader_.node()[key].is_string()) {
    const std::string name = reader_.node()[key].get<std::string>();
    // Style names are tried first, so a named style wins over a colour name or hex text spelled
    // the same.
    if (const Color* styled = Styles::Shared().FindColor(name)) {
      out = *styled;
      return;
    }
    // Parsed here just to give a message that mentions the style file; a text that does parse is
    // read again by the reader below, which also takes number lists.
    if (!Color::Parse(name)) {
      reader_.Fail(key, "no colour \"" + name + "\" (not in " + Styles::kPath + ", not \"#rrggbbaa\")");
      return;
    }
  }
  reader_.Read(key, out, required && !overriding_);
}

void SceneFields::SpriteRef(const std::string& key, std::shared_ptr<Sprite>& out) {
  Mark(key);
  std::string path;
  if (!ReadName(key, path)) return;
  // A failed lookup leaves `out` null as well as recording the failure, while an absent or null
  // key leaves the earlier sprite in place.
  out = SpriteCatalog::Shared().Get(path);
  if (out == nullptr) reader_.Fail(key, "no picture \"" + path + "\" (no PNG and no catalogue entry)");
}

// Returns the first live component, in the object's component order, that the registered cast
// accepts. The result is untyped, so the caller must turn it back into the type it asked for.
void* FindComponentAs(const GameObject& target, std::type_index pointerType) {
  const auto cast = ComponentRegistry::Casts().find(pointerType);
  if (cast == ComponentRegistry::Casts().end()) return nullptr;  // never registered: nothing is one
  for (const auto& component : target.Components()) {
    if (component->IsDestroyed()) continue;
    if (void* found = cast->second(*component)) return found;
  }
  return nullptr;
}

// --- ComponentRegistry --------------------------------------------------------------------------

std::map<std::type_index, void* (*)(Component&)>& ComponentRegistry::Casts() {
  static std::map<std::type_index, void* (*)(Component&)> casts;
  return casts;
}

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

std::map<std::type_index, std::string>& ComponentRegistry::Names() {
  static std::map<std::type_index, std::string> names;
  return names;
}

void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Entry entry) {
  auto& slot = Entries()[typeName];
  // Assigning the new entry would wipe handlers already in the slot, so they are moved out first
  // and merged back. Where both hold the same method name, merge keeps the new entry's handler.
  auto handlers = std::move(slot.handlers);  // handlers may be registered first
  slot = std::move(entry);
  slot.handlers.merge(handlers);
  Names()[type] = typeName;
}

const std::string& ComponentRegistry::NameOf(std::type_index type) {
  const auto it = Names().find(type);
  // Throwing makes a wrong registration order show up at once instead of filing the handler under
  // an empty name.
  if (it == Names().end())
    throw std::logic_error(std::string("a handler of ") + type.name() + " before its type is registered");
  return it->second;
}

void ComponentRegistry::AddHandler(const std::string& typeName, const std::string& method, Invoke handler) {
  // Indexing may create an entry that has handlers but no create function. Registering the same
  // method again replaces the earlier handler.
  Entries()[typeName].handlers[method] = std::move(handler);
}

bool ComponentRegistry::Has(const std::string& typeName) {
  const auto it = Entries().find(typeName);
  // An entry made by AddHandler alone does not count as a registered type, hence the test of
  // `create`.
  return it != Entries().end() && it->second.create != nullptr;
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName, SceneFields& fields) {
  const auto it = Entries().find(typeName);
  if (it == Entries().end() || !it->second.create) {
    fields.reader().Fail("type", "unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  auto component = it->second.create();
  // The component is returned even when a field fails to read, so a non-null result does not mean
  // success; the caller must check the reader's error. Null means that the type is unknown.
  ReadFields(typeName, *component, fields);
  return component;
}

void ComponentRegistry::ReadFields(const std::string& typeName, Component& component, SceneFields& fields) {
  // The component has to be set first, since ReferenceList records nothing without one. The extra
  // reader comes last so that it can check or complete the values of the declared fields.
  fields.SetComponent(&component);
  for (const DeclaredField* field : component.declaredFields()) field->read(component, fields, field->key);
  const auto it = Entries().find(typeName);
  if (it != Entries().end() && it->second.read) it->second.read(component, fields);
}

std::string ComponentRegistry::TypeNameOf(const Component& component) {
  // typeid gives the object's dynamic type and the match is exact: a class derived from a
  // registered one but not registered itself yields an empty name.
  const auto it = Names().find(std::type_index(typeid(component)));
  return it == Names().end() ? "" : it->second;
}

bool ComponentRegistry::HasHandler(const std::string& typeName, const std::string& method) {
  const auto it = Entries().find(typeName);
  return it != Entries().end() && it->second.handlers.count(method) > 0;
}

Component* ComponentRegistry::HandlerComponent(const GameObject& target, const ButtonCall& call) {
  for (const auto& component : target.Components()) {
    if (component->IsDestroyed()) continue;
    const std::string typeName = TypeNameOf(*component);
    // An empty component name in the call accepts any type that has the method. Otherwise the
    // exact registered name must match, so naming a base type does not find a derived one.
    if (!call.component.empty() && typeName != call.component) continue;
    if (HasHandler(typeName, call.method)) return component.get();
  }
  return nullptr;
}

bool ComponentRegistry::InvokeHandler(const ButtonCall& call, std::string& error) {
  // Calls from a file know their object; calls made in code look it up by name.
  std::shared_ptr<GameObject> held = call.target.lock();
  // An unset or expired target falls back on the name. When the lock succeeds, `held` keeps the
  // object alive until the handler has returned.
  GameObject* target = held != nullptr ? held.get() : GameObject::Find(call.object);
  if (target == nullptr || target->IsDestroyed()) {
    error = "no object named \"" + call.object + "\" for " + call.method;
    return false;
  }
  Component* component = HandlerComponent(*target, call);
  if (component == nullptr) {
    error =
        "\"" + call.object + "\" has no handler " + (call.component.empty() ? "" : call.component + ".") + call.method;
    return false;
  }
  // HandlerComponent has already found this handler, so neither index can insert an empty entry.
  Entries()[TypeNameOf(*component)].handlers[call.method](*component, call);
  return true;
}

// --- engine components --------------------------------------------------------------------------
// Their fields are declared in their classes; what is read here is what the declarations
// cannot say.

namespace {

// "style": a text style of the style file, under the entry's own fields.
void ReadTextStyle(Text& text, SceneFields& f) {
  f.Mark("style");
  std::string name;
  if (!f.reader().Read("style", name)) return;
  const NamedTextStyle* style = Styles::Shared().FindTextStyle(name);
  if (style == nullptr) {
    f.reader().Fail("style", "no text style \"" + name + "\" in " + Styles::kPath);
    return;
  }
  // The declared fields were read before this runs, so the style fills only what the entry leaves
  // out. With a style of size 24 and a red colour, an entry that gives fontSize 30 keeps 30 and
  // turns red.
  const auto given = [&f](const char* key) { return f.reader().Has(key); };
  if (style->fontSize && !given("fontSize")) text.fontSize = *style->fontSize;
  if (style->color && !given("color")) text.color = *style->color;
  if (style->outlineWidth && !given("outlineWidth")) text.outlineWidth = *style->outlineWidth;
  if (style->outlineColor && !given("outlineColor")) text.outlineColor = *style->outlineColor;
}

void ReadTextAlignment(Text& text, SceneFields& f) {
  f.Mark("alignment");
  std::string alignment;
  // Without the key, Read returns false and the parser is not called, so the current alignment
  // stays.
  if (f.reader().Read("alignment", alignment) && !Text::ParseAlignment(alignment, text.alignment))
    f.reader().Fail("alignment", "unknown alignment \"" + alignment + "\"");
}

void ReadButtonCalls(Button& button, SceneFields& f) {
  f.Mark("onClick");
  JsonReader& reader = f.reader();
  // No "onClick" key keeps the calls already on the button, while an empty list removes them.
  if (!reader.Has("onClick")) return;
  button.calls.clear();  // a template use's handlers replace the template's
  if (!reader.node()["onClick"].is_array()) {
    reader.Fail("onClick", "expected a list of {\"object\", \"method\"} handlers");
    return;
  }
  for (std::size_t i = 0; i < reader.ArraySize("onClick"); ++i) {
    JsonReader entry = reader.Element("onClick", i);
    entry.RejectUnknown({"object", "component", "method", "arg"});
    Button::Call call;
    entry.Read("object", call.object, true);
    entry.Read("component", call.component);
    entry.Read("method", call.method, true);
    if (entry.ok() && entry.Has("arg")) {
      const auto& arg = entry.node()["arg"];
      if (arg.is_number_integer()) {
        int value = 0;
        // Going through Read applies the int range check: 3 becomes intArgument 3, while
        // 3000000000 fails the entry and the call is dropped below.
        entry.Read("arg", value);
        call.intArgument = value;
      } else if (arg.is_string()) {
        call.textArgument = arg.get<std::string>();
      } else {
        entry.Fail("arg", "expected a whole number or a text");
      }
    }
    // The error is shared by the whole file, so this stops at the first problem, wherever it
    // arose. Calls added before it stay on the button.
    if (!entry.ok()) return;
    // The size is taken before the push, so it equals the index the new call is about to get: the
    // entry onClick[0] is queued with index 0.
    f.AddPendingCall({reader.FieldPath("onClick") + "[" + std::to_string(i) + "]", button.calls.size()});
    button.calls.push_back(call);
  }
}

}  // namespace

// Must run before a scene with these types is read; until then Create fails them as unknown
// component types.
void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Text>("Text", [](Text& c, SceneFields& f) {
    ReadTextStyle(c, f);
    ReadTextAlignment(c, f);
    // Checked after the style is applied, so a size taken from a style is covered too. Both bounds
    // are allowed: 4 and 400 pass, 3 and 401 fail.
    if (f.ok() && (c.fontSize < 4 || c.fontSize > 400)) f.reader().Fail("fontSize", "must be between 4 and 400");
  });
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Button>("Button", ReadButtonCalls);
  ComponentRegistry::Register<LayoutGroup>("LayoutGroup");
  ComponentRegistry::Register<ScrollView>("ScrollView");
}

}  // namespace yorunagi::platform
