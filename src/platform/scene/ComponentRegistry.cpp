/*
 * Turns the component entries of a scene file into live components and routes button calls to
 * their methods. Two tables carry this: type name to factory, reader and handlers, and C++ type to
 * name. Create makes an instance and ReadFields fills it, first from the fields the class
 * declares, then from the registered reader function. Plain values are written at once, while
 * object references and button calls are queued on the SceneFields, to be resolved when the whole
 * tree exists. A type must be registered before an entry can create it, because the tables are
 * filled at run time.
 */
#include "platform/scene/ComponentRegistry.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Styles.hpp"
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

// An explicit null counts as not given, so it returns false without reaching Read and without
// failing the load.
bool SceneFields::ReadName(const std::string& key, std::string& name) {
  if (!reader_.Has(key) || reader_.node()[key].is_null()) return false;
  return reader_.Read(key, name);
}

// True when the reference is not given; a required one then fails the load.
bool SceneFields::Absent(const std::string& key, Need need) {
  if (reader_.Has(key) && !reader_.node()[key].is_null()) return false;
  // While overriding, a missing key only means that the template's own reference stays, so even a
  // required one passes without an error.
  if (need == Need::Required && !overriding_) reader_.Fail(key, "missing (a required reference)");
  return true;
}

// Only the name is stored here, since the object it names may come later in the file. The key is
// marked before the presence check, so it counts as read even when the entry leaves it out.
void SceneFields::ReferenceField(const std::string& key, Need need, Assign assign) {
  Mark(key);
  std::string name;
  if (Absent(key, need) || !ReadName(key, name)) return;
  pending_.push_back({reader_.FieldPath(key), name, 0, std::move(assign), key});
}

// Sizes the member list now and queues one assignment per name, so each later assignment finds its
// slot by index. For "slots": ["A", "B"] the list gets two null slots and the queue gets paths
// ending in slots[0] and slots[1]. An empty list empties the member and queues nothing.
void SceneFields::ReferenceList(const std::string& key, Need need,
                                const std::function<void(Component&, std::size_t)>& resize, const Assign& assign) {
  Mark(key);
  std::vector<std::string> names;
  // The resize below writes into the component at once, so SetComponent has to run before any list
  // field is read.
  if (Absent(key, need) || !reader_.Read(key, names) || component_ == nullptr) return;
  resize(*component_, names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    pending_.push_back({reader_.FieldPath(key) + "[" + std::to_string(i) + "]", names[i], i, assign, key});
}

// A string is looked up as a style name first, so a style entry wins over a colour text that would
// also parse. Anything else falls through to the reader's own colour parsing.
void SceneFields::Value(const std::string& key, Color& out, bool required) {
  Mark(key);
  if (reader_.Has(key) && reader_.node()[key].is_string()) {
    const std::string name = reader_.node()[key].get<std::string>();
    if (const Color* styled = Styles::Shared().FindColor(name)) {
      out = *styled;
      return;
    }
    // Parsed here only as a test, so that the message can mention both accepted forms; the value
    // itself is read below.
    if (!Color::Parse(name)) {
      reader_.Fail(key, "no colour \"" + name + "\" (not in " + Styles::kPath + ", not \"#rrggbbaa\")");
      return;
    }
  }
  reader_.Read(key, out, required && !overriding_);
}

// A path that is absent or null leaves the current picture alone, so an override cannot clear a
// template's sprite with null. A path that is given but not found sets the pointer to null and
// fails the load.
void SceneFields::SpriteRef(const std::string& key, std::shared_ptr<Sprite>& out) {
  Mark(key);
  std::string path;
  if (!ReadName(key, path)) return;
  out = SpriteCatalog::Shared().Get(path);
  if (out == nullptr) reader_.Fail(key, "no picture \"" + path + "\" (no PNG and no catalogue entry)");
}

// --- ComponentRegistry --------------------------------------------------------------------------

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
  // A function-local static is built on first use, so the table exists however early a
  // registration runs.
  static std::map<std::string, Entry> entries;
  return entries;
}

std::map<std::type_index, std::string>& ComponentRegistry::Names() {
  static std::map<std::type_index, std::string> names;
  return names;
}

// Registering the same name again replaces the factory and reader but keeps the handlers collected
// so far. They are moved out first because the assignment would overwrite them, then merged back;
// on a clash the new entry's handler stays.
void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Entry entry) {
  auto& slot = Entries()[typeName];
  auto handlers = std::move(slot.handlers);  // handlers may be registered first
  slot = std::move(entry);
  slot.handlers.merge(handlers);
  // A C++ type has one name here: if it is registered under two, the later one is what TypeNameOf
  // reports and what handler lookups use.
  Names()[type] = typeName;
}

