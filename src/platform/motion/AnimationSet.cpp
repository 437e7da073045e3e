#include "platform/motion/AnimationSet.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace yorunagi::platform {
namespace {

using nlohmann::json;

std::filesystem::path& Root() {
  static std::filesystem::path root = YORUNAGI_SOURCE_ASSETS;
  return root;
}

std::map<std::string, std::shared_ptr<const AnimationSet>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationSet>> cache;
  return cache;
}

// Reads one JSON object strictly: every problem names file, field path and what is wrong.
class Reader {
 public:
  Reader(const std::string& file, std::string field, const json& value) : file_(file), field_(std::move(field)), value_(value) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AnimationSetError(file_ + ": " + field + ": " + problem);
  }
  std::string Field(const std::string& key) const { return field_.empty() ? key : field_ + "." + key; }

  void RequireObject() const {
    if (!value_.is_object()) Fail(field_.empty() ? "(top level)" : field_, "must be an object");
  }
  void AllowOnly(std::initializer_list<const char*> keys) const {
    const std::set<std::string> allowed(keys.begin(), keys.end());
    for (const auto& item : value_.items())
      if (!allowed.contains(item.key())) Fail(Field(item.key()), "unknown field");
  }
  bool Has(const std::string& key) const { return value_.contains(key); }

  const json& Array(const std::string& key, bool required) const {
    static const json empty = json::array();
    if (!Has(key)) {
      if (required) Fail(Field(key), "missing");
      return empty;
    }
    if (!value_.at(key).is_array()) Fail(Field(key), "must be a list");
    return value_.at(key);
  }
  std::string Text(const std::string& key, bool required, std::string fallback = "") const {
    if (!Has(key)) {
      if (required) Fail(Field(key), "missing");
      return fallback;
    }
    if (!value_.at(key).is_string()) Fail(Field(key), "must be a text");
    return value_.at(key).get<std::string>();
  }
  float Number(const std::string& key, bool required, float fallback = 0.0f) const {
    if (!Has(key)) {
      if (required) Fail(Field(key), "missing");
      return fallback;
    }
    return NumberOf(Field(key), value_.at(key));
  }
  float NumberOf(const std::string& field, const json& v) const {
    if (!v.is_number()) Fail(field, "must be a number");
    const double number = v.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e7) Fail(field, "must be a finite number");
    return static_cast<float>(number);
  }
  bool Flag(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!value_.at(key).is_boolean()) Fail(Field(key), "must be true or false");
    return value_.at(key).get<bool>();
  }
  int Integer(const std::string& key) const {
    const json& v = value_.at(key);
    if (!v.is_number_integer()) Fail(Field(key), "must be a whole number");
    const auto number = v.get<long long>();
    if (number < -2147483647LL || number > 2147483647LL) Fail(Field(key), "is out of range");
    return static_cast<int>(number);
  }
  // [x, y], or one number for both.
  Vector2 Pair(const std::string& key, Vector2 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = value_.at(key);
    if (v.is_number()) {
      const float both = NumberOf(Field(key), v);
      return {both, both};
    }
    if (!v.is_array() || v.size() != 2) Fail(Field(key), "must be [x, y]");
    return {NumberOf(Field(key) + "[0]", v[0]), NumberOf(Field(key) + "[1]", v[1])};
  }
  // [r, g, b], [r, g, b, a] (0..1) or a colour name / "#rrggbb".
  Color Tint(const std::string& key, Color fallback) const {
    if (!Has(key)) return fallback;
    const json& v = value_.at(key);
    if (v.is_string()) {
      const auto parsed = Color::Parse(v.get<std::string>());
      if (!parsed) Fail(Field(key), "unknown colour '" + v.get<std::string>() + "'");
      return *parsed;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) Fail(Field(key), "must be [r, g, b] or [r, g, b, a]");
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      parts[i] = NumberOf(Field(key) + "[" + std::to_string(i) + "]", v[i]);
      if (parts[i] < 0.0f || parts[i] > 1.0f) Fail(Field(key) + "[" + std::to_string(i) + "]", "must be between 0 and 1");
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  }

 private:
  const std::string& file_;
  std::string field_;
  const json& value_;
};

