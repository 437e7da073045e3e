/*
 * Turns scene and template JSON into GameObject trees. The text is parsed and a TreeBuilder grows
 * the objects under a detached holder, expanding placed templates on the way and queueing
 * references and button handlers by name. Names inside a template are resolved once it is built,
 * the rest after the whole file. The holder's roots then go to the SceneManager, or a template's
 * single root goes to the caller, so a file that fails hands over nothing. Failures travel back as
 * one message in the caller's error string.
 */
#include "platform/scene/SceneFile.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "platform/resources/JsonReader.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/Button.hpp"

namespace yorunagi::platform {
namespace {

// Deeper trees are surely broken files; refusing them keeps the loader's stack small.
constexpr int kMaxDepth = 64;
// A file placing templates inside templates inside templates can grow without bound.
constexpr int kMaxTemplateUses = 2000;

// Has no "template" key, because BuildEntry sends any entry with that key to PlaceTemplate, which
// checks against the longer list below.
const std::vector<std::string> kObjectFields{"name", "tag", "active", "transform", "rect", "components", "children"};
const std::vector<std::string> kPlacementFields{"template", "name",       "tag",       "active",   "transform",
                                                "rect",     "components", "overrides", "children", "comment"};
// Leaves out "children", "overrides" and "template": an override changes an object the template
// already has and cannot add objects under it.
const std::vector<std::string> kOverrideFields{"name", "tag", "active", "transform", "rect", "components", "comment"};

// Returns nullopt with `error` filled for both a bad path and an unreadable file; on success
// `error` is left as it was.
std::optional<std::string> ReadText(const std::string& resourcePath, std::string& error) {
  const auto file = Resources::Resolve(resourcePath);
  if (!file) {
    error = resourcePath + ": not a valid resource path";
    return std::nullopt;
  }
  auto text = Resources::ReadFile(*file);
  if (!text) error = resourcePath + ": cannot be read";
  return text;
}

// Texts registered in memory, keyed by resource path without ".json". They outlive single loads
// and stay until ClearTemplateTexts.
std::map<std::string, std::string>& TemplateTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

// Builds one file's object trees (with the templates it places) under a detached holder.
// References and button handlers wait until everything exists, then are looked up in the
// file or template they were written in, and outwards from there.
class TreeBuilder {
 public:
  // The holder becomes the root of the outermost scope, the one with no outer scope, which is how
  // Lookup recognises a file. Errors inside nested readers must reach `root`, since it is the one
  // tested here. On failure the half-built objects stay under the holder, and the caller discards
  // them with it.
  bool Build(const nlohmann::json& document, const std::string& file, GameObject& holder) {
    JsonReader root(document, file);
    BuildRoots(root, holder, NewScope(&holder, nullptr), 0);
    if (!root.ok()) {
      error_ = root.error();
      return false;
    }
    return ResolveReferences() && ResolveCalls();
  }

  const std::string& error() const { return error_; }

 private:
  // Where names are looked up: a file (its roots) or a placed template (its root object).
  struct Scope {
    // Null while a template is still being built; PlaceTemplate fills it in before any name is
    // looked up there.
    GameObject* root = nullptr;
    const Scope* outer = nullptr;
  };
  // A reference waiting for its object. It carries its own file name because the error may be
  // raised long after the reader that produced it is gone.
  struct PendingReference {
    Component* self;
    SceneFields::Pending field;
    const Scope* scope;
    std::string file;
  };
  // The handler is found again through its index in the button's `calls`, not through a pointer,
  // which would dangle if that vector reallocated.
  struct PendingCall {
    Button* button;
    SceneFields::PendingCall call;
    const Scope* scope;
    std::string file;
  };

  // Pending entries and inner scopes keep the address of a Scope, so scopes_ must be a deque:
  // appending to it leaves existing elements in place, where a vector could move them.
  Scope& NewScope(GameObject* root, const Scope* outer) { return scopes_.emplace_back(Scope{root, outer}); }