void ComponentRegistry::AddHandler(const std::string& typeName, const std::string& method,
                                   std::function<void(Component&, const Button::Call&)> handler) {
  // May create an entry that holds nothing but handlers, which is why Has and Create test for a
  // factory as well as for the name.
  Entries()[typeName].handlers[method] = std::move(handler);
}

bool ComponentRegistry::Has(const std::string& typeName) {
  const auto it = Entries().find(typeName);
  return it != Entries().end() && it->second.create != nullptr;
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName, SceneFields& fields) {
  const auto it = Entries().find(typeName);
  if (it == Entries().end() || !it->second.create) {
    fields.reader().Fail("type", "unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  auto component = it->second.create();
  // Fields may fail to read and the component is still returned, so the caller has to check
  // fields.ok() and not just the pointer.
  ReadFields(typeName, *component, fields);
  return component;
}

// The component is set first because list fields resize it while being read. Declared fields come
// before the reader function, so where both write the same member the function's value stays.
void ComponentRegistry::ReadFields(const std::string& typeName, Component& component, SceneFields& fields) {
  fields.SetComponent(&component);
  for (const DeclaredField* field : component.declaredFields()) field->read(component, fields, field->key);
  const auto it = Entries().find(typeName);
  if (it != Entries().end() && it->second.read) it->second.read(component, fields);
}

// Looks up the exact run-time type. An unregistered subclass of a registered type therefore gives
// "", not the name of its base.
std::string ComponentRegistry::TypeNameOf(const Component& component) {
  const auto it = Names().find(std::type_index(typeid(component)));
  return it == Names().end() ? "" : it->second;
}

bool ComponentRegistry::HasHandler(const std::string& typeName, const std::string& method) {
  const auto it = Entries().find(typeName);
  return it != Entries().end() && it->second.handlers.count(method) > 0;
}

// Goes through the components in their order on the object and skips destroyed ones. Without a
// component name in the call, the first one with the method answers, so the order matters when two
// types share a method name.
Component* ComponentRegistry::HandlerComponent(const GameObject& target, const Button::Call& call) {
  for (const auto& component : target.Components()) {
    if (component->IsDestroyed()) continue;
    const std::string typeName = TypeNameOf(*component);
    if (!call.component.empty() && typeName != call.component) continue;
    if (HasHandler(typeName, call.method)) return component.get();
  }
  return nullptr;
}

bool ComponentRegistry::InvokeHandler(const Button::Call& call, std::string& error) {
  // Calls from a file know their object; calls made in code look it up by name.
  std::shared_ptr<GameObject> held = call.target.lock();
  // The lock also comes back empty when the known target has expired, and then the name lookup is
  // tried. When it succeeds, the held pointer keeps the object alive until the handler returns.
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
  // HandlerComponent has already confirmed both keys, so these [] lookups find existing entries
  // and insert nothing.
  Entries()[TypeNameOf(*component)].handlers[call.method](*component, call);
  return true;
}

// --- engine components --------------------------------------------------------------------------

namespace {

void ReadGraphic(Graphic& g, SceneFields& f) {
  f.Value("color", g.color);
  f.Value("raycastTarget", g.raycastTarget);
}

// "style": a text style of the style file; read first so the entry's own fields win.
void ReadTextStyle(Text& text, SceneFields& f) {
  f.Mark("style");
  std::string name;
  // Without a "style" key the text keeps the values it has.
  if (!f.reader().Read("style", name)) return;
  const NamedTextStyle* style = Styles::Shared().FindTextStyle(name);
  if (style == nullptr) {
    f.reader().Fail("style", "no text style \"" + name + "\" in " + Styles::kPath);
    return;
  }
  // A style may set just some of the four values; the rest stay untouched. With a style fontSize
  // of 40 and "fontSize": 24 in the entry, the text ends at 24, because the entry's field is read
  // afterwards.
  if (style->fontSize) text.fontSize = *style->fontSize;
  if (style->color) text.color = *style->color;
  if (style->outlineWidth) text.outlineWidth = *style->outlineWidth;
  if (style->outlineColor) text.outlineColor = *style->outlineColor;
}

// Rebuilds the button's call list and queues each call, so its target can be found once the tree
// is built. Without "onClick" the existing calls stay; an empty list removes them all.
void ReadButtonCalls(Button& button, SceneFields& f) {
  f.Mark("onClick");
  JsonReader& reader = f.reader();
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
      // The JSON type decides which argument is filled: 3 goes to intArgument and "3" to
      // textArgument. A value such as 1.5 or true is neither and fails.
      if (arg.is_number_integer()) {
        int value = 0;
        entry.Read("arg", value);
        call.intArgument = value;
      } else if (arg.is_string()) {
        call.textArgument = arg.get<std::string>();
      } else {
        entry.Fail("arg", "expected a whole number or a text");
      }
    }
    // The first bad handler ends the reading; those before it are already in the list, but the
    // load has failed.
    if (!entry.ok()) return;
    // The index is taken before the push, so it is the slot this call is about to fill.
    f.AddPendingCall({reader.FieldPath("onClick") + "[" + std::to_string(i) + "]", button.calls.size()});
    button.calls.push_back(call);
  }
}

}  // namespace

