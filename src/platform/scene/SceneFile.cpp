#include "platform/scene/SceneFile.hpp"

#include <algorithm>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/resources/JsonReader.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneManager.hpp"

namespace yorunagi::platform {
namespace {

// Deeper trees are surely broken files; refusing them keeps the loader's stack small.
constexpr int kMaxDepth = 64;

const std::vector<std::string> kObjectFields{"name", "tag", "active", "transform", "rect", "components", "children"};

// Builds one object tree under a detached holder; references wait in `pending`.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file) : file_(std::move(file)) {}

  bool Build(const nlohmann::json& document, GameObject& holder) {
    JsonReader root(document, file_);
    root.RejectUnknown({"objects", "comment"});
    if (root.ok() && !(document.contains("objects") && document["objects"].is_array()))
      root.Fail("objects", document.contains("objects") ? "expected a list of objects" : "missing");
    for (std::size_t i = 0; root.ok() && i < root.ArraySize("objects"); ++i) {
      JsonReader element = root.Element("objects", i);
      BuildObject(element, holder);
    }
    if (!root.ok()) {
      error_ = root.error();
      return false;
    }
    return ResolveReferences(holder);
  }

  const std::string& error() const { return error_; }

 private:
  void BuildObject(JsonReader& reader, GameObject& parent, int depth = 1) {
    if (depth > kMaxDepth) {
      reader.Fail("", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    reader.RejectUnknown(kObjectFields);
    std::string name;
    if (!reader.Read("name", name, true)) return;
    GameObject* object = GameObject::Create(name, &parent);
    reader.Read("tag", object->tag);
    bool active = true;
    reader.Read("active", active);
    object->SetActive(active);
    if (reader.Has("transform")) ReadTransform(reader.Child("transform"), *object);
    if (reader.Has("rect")) ReadRect(reader.Child("rect"), object->EnsureRectTransform());
    for (std::size_t i = 0; reader.ok() && i < reader.ArraySize("components"); ++i) {
      JsonReader entry = reader.Element("components", i);
      ReadComponent(entry, *object);
    }
    if (reader.ok() && reader.Has("components") && !reader.node()["components"].is_array())
      reader.Fail("components", "expected a list");
    for (std::size_t i = 0; reader.ok() && i < reader.ArraySize("children"); ++i) {
      JsonReader child = reader.Element("children", i);
      BuildObject(child, *object, depth + 1);
    }
    if (reader.ok() && reader.Has("children") && !reader.node()["children"].is_array())
      reader.Fail("children", "expected a list");
  }

  static void ReadTransform(JsonReader reader, GameObject& object) {
    reader.RejectUnknown({"position", "scale", "rotation"});
    auto& t = object.transform();
    reader.Read("position", t.localPosition);
    Vector3 scale = t.localScale;
    if (reader.Read("scale", scale) && reader.node()["scale"].size() == 2) scale.z = 1.0f;
    t.localScale = scale;
    reader.Read("rotation", t.localRotation);
  }

  static void ReadRect(JsonReader reader, RectTransform& rect) {
    reader.RejectUnknown({"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "anchor"});
    Vector2 anchor;
    if (reader.Read("anchor", anchor)) rect.anchorMin = rect.anchorMax = anchor;  // shorthand: one anchor point
    reader.Read("anchorMin", rect.anchorMin);
    reader.Read("anchorMax", rect.anchorMax);
    reader.Read("pivot", rect.pivot);
    reader.Read("anchoredPosition", rect.anchoredPosition);
    reader.Read("sizeDelta", rect.sizeDelta);
  }

  void ReadComponent(JsonReader& reader, GameObject& object) {
    std::string type;
    if (!reader.Read("type", type, true)) return;
    SceneFields fields(reader, object);
    fields.Mark("type");
    auto component = ComponentRegistry::Create(type, fields);
    if (!reader.ok() || component == nullptr) return;
    // Every key must have been read by the component's reader.
    const auto& keys = fields.readKeys();
    for (const auto& [key, value] : reader.node().items()) {
      (void)value;
      if (std::find(keys.begin(), keys.end(), key) == keys.end() && key != "comment")
        reader.Fail(key, "unknown field of " + type);
    }
    if (!reader.ok()) return;
    for (auto& p : fields.pending()) pending_.push_back({component.get(), std::move(p)});
    object.AddComponentInstance(std::move(component));
  }

  static GameObject* Lookup(GameObject& holder, const std::string& name) {
    if (name.find('/') != std::string::npos) return holder.FindChild(name);
    return holder.FindDescendant(name);
  }

  bool ResolveReferences(GameObject& holder) {
    for (const auto& [self, p] : pending_) {
      GameObject* target = Lookup(holder, p.objectName);
      if (target == nullptr) {
        error_ = file_ + ": field \"" + p.key + "\": no object named \"" + p.objectName + "\"";
        return false;
      }
      if (!p.assign(*self, *target, p.index)) {
        error_ = file_ + ": field \"" + p.key + "\": object \"" + p.objectName + "\" lacks the component";
        return false;
      }
      const std::size_t index = p.index;
      self->AddReferenceBinding(
          {target, [assign = p.assign, index](Component& c, GameObject& t) { return assign(c, t, index); }});
    }
    return true;
  }

  std::string file_;
  std::string error_;
  std::vector<std::pair<Component*, SceneFields::Pending>> pending_;
};

std::shared_ptr<GameObject> BuildDetached(const std::string& jsonText, const std::string& displayName,
                                          std::string& error) {
  const auto document = nlohmann::json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) {
    error = displayName + ": not valid JSON";
    return nullptr;
  }
  auto holder = GameObject::CreateDetached("(file)");
  TreeBuilder builder(displayName);
  if (!builder.Build(document, *holder)) {
    error = builder.error();
    return nullptr;
  }
  return holder;
}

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

}  // namespace

bool SceneFile::BuildFromText(const std::string& jsonText, const std::string& displayName, std::string& error) {
  auto holder = BuildDetached(jsonText, displayName, error);
  if (holder == nullptr) return false;
  // Move the roots into the loaded scene; the scene manager wakes them once all are in.
  auto& scenes = SceneManager::Instance();
  scenes.BeginBuild();
  while (holder->childCount() > 0) {
    auto root = holder->children().front();
    root->SetParent(nullptr);
    scenes.AddRoot(std::move(root));
  }
  scenes.EndBuild();
  return true;
}

bool SceneFile::BuildScene(const std::string& sceneName, std::string& error) {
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
  if (holder->childCount() != 1) {
    error = displayName + ": field \"objects\": a template has exactly one root object";
    return nullptr;
  }
  auto root = holder->children().front();
  root->SetParent(nullptr);
  return root;
}

std::shared_ptr<GameObject> SceneFile::LoadTemplate(const std::string& resourcePath, std::string& error) {
  const std::string path = resourcePath + ".json";
  const auto text = ReadText(path, error);
  return text ? TemplateFromText(*text, path, error) : nullptr;
}

void SceneFile::InstallAsFallback() {
  SceneManager::Instance().SetFallbackBuilder(
      [](const std::string& name, std::string& error) { return BuildScene(name, error); });
}

}  // namespace yorunagi::platform
