#include "platform/scene/ComponentRegistry.hpp"

#include "platform/render/Camera.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/LayoutGroup.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {

// --- SceneFields -------------------------------------------------------------------------------

SceneFields::SceneFields(JsonReader reader, GameObject& owner) : reader_(std::move(reader)), owner_(&owner) {}

bool SceneFields::ReadName(const std::string& key, std::string& name) {
  if (!reader_.Has(key) || reader_.node()[key].is_null()) return false;
  return reader_.Read(key, name);
}

void SceneFields::ReferenceField(const std::string& key, Assign assign) {
  Mark(key);
  std::string name;
  if (!ReadName(key, name)) return;
  pending_.push_back({reader_.FieldPath(key), name, 0, std::move(assign)});
}

void SceneFields::ReferenceList(const std::string& key, const std::function<void(Component&, std::size_t)>& resize,
                                Assign assign) {
  Mark(key);
  std::vector<std::string> names;
  if (!reader_.Read(key, names) || component_ == nullptr) return;
  resize(*component_, names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    pending_.push_back({reader_.FieldPath(key) + "[" + std::to_string(i) + "]", names[i], i, assign});
}

void SceneFields::SpriteRef(const std::string& key, std::shared_ptr<Sprite>& out) {
  Mark(key);
  std::string path;
  if (!ReadName(key, path)) return;
  out = SpriteCatalog::Shared().Get(path);
  if (out == nullptr) reader_.Fail(key, "no picture \"" + path + "\" (no PNG and no catalogue entry)");
}

// --- ComponentRegistry --------------------------------------------------------------------------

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
  auto handlers = std::move(slot.handlers);  // handlers may be registered first
  slot = std::move(entry);
  slot.handlers.merge(handlers);
  Names()[type] = typeName;
}

void ComponentRegistry::AddHandler(const std::string& typeName, const std::string& method,
                                   std::function<void(Component&, const Button::Call&)> handler) {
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
  fields.SetComponent(component.get());
  if (it->second.read) it->second.read(*component, fields);
  return component;
}

std::string ComponentRegistry::TypeNameOf(const Component& component) {
  const auto it = Names().find(std::type_index(typeid(component)));
  return it == Names().end() ? "" : it->second;
}

bool ComponentRegistry::HasHandler(const std::string& typeName, const std::string& method) {
  const auto it = Entries().find(typeName);
  return it != Entries().end() && it->second.handlers.count(method) > 0;
}

bool ComponentRegistry::InvokeHandler(const Button::Call& call, std::string& error) {
  GameObject* target = GameObject::Find(call.object);
  if (target == nullptr) {
    error = "no object named \"" + call.object + "\" for " + call.method;
    return false;
  }
  for (const auto& component : target->Components()) {
    if (component->IsDestroyed()) continue;
    const std::string typeName = TypeNameOf(*component);
    if (!call.component.empty() && typeName != call.component) continue;
    const auto entry = Entries().find(typeName);
    if (entry == Entries().end()) continue;
    const auto handler = entry->second.handlers.find(call.method);
    if (handler == entry->second.handlers.end()) continue;
    handler->second(*component, call);
    return true;
  }
  error = "\"" + call.object + "\" has no handler " + (call.component.empty() ? "" : call.component + ".") + call.method;
  return false;
}

// --- engine components --------------------------------------------------------------------------

namespace {

void ReadGraphic(Graphic& g, SceneFields& f) {
  f.Value("color", g.color);
  f.Value("raycastTarget", g.raycastTarget);
}

void ReadButtonCalls(Button& button, SceneFields& f) {
  f.Mark("onClick");
  JsonReader& reader = f.reader();
  if (!reader.Has("onClick")) return;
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
        entry.Read("arg", value);
        call.intArgument = value;
      } else if (arg.is_string()) {
        call.textArgument = arg.get<std::string>();
      } else {
        entry.Fail("arg", "expected a whole number or a text");
      }
    }
    if (!entry.ok()) return;
    button.calls.push_back(call);
  }
}

}  // namespace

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
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, SceneFields& f) { f.Value("sortingOrder", c.sortingOrder); });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, SceneFields& f) {
    f.Value("alpha", c.alpha);
    f.Value("interactable", c.interactable);
    f.Value("blocksRaycasts", c.blocksRaycasts);
  });
  ComponentRegistry::Register<Text>("Text", [](Text& c, SceneFields& f) {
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
    if (f.ok() && (c.fontSize < 4 || c.fontSize > 400)) f.reader().Fail("fontSize", "must be between 4 and 400");
  });
  ComponentRegistry::Register<Image>("Image", [](Image& c, SceneFields& f) {
    ReadGraphic(c, f);
    f.SpriteRef("sprite", c.sprite);
    f.Enum("imageType", c.type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    f.Enum("fillMethod", c.fillMethod,
           {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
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
           {{"Vertical", LayoutGroup::Direction::Vertical}, {"Horizontal", LayoutGroup::Direction::Horizontal},
            {"Grid", LayoutGroup::Direction::Grid}});
    f.Value("spacing", c.spacing);
    f.Value("padding", c.padding);
    f.Value("cellSize", c.cellSize);
    f.Value("fitContent", c.fitContent);
  });
  ComponentRegistry::Register<ScrollView>("ScrollView", [](ScrollView& c, SceneFields& f) {
    f.Object("content", &ScrollView::content);
    f.Value("horizontal", c.horizontal);
    f.Value("vertical", c.vertical);
    f.Value("wheelSpeed", c.wheelSpeed);
  });
}

}  // namespace yorunagi::platform