// Each reader writes into members that already hold the constructor's defaults, or the template's
// values when overriding. A second call goes through Add again and keeps the handlers already
// attached.
void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera", [](Camera& c, SceneFields& f) {
    f.Value("orthographicSize", c.orthographicSize);
    f.Value("backgroundColor", c.backgroundColor);
  });
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, SceneFields& f) {
    f.SpriteRef("sprite", c.sprite);
    f.Value("color", c.color);
    f.Value("sortingOrder", c.sortingOrder);
    f.Value("flipX", c.flipX);
    f.Value("pixelsPerUnit", c.pixelsPerUnit);
  });
  ComponentRegistry::Register<Canvas>("Canvas",
                                      [](Canvas& c, SceneFields& f) { f.Value("sortingOrder", c.sortingOrder); });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, SceneFields& f) {
    f.Value("alpha", c.alpha);
    f.Value("interactable", c.interactable);
    f.Value("blocksRaycasts", c.blocksRaycasts);
  });
  ComponentRegistry::Register<Text>("Text", [](Text& c, SceneFields& f) {
    ReadTextStyle(c, f);
    ReadGraphic(c, f);
    f.Value("text", c.text);
    f.Value("fontSize", c.fontSize);
    f.Value("lineSpacing", c.lineSpacing);
    f.Value("richText", c.richText);
    f.Value("wrap", c.wrap);
    f.Value("outlineWidth", c.outlineWidth);
    f.Value("outlineColor", c.outlineColor);
    f.Mark("alignment");
    std::string alignment;
    if (f.reader().Read("alignment", alignment) && !Text::ParseAlignment(alignment, c.alignment))
      f.reader().Fail("alignment", "unknown alignment \"" + alignment + "\"");
    // Tested after both style and entry are read, so a size that came from the style is checked
    // too; 4 and 400 themselves pass. The ok() test keeps an earlier failure from being followed
    // by this one.
    if (f.ok() && (c.fontSize < 4 || c.fontSize > 400)) f.reader().Fail("fontSize", "must be between 4 and 400");
  });
  ComponentRegistry::Register<Image>("Image", [](Image& c, SceneFields& f) {
    ReadGraphic(c, f);
    f.SpriteRef("sprite", c.sprite);
    f.Enum("imageType", c.type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    f.Enum("fillMethod", c.fillMethod,
           {{"Horizontal", Image::FillMethod::Horizontal},
            {"Vertical", Image::FillMethod::Vertical},
            {"Radial360", Image::FillMethod::Radial360}});
    f.Value("fillOrigin", c.fillOrigin);
    f.Value("fillAmount", c.fillAmount);
    f.Value("preserveAspect", c.preserveAspect);
    f.Value("cornerRadius", c.cornerRadius);
    f.Value("gradient", c.gradient);
    f.Value("gradientColor", c.gradientColor);
    f.Value("borderWidth", c.borderWidth);
    f.Value("borderColor", c.borderColor);
    f.Value("fillCenter", c.fillCenter);
  });
  ComponentRegistry::Register<Button>("Button", [](Button& c, SceneFields& f) {
    f.Value("interactable", c.interactable);
    f.Value("normalColor", c.normalColor);
    f.Value("pressedColor", c.pressedColor);
    f.Value("disabledColor", c.disabledColor);
    ReadButtonCalls(c, f);
  });
  ComponentRegistry::Register<LayoutGroup>("LayoutGroup", [](LayoutGroup& c, SceneFields& f) {
    f.Enum("direction", c.direction,
           {{"Vertical", LayoutGroup::Direction::Vertical},
            {"Horizontal", LayoutGroup::Direction::Horizontal},
            {"Grid", LayoutGroup::Direction::Grid}});
    f.Value("spacing", c.spacing);
    f.Value("padding", c.padding);
    f.Value("cellSize", c.cellSize);
    f.Value("fitContent", c.fitContent);
  });
  ComponentRegistry::Register<ScrollView>("ScrollView", [](ScrollView& c, SceneFields& f) {
    // Required, so a scroll view without content fails the load unless a template is being
    // overridden. The pointer is not yet set when this reader returns.
    f.Object("content", &ScrollView::content);
    f.Value("horizontal", c.horizontal);
    f.Value("vertical", c.vertical);
    f.Value("wheelSpeed", c.wheelSpeed);
  });
}

}  // namespace yorunagi::platform