// A value a keyframe leaves out holds the previous keyframe's value.
AnimationKeyframe ReadKeyframe(const std::string& file, const std::string& field, const json& value,
                               const AnimationState& state, const AnimationPose& previous) {
  Reader r(file, field, value);
  r.RequireObject();
  r.AllowOnly({"time", "sprite", "offset", "scale", "rotation", "tint", "alpha"});
  AnimationKeyframe key;
  key.time = r.Number("time", true);
  if (key.time < 0.0f || key.time > state.length) r.Fail(r.Field("time"), "must lie between 0 and the state's length");
  key.pose.sprite = r.Text("sprite", false, previous.sprite);
  key.pose.offset = r.Pair("offset", previous.offset);
  key.pose.scale = r.Pair("scale", previous.scale);
  key.pose.rotation = r.Number("rotation", false, previous.rotation);
  key.pose.tint = r.Tint("tint", previous.tint);
  key.pose.alpha = r.Number("alpha", false, previous.alpha);
  if (key.pose.alpha < 0.0f || key.pose.alpha > 1.0f) r.Fail(r.Field("alpha"), "must be between 0 and 1");
  return key;
}

AnimationEvent ReadEvent(const std::string& file, const std::string& field, const json& value, const AnimationState& state) {
  Reader r(file, field, value);
  r.RequireObject();
  r.AllowOnly({"time", "function", "int", "float", "string", "enum"});
  AnimationEvent event;
  event.time = r.Number("time", true);
  if (event.time < 0.0f || event.time > state.length) r.Fail(r.Field("time"), "must lie between 0 and the state's length");
  event.function = r.Text("function", true);
  if (event.function.empty()) r.Fail(r.Field("function"), "must not be empty");
  int arguments = 0;
  if (r.Has("int")) {
    event.argument = AnimationEvent::Argument::Int;
    event.intValue = r.Integer("int");
    ++arguments;
  }
  if (r.Has("float")) {
    event.argument = AnimationEvent::Argument::Float;
    event.floatValue = r.Number("float", true);
    ++arguments;
  }
  if (r.Has("string")) {
    event.argument = AnimationEvent::Argument::String;
    event.stringValue = r.Text("string", true);
    ++arguments;
  }
  if (r.Has("enum")) {
    event.argument = AnimationEvent::Argument::Enum;
    event.stringValue = r.Text("enum", true);
    if (event.stringValue.empty()) r.Fail(r.Field("enum"), "must name a member");
    ++arguments;
  }
  if (arguments > 1) r.Fail(field, "takes at most one of int, float, string, enum");
  return event;
}

AnimationState ReadState(const std::string& file, const std::string& field, const json& value) {
  Reader r(file, field, value);
  r.RequireObject();
  r.AllowOnly({"name", "length", "loop", "keyframes", "events"});
  AnimationState state;
  state.name = r.Text("name", true);
  if (state.name.empty()) r.Fail(r.Field("name"), "must not be empty");
  state.length = r.Number("length", true);
  if (state.length < 0.0f) r.Fail(r.Field("length"), "must not be negative");
  state.loop = r.Flag("loop", false);
  if (state.loop && state.length <= 0.0f) r.Fail(r.Field("length"), "a looping state needs a length above 0");

  const json& keyframes = r.Array("keyframes", false);
  AnimationPose previous;
  float lastTime = 0.0f;
  for (std::size_t i = 0; i < keyframes.size(); ++i) {
    const std::string keyField = r.Field("keyframes") + "[" + std::to_string(i) + "]";
    AnimationKeyframe key = ReadKeyframe(file, keyField, keyframes[i], state, previous);
    const json& raw = keyframes[i];
    state.animates.sprite |= raw.contains("sprite");
    state.animates.offset |= raw.contains("offset");
    state.animates.scale |= raw.contains("scale");
    state.animates.rotation |= raw.contains("rotation");
    state.animates.tint |= raw.contains("tint");
    state.animates.alpha |= raw.contains("alpha");
    if (key.time < lastTime) r.Fail(keyField + ".time", "keyframes must be in time order");
    lastTime = key.time;
    previous = key.pose;
    state.keyframes.push_back(std::move(key));
  }
  const json& events = r.Array("events", false);
  for (std::size_t i = 0; i < events.size(); ++i)
    state.events.push_back(ReadEvent(file, r.Field("events") + "[" + std::to_string(i) + "]", events[i], state));
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return state;
}