  // The "objects" list of a scene or template file.
  void BuildRoots(JsonReader& root, GameObject& holder, const Scope& scope, int depth) {
    root.RejectUnknown({"objects", "comment"});
    // Tells a missing list from a value of the wrong type. An empty list passes here; callers that
    // need exactly one root check the count themselves.
    if (root.ok() && !(root.node().contains("objects") && root.node()["objects"].is_array()))
      root.Fail("objects", root.Has("objects") ? "expected a list of objects" : "missing");
    for (std::size_t i = 0; root.ok() && i < root.ArraySize("objects"); ++i) {
      JsonReader element = root.Element("objects", i);
      BuildEntry(element, holder, scope, depth + 1);
    }
  }

  // File roots are at depth 1, so level 64 is accepted and level 65 refused. A template's root
  // takes the depth of the entry placing it, so the count carries on across template files instead
  // of restarting in each.
  GameObject* BuildEntry(JsonReader& reader, GameObject& parent, const Scope& scope, int depth) {
    if (depth > kMaxDepth) {
      reader.Fail("", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return nullptr;
    }
    if (reader.Has("template")) return PlaceTemplate(reader, parent, scope, depth);
    return BuildObject(reader, parent, scope, depth);
  }

  // May return an object even when reading failed further down, so callers must test the reader
  // and not just the pointer.
  GameObject* BuildObject(JsonReader& reader, GameObject& parent, const Scope& scope, int depth) {
    reader.RejectUnknown(kObjectFields);
    std::string name;
    if (!reader.Read("name", name, true)) return nullptr;
    GameObject* object = GameObject::Create(name, &parent);
    reader.Read("tag", object->tag);
    bool active = true;
    reader.Read("active", active);
    object->SetActive(active);
    if (reader.Has("transform")) ReadTransform(reader.Child("transform"), *object);
    // Read before the children are built: GameObject::Create makes children of a widget widgets
    // too, and that depends on this object already having its rectangle.
    if (reader.Has("rect")) ReadRect(reader.Child("rect"), object->EnsureRectTransform());
    for (std::size_t i = 0; reader.ok() && i < reader.ArraySize("components"); ++i) {
      JsonReader entry = reader.Element("components", i);
      ReadComponent(entry, *object, scope);
    }
    // Leaving the key out is fine; a value that is not a list is an error.
    if (reader.ok() && reader.Has("components") && !reader.node()["components"].is_array())
      reader.Fail("components", "expected a list");
    BuildChildren(reader, *object, scope, depth);
    return object;
  }

  // Children are looked up in the scope passed in, that of the file they are written in, even when
  // they are added under a template's root.
  void BuildChildren(JsonReader& reader, GameObject& object, const Scope& scope, int depth) {
    for (std::size_t i = 0; reader.ok() && i < reader.ArraySize("children"); ++i) {
      JsonReader child = reader.Element("children", i);
      BuildEntry(child, object, scope, depth + 1);
    }
    if (reader.ok() && reader.Has("children") && !reader.node()["children"].is_array())
      reader.Fail("children", "expected a list");
  }

  // {"template": "UI/ItemCell", "name": …, "rect": {…}, "components": {"Text": {…}},
  //  "overrides": {"Icon": {…}}, "children": […]}: the template's root built from its own
  // file (so its errors name it), then this use's changes.
  GameObject* PlaceTemplate(JsonReader& reader, GameObject& parent, const Scope& scope, int depth) {
    reader.RejectUnknown(kPlacementFields);
    std::string path;
    if (!reader.Read("template", path, true)) return nullptr;
    // Counts nested uses too and never goes down during a build. Neither the cycle nor the depth
    // check stops plain multiplication: eleven templates, each placing the next one twice, come to
    // 1 + 2 + 4 + ... + 1024 = 2047 uses.
    if (++templateUses_ > kMaxTemplateUses) {
      reader.Fail("template", "more than " + std::to_string(kMaxTemplateUses) + " template uses");
      return nullptr;
    }
    // A path already in placing_ means the template contains itself: A placing B placing A gives
    // "A -> B -> A". Using a template twice side by side is fine, since it is popped once its root
    // is built.
    if (std::find(placing_.begin(), placing_.end(), path) != placing_.end()) {
      std::string cycle;
      for (const auto& p : placing_) cycle += p + " -> ";
      reader.Fail("template", "template cycle " + cycle + path);
      return nullptr;
    }
    const nlohmann::json* document = TemplateDocument(reader, path);
    if (document == nullptr) return nullptr;

    JsonReader templateRoot(*document, path + ".json");
    templateRoot.RejectUnknown({"objects", "comment"});
    if (templateRoot.ok() && templateRoot.ArraySize("objects") != 1)
      templateRoot.Fail("objects", "a template has exactly one root object");
    // The outer scope is the placing one, so a name the template does not hold can still be found
    // in the file around it.
    Scope& inner = NewScope(nullptr, &scope);
    // Everything queued from these positions on comes from this template or from templates inside
    // it. That holds because entries are appended, and the removals made meanwhile concern objects
    // built after these marks.
    const std::size_t firstReference = references_.size();
    const std::size_t firstCall = calls_.size();
    GameObject* placed = nullptr;
    if (templateRoot.ok()) {
      placing_.push_back(path);
      JsonReader element = templateRoot.Element("objects", 0);
      placed = BuildEntry(element, parent, inner, depth);
      placing_.pop_back();
    }
    if (templateRoot.ok()) {
      inner.root = placed;
      // Has to come before ApplyChanges. If the template's root "Cell" is placed as "Slot1", the
      // template's own references to "Cell" would no longer match after the rename.
      if (!ResolveInside(inner, firstReference, firstCall)) templateRoot.FailWith(error_);
    }
    if (!templateRoot.ok()) {
      // Passes the message on unchanged, so it names the template file, and marks the placing
      // reader as failed so that the whole build stops.
      reader.FailWith(templateRoot.error());
      return nullptr;
    }
    // Changes use the inner scope: a name written in an override is tried inside the template
    // first, then outwards. It is resolved after the renames, so it has to use the new names.
    ApplyChanges(reader, *placed, inner);
    if (reader.ok() && reader.Has("overrides")) OverrideDescendants(reader.Child("overrides"), *placed, inner);
    BuildChildren(reader, *placed, scope, depth);
    return placed;
  }

  // Looks in this build's parsed documents, then the registered texts, then the files, so a
  // registered text wins over a file with the same path. The returned pointer stays good while
  // nested templates are added, because map nodes do not move.
  const nlohmann::json* TemplateDocument(JsonReader& reader, const std::string& path) {
    const auto cached = templates_.find(path);
    if (cached != templates_.end()) return &cached->second;
    const auto given = TemplateTexts().find(path);
    if (given == TemplateTexts().end() && !Resources::Exists(path, ".json")) {
      reader.Fail("template", "no template \"" + path + "\"");
      return nullptr;
    }
    std::string error;
    const auto text = given != TemplateTexts().end() ? given->second : ReadText(path + ".json", error);
    if (!text) {
      reader.Fail("template", error);
      return nullptr;
    }
    // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
      reader.FailWith(path + ".json: not valid JSON");
      return nullptr;
    }
    return &templates_.emplace(path, std::move(document)).first->second;
  }