bool IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
    return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

}  // namespace

AnimationPose AnimationState::PoseAt(float time) const {
  if (keyframes.empty()) return {};
  if (time <= keyframes.front().time) return keyframes.front().pose;
  for (std::size_t i = 0; i + 1 < keyframes.size(); ++i) {
    const AnimationKeyframe& a = keyframes[i];
    const AnimationKeyframe& b = keyframes[i + 1];
    if (time >= b.time) continue;
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    AnimationPose pose = a.pose;
    pose.offset = a.pose.offset + (b.pose.offset - a.pose.offset) * t;
    pose.scale = a.pose.scale + (b.pose.scale - a.pose.scale) * t;
    pose.rotation = a.pose.rotation + (b.pose.rotation - a.pose.rotation) * t;
    pose.tint = {a.pose.tint.r + (b.pose.tint.r - a.pose.tint.r) * t, a.pose.tint.g + (b.pose.tint.g - a.pose.tint.g) * t,
                 a.pose.tint.b + (b.pose.tint.b - a.pose.tint.b) * t, a.pose.tint.a + (b.pose.tint.a - a.pose.tint.a) * t};
    pose.alpha = a.pose.alpha + (b.pose.alpha - a.pose.alpha) * t;
    return pose;
  }
  return keyframes.back().pose;
}

const AnimationState* AnimationSet::Find(const std::string& stateName) const {
  for (const AnimationState& state : states)
    if (state.name == stateName) return &state;
  return nullptr;
}

AnimationSet AnimationSet::Parse(const std::string& jsonText, const std::string& fileLabel) {
  json document;
  try {
    document = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    throw AnimationSetError(fileLabel + ": (file): not valid JSON at byte " + std::to_string(e.byte));
  }
  Reader r(fileLabel, "", document);
  r.RequireObject();
  r.AllowOnly({"name", "states"});
  AnimationSet set;
  set.name = r.Text("name", false);
  const json& states = r.Array("states", true);
  std::set<std::string> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string field = "states[" + std::to_string(i) + "]";
    AnimationState state = ReadState(fileLabel, field, states[i]);
    if (!names.insert(state.name).second) r.Fail(field + ".name", "'" + state.name + "' appears twice");
    set.states.push_back(std::move(state));
  }
  return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AnimationSetError(file.string() + ": (file): cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return std::make_shared<const AnimationSet>(Parse(text.str(), file.string()));
}

std::shared_ptr<const AnimationSet> AnimationSet::Load(const std::string& resourcePath) {
  if (auto cached = Cache().find(resourcePath); cached != Cache().end()) return cached->second;
  if (!IsSafeResourcePath(resourcePath))
    throw AnimationSetError(resourcePath + ": (path): not a resource path inside the assets");
  auto set = LoadFile(Root() / (resourcePath + ".json"));
  Cache()[resourcePath] = set;
  return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::TryLoad(const std::string& resourcePath, std::string& error) {
  try {
    error.clear();
    return Load(resourcePath);
  } catch (const AnimationSetError& e) {
    error = e.what();
    return nullptr;
  }
}

void AnimationSet::SetAssetRoot(std::filesystem::path root) {
  Root() = std::move(root);
  ClearCache();
}

std::filesystem::path AnimationSet::AssetRoot() { return Root(); }
void AnimationSet::ClearCache() { Cache().clear(); }

}  // namespace yorunagi::platform