  // What a template use may change on the root or a named descendant.
  void ApplyChanges(JsonReader& reader, GameObject& object, const Scope& scope) {
    reader.Read("name", object.name);
    reader.Read("tag", object.tag);
    // Starts from the object's own flag, not its state in the hierarchy, and SetActive runs just
    // when the key is given, so a use that says nothing keeps the template's setting.
    bool active = object.activeSelf();
    if (reader.Read("active", active)) object.SetActive(active);
    if (reader.Has("transform")) ReadTransform(reader.Child("transform"), object);
    if (reader.Has("rect")) ReadRect(reader.Child("rect"), object.EnsureRectTransform());
    if (reader.ok() && reader.Has("components")) OverrideComponents(reader.Child("components"), object, scope);
  }

  void OverrideDescendants(JsonReader all, GameObject& root, const Scope& scope) {
    // A key with a slash is a path below the root; a bare name matches the first descendant found.
    // nlohmann::json iterates keys in sorted order, not file order, and a rename made under one
    // key is already in force when the next is looked up.
    for (const auto& [path, value] : all.node().items()) {
      (void)value;
      GameObject* target = path.find('/') != std::string::npos ? root.FindChild(path) : root.FindDescendant(path);
      if (target == nullptr) {
        all.Fail(path, "the template has no object \"" + path + "\"");
        return;
      }
      JsonReader changes = all.Child(path);
      changes.RejectUnknown(kOverrideFields);
      ApplyChanges(changes, *target, scope);
      if (!all.ok()) return;
    }
  }

  // "components": {"Text": {"text": "Sword"}}: fields of the object's first component of
  // that type, read again over what the template set.
  void OverrideComponents(JsonReader all, GameObject& object, const Scope& scope) {
    // The first component of the type is taken, so a second one of the same type on the object
    // cannot be reached from here.
    for (const auto& [type, value] : all.node().items()) {
      (void)value;
      Component* component = nullptr;
      for (const auto& c : object.Components())
        if (ComponentRegistry::TypeNameOf(*c) == type) {
          component = c.get();
          break;
        }
      if (component == nullptr) {
        all.Fail(type, "\"" + object.name + "\" has no " + type + " to change");
        return;
      }
      JsonReader entry = all.Child(type);
      if (!entry.ok()) return;
      SceneFields fields(entry, object, true);
      ComponentRegistry::ReadFields(type, *component, fields);
      if (!AllKeysRead(entry, fields, type)) return;
      // What this use sets replaces what the template set.
      for (const auto& [key, v] : entry.node().items()) {
        (void)v;
        // A named copy: clang before 16 cannot capture a structured binding.
        std::erase_if(references_, [&, &name = key](const PendingReference& r) {
          return r.self == component && r.field.member == name;
        });
        // All of the button's waiting handlers go together: they are held by index, and an old
        // index would point into the new list.
        if (key == "onClick") std::erase_if(calls_, [&](const PendingCall& c) { return c.button == component; });
      }
      Collect(*component, fields, scope);
    }
  }

  static void ReadTransform(JsonReader reader, GameObject& object) {
    reader.RejectUnknown({"position", "scale", "rotation"});
    auto& t = object.transform();
    reader.Read("position", t.localPosition);
    Vector3 scale = t.localScale;
    // Two numbers mean a flat scale, so z is set to 1 whatever it was before: [2, 3] gives (2, 3,
    // 1), while [2, 3, 4] keeps its 4.
    if (reader.Read("scale", scale) && reader.node()["scale"].size() == 2) scale.z = 1.0f;
    t.localScale = scale;
    reader.Read("rotation", t.localRotation);
  }

  static void ReadRect(JsonReader reader, RectTransform& rect) {
    reader.RejectUnknown({"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "anchor"});
    Vector2 anchor;
    // Read first so the specific keys can refine it: "anchor" [0.5, 0.5] with "anchorMax" [1, 0.5]
    // leaves anchorMin at (0.5, 0.5) and anchorMax at (1, 0.5).
    if (reader.Read("anchor", anchor)) rect.anchorMin = rect.anchorMax = anchor;  // shorthand: one anchor point
    reader.Read("anchorMin", rect.anchorMin);
    reader.Read("anchorMax", rect.anchorMax);
    reader.Read("pivot", rect.pivot);
    reader.Read("anchoredPosition", rect.anchoredPosition);
    reader.Read("sizeDelta", rect.sizeDelta);
  }

  void ReadComponent(JsonReader& reader, GameObject& object, const Scope& scope) {
    std::string type;
    if (!reader.Read("type", type, true)) return;
    SceneFields fields(reader, object);
    // "type" is read here and not by the component, so without this mark AllKeysRead would report
    // it as unknown.
    fields.Mark("type");
    auto component = ComponentRegistry::Create(type, fields);
    if (!reader.ok() || component == nullptr || !AllKeysRead(reader, fields, type)) return;
    // Needs the component before the next line moves the pointer away. The address it queues stays
    // valid, as moving a shared_ptr does not move the object.
    Collect(*component, fields, scope);
    object.AddComponentInstance(std::move(component));
  }

  // Every key must have been read by the component's reader.
  static bool AllKeysRead(JsonReader& reader, const SceneFields& fields, const std::string& type) {
    // Catches misspelt keys. A field that may be left out, such as a "capacity" defaulting to 40,
    // would otherwise quietly keep its default when its key is mistyped.
    const auto& keys = fields.readKeys();
    for (const auto& [key, value] : reader.node().items()) {
      (void)value;
      if (std::find(keys.begin(), keys.end(), key) == keys.end() && key != "comment")
        reader.Fail(key, "unknown field of " + type);
    }
    return reader.ok();
  }

  // Moves the entries out of `fields`, so this is the last use of it. `scope` is kept by address
  // and must be one made by NewScope.
  void Collect(Component& component, SceneFields& fields, const Scope& scope) {
    const std::string& file = fields.reader().file();
    for (auto& p : fields.pending()) references_.push_back({&component, std::move(p), &scope, file});
    if (auto* button = dynamic_cast<Button*>(&component))
      for (auto& c : fields.pendingCalls()) calls_.push_back({button, std::move(c), &scope, file});
  }

  // A name ("Panel") or path ("Canvas/Panel") in the scope, then in the scopes around it up
  // to `last` (nullptr: all of them).
  static GameObject* Lookup(const Scope& scope, const std::string& name, const Scope* last = nullptr) {
    // The nearest scope wins, so a template's own "Icon" hides one in the file around it. `last`
    // is searched too, then the walk ends; this keeps ResolveInside away from outer templates
    // still being built, whose root is null.
    for (const Scope* s = &scope; s != nullptr; s = s == last ? nullptr : s->outer)
      if (GameObject* found = s->outer == nullptr ? LookupInFile(*s->root, name) : LookupInTemplate(*s->root, name))
        return found;
    return nullptr;
  }

  // Paths start at a root ("Canvas/Panel"); in a template file, whose one root is implied,
  // they may also start below it ("Panel/Ok"), as they do where the template is placed.
  static GameObject* LookupInFile(GameObject& holder, const std::string& name) {
    if (name.find('/') == std::string::npos) return holder.FindDescendant(name);
    if (GameObject* found = holder.FindChild(name)) return found;
    // The test is the number of roots, so a scene file with one root gets the same shortcut; with
    // several roots a path has to name its root.
    return holder.childCount() == 1 ? holder.GetChild(0)->FindChild(name) : nullptr;
  }

  // Inside a template the root counts too, by name or as the first step of a path.
  static GameObject* LookupInTemplate(GameObject& root, const std::string& name) {
    // The root is compared first and so wins over a descendant of the same name. For a root called
    // "Cell", "Cell/Icon" is tried as a child "Cell" holding "Icon", then as "Icon" directly under
    // the root.
    if (name == root.name) return &root;
    const auto slash = name.find('/');
    if (slash == std::string::npos) return root.FindDescendant(name);
    if (GameObject* found = root.FindChild(name)) return found;
    return name.substr(0, slash) == root.name ? root.FindChild(name.substr(slash + 1)) : nullptr;
  }

  // Names inside a placed template are looked up as soon as it is built, before the use
  // renames anything; what it does not hold waits for the whole file.
  bool ResolveInside(const Scope& templateScope, std::size_t firstReference, std::size_t firstCall) {
    // After an erase the next entry slides into position i, so i advances just when an entry
    // stays. Each entry is looked up from its own scope, since leftovers of nested templates are
    // in this range as well.
    for (std::size_t i = firstReference; i < references_.size();) {
      if (GameObject* target = Lookup(*references_[i].scope, references_[i].field.objectName, &templateScope)) {
        if (!Bind(references_[i], *target)) return false;
        references_.erase(references_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (std::size_t i = firstCall; i < calls_.size();) {
      const Button::Call& call = calls_[i].button->calls[calls_[i].call.index];
      if (GameObject* target = Lookup(*calls_[i].scope, call.object, &templateScope)) {
        if (!Bind(calls_[i], *target)) return false;
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    return true;
  }

  // Last chance for names no template could settle: by now every scope has its root, so the search
  // runs out to the file itself, and a name still not found fails the build.
  bool ResolveReferences() {
    for (const auto& pending : references_) {
      GameObject* target = Lookup(*pending.scope, pending.field.objectName);
      if (target == nullptr) {
        error_ = pending.file + ": field \"" + pending.field.key + "\": no object named \"" + pending.field.objectName +
                 "\"";
        return false;
      }
      if (!Bind(pending, *target)) return false;
    }
    return true;
  }

  // Sets the member through `assign`, which returns false when the target lacks the needed
  // component.
  bool Bind(const PendingReference& pending, GameObject& target) {
    const SceneFields::Pending& p = pending.field;
    if (!p.assign(*pending.self, target, p.index)) {
      error_ = pending.file + ": field \"" + p.key + "\": object \"" + p.objectName + "\" lacks the component";
      return false;
    }
    const std::size_t index = p.index;
    // Remembered on the component so that a copy's reference can be set again with another target.
    // The lambda holds copies of `assign` and the index because the pending entry is discarded
    // after this.
    pending.self->AddReferenceBinding(
        {&target, [assign = p.assign, index](Component& c, GameObject& t) { return assign(c, t, index); }});
    return true;
  }

  // Every handler names an object of the file and a method one of its components has.
  bool ResolveCalls() {
    for (const auto& pending : calls_) {
      const Button::Call& call = pending.button->calls[pending.call.index];
      GameObject* target = Lookup(*pending.scope, call.object);
      if (target == nullptr) {
        error_ = pending.file + ": field \"" + pending.call.path + ".object\": no object named \"" + call.object + "\"";
        return false;
      }
      if (!Bind(pending, *target)) return false;
    }
    return true;
  }

  bool Bind(const PendingCall& pending, GameObject& target) {
    Button::Call& call = pending.button->calls[pending.call.index];
    // Checks the method while loading, so a mistyped handler name fails the file instead of
    // surfacing when the button is pressed.
    if (ComponentRegistry::HandlerComponent(target, call) == nullptr) {
      error_ = pending.file + ": field \"" + pending.call.path + ".method\": \"" + call.object + "\" has no handler " +
               (call.component.empty() ? "" : call.component + ".") + call.method;
      return false;
    }
    // A weak handle, so the button does not keep its target alive.
    call.target = target.Ref();
    // Works on whichever component it is given, so it finds the call by index in that button's own
    // list and skips it if the list has become shorter.
    pending.button->AddReferenceBinding({&target, [index = pending.call.index](Component& c, GameObject& t) {
                                           auto& calls = static_cast<Button&>(c).calls;
                                           if (index < calls.size()) calls[index].target = t.Ref();
                                           return true;
                                         }});
    return true;
  }

  std::string error_;
  std::deque<Scope> scopes_;
  std::vector<PendingReference> references_;
  std::vector<PendingCall> calls_;
  std::map<std::string, nlohmann::json> templates_;  // parsed once per load; readers point into them
  std::vector<std::string> placing_;                 // templates being built, outermost first
  int templateUses_ = 0;
};

std::shared_ptr<GameObject> BuildDetached(const std::string& jsonText, const std::string& displayName,
                                          std::string& error) {
  const auto document = nlohmann::json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) {
    error = displayName + ": not valid JSON";
    return nullptr;
  }
  // Comes before any object is made; styles that cannot be loaded fail the build with their own
  // error.
  if (!Styles::Shared().EnsureLoaded(error)) return nullptr;
  // Owns everything built below it, so returning early on failure frees the partial trees.
  auto holder = GameObject::CreateDetached("(file)");
  TreeBuilder builder;
  if (!builder.Build(document, displayName, *holder)) {
    error = builder.error();
    return nullptr;
  }
  return holder;
}

}  // namespace

bool SceneFile::BuildFromText(const std::string& jsonText, const std::string& displayName, std::string& error) {
  auto holder = BuildDetached(jsonText, displayName, error);
  if (holder == nullptr) return false;
  // Move the roots into the loaded scene; the scene manager wakes them once all are in.
  auto& scenes = SceneManager::Instance();
  scenes.BeginBuild();
  while (holder->childCount() > 0) {
    // Takes a share of ownership before SetParent removes the object from the holder, which would
    // otherwise drop its owner. Taking the front each time keeps the file's order and lets the
    // loop end.
    auto root = holder->children().front();
    root->SetParent(nullptr);
    scenes.AddRoot(std::move(root));
  }
  scenes.EndBuild();
  return true;
}

bool SceneFile::BuildScene(const std::string& sceneName, std::string& error) {
  // The name becomes part of a path, "Title" giving "Scenes/Title.json", so a slash is refused to
  // keep scenes directly in that folder.
  if (!Resources::IsSafePath(sceneName) || sceneName.find('/') != std::string::npos) {
    error = "\"" + sceneName + "\" is not a scene name";
    return false;
  }
  const std::string path = "Scenes/" + sceneName + ".json";
  const auto text = ReadText(path, error);
  return text && BuildFromText(*text, path, error);
}

std::shared_ptr<GameObject> SceneFile::TemplateFromText(const std::string& jsonText, const std::string& displayName,
                                                        std::string& error) {
  auto holder = BuildDetached(jsonText, displayName, error);
  if (holder == nullptr) return nullptr;
  // Also catches an empty "objects" list, which the builder itself accepts.
  if (holder->childCount() != 1) {
    error = displayName + ": field \"objects\": a template has exactly one root object";
    return nullptr;
  }
  // The copied pointer keeps the root alive once the holder goes; from then on the caller owns it.
  auto root = holder->children().front();
  root->SetParent(nullptr);
  return root;
}

// Reads the resource file directly: registered texts affect templates placed inside other files,
// not this call.
std::shared_ptr<GameObject> SceneFile::LoadTemplate(const std::string& resourcePath, std::string& error) {
  const std::string path = resourcePath + ".json";
  const auto text = ReadText(path, error);
  return text ? TemplateFromText(*text, path, error) : nullptr;
}

// The path is given without ".json", as in a "template" key. Registering it again replaces the
// earlier text, and the JSON is not checked until a file places it.
void SceneFile::RegisterTemplateText(const std::string& resourcePath, std::string jsonText) {
  TemplateTexts()[resourcePath] = std::move(jsonText);
}

void SceneFile::ClearTemplateTexts() { TemplateTexts().clear(); }

void SceneFile::InstallAsFallback() {
  SceneManager::Instance().SetFallbackBuilder(
      [](const std::string& name, std::string& error) { return BuildScene(name, error); });
}

}  // namespace yorunagi::platform
