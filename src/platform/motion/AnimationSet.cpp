/*
 * Turns animation JSON into checked sets cached by resource path, and samples poses from a state's
 * keyframes. Load resolves and reads the file, then FromJson walks the states, their keyframes and
 * their events through a JsonReader whose ok() stops the loops after a failure. Problems found in
 * the document surface as one AnimationSetError, and a set enters the cache only after the whole
 * document has passed.
 */
#include "platform/motion/AnimationSet.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/resources/JsonReader.hpp"
#include "platform/resources/Resources.hpp"

namespace yorunagi::platform {
namespace {

using nlohmann::json;

// Entries stay until ClearCache; a holder of the shared pointer keeps its set alive beyond that.
std::map<std::string, std::shared_ptr<const AnimationSet>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationSet>> cache;
  return cache;
}

// Numbers of a pose must be finite and of a sane size (a huge value in a file is a typo).
bool Sane(float value) { return std::isfinite(value) && std::abs(value) <= 1e7f; }

void CheckSane(JsonReader& r, const std::string& key, std::initializer_list<float> values) {
  for (float v : values)
    if (!Sane(v)) r.Fail(key, "expected a finite number");
}

void CheckUnit(JsonReader& r, const std::string& key, std::initializer_list<float> values) {
  // The range test is negated so that NaN, for which both comparisons are false, is rejected as
  // well.
  for (float v : values)
    if (!(v >= 0.0f && v <= 1.0f)) r.Fail(key, "expected a value between 0 and 1");
}

// A value a keyframe leaves out holds the previous keyframe's value.
AnimationKeyframe ReadKeyframe(JsonReader r, const AnimationState& state, const AnimationPose& previous) {
  r.RejectUnknown({"time", "sprite", "offset", "scale", "rotation", "tint", "alpha"});
  AnimationKeyframe key;
  // For the first keyframe `previous` is a default pose, so what it leaves out starts at scale 1,
  // alpha 1 and no offset.
  key.pose = previous;
  r.Read("time", key.time, true);
  r.Read("sprite", key.pose.sprite);
  r.Read("offset", key.pose.offset);
  // One number scales both axes alike: 1.5 becomes {1.5, 1.5}. Anything else goes to the
  // two-component read below.
  if (r.Has("scale") && r.node()["scale"].is_number()) {
    float both = 1.0f;
    r.Read("scale", both);
    key.pose.scale = {both, both};
  } else {
    r.Read("scale", key.pose.scale);
  }
  r.Read("rotation", key.pose.rotation);
  r.Read("tint", key.pose.tint);
  r.Read("alpha", key.pose.alpha);
  CheckSane(r, "time", {key.time});
  CheckSane(r, "offset", {key.pose.offset.x, key.pose.offset.y});
  CheckSane(r, "scale", {key.pose.scale.x, key.pose.scale.y});
  CheckSane(r, "rotation", {key.pose.rotation});
  CheckUnit(r, "tint", {key.pose.tint.r, key.pose.tint.g, key.pose.tint.b, key.pose.tint.a});
  CheckUnit(r, "alpha", {key.pose.alpha});
  // Judged only while the reader is still ok, so a time that failed to read is not measured
  // against the length.
  if (r.ok() && (key.time < 0.0f || key.time > state.length))
    r.Fail("time", "must lie between 0 and the state's length");
  return key;
}

AnimationEvent ReadEvent(JsonReader r, const AnimationState& state) {
  r.RejectUnknown({"time", "function", "int", "float", "string", "enum"});
  AnimationEvent event;
  r.Read("time", event.time, true);
  r.Read("function", event.function, true);
  if (r.ok() && event.function.empty()) r.Fail("function", "must not be empty");
  // Counts the argument kinds present, since each branch overwrites `argument` and the last would
  // otherwise win silently. Having "int" and "enum" together makes 2 and fails; having none leaves
  // Argument::None.
  int arguments = 0;
  if (r.Read("int", event.intValue)) {
    event.argument = AnimationEvent::Argument::Int;
    ++arguments;
  }
  if (r.Read("float", event.floatValue)) {
    event.argument = AnimationEvent::Argument::Float;
    CheckSane(r, "float", {event.floatValue});
    ++arguments;
  }
  if (r.Read("string", event.stringValue)) {
    event.argument = AnimationEvent::Argument::String;
    ++arguments;
  }
  if (r.Read("enum", event.stringValue)) {
    event.argument = AnimationEvent::Argument::Enum;
    if (event.stringValue.empty()) r.Fail("enum", "must name a member");
    ++arguments;
  }
  if (arguments > 1) r.Fail("", "takes at most one of int, float, string, enum");
  CheckSane(r, "time", {event.time});
  if (r.ok() && (event.time < 0.0f || event.time > state.length))
    r.Fail("time", "must lie between 0 and the state's length");
  return event;
}

void CheckList(JsonReader& r, const std::string& key) {
  if (r.Has(key) && !r.node()[key].is_array()) r.Fail(key, "expected a list");
}

AnimationState ReadState(JsonReader r) {
  r.RejectUnknown({"name", "length", "loop", "loopStart", "keyframes", "events"});
  AnimationState state;
  r.Read("name", state.name, true);
  if (r.ok() && state.name.empty()) r.Fail("name", "must not be empty");
  r.Read("length", state.length, true);
  CheckSane(r, "length", {state.length});
  if (r.ok() && state.length < 0.0f) r.Fail("length", "must not be negative");
  r.Read("loop", state.loop);
  if (r.ok() && state.loop && state.length <= 0.0f) r.Fail("length", "a looping state needs a length above 0");
  r.Read("loopStart", state.loopStart);
  CheckSane(r, "loopStart", {state.loopStart});
  if (r.ok() && r.Has("loopStart") && !state.loop) r.Fail("loopStart", "only a looping state has one");
  // Keeps length minus loopStart above zero, which Animator uses as the divisor when it folds a
  // long frame back into the loop.
  if (r.ok() && state.loop && (state.loopStart < 0.0f || state.loopStart >= state.length))
    r.Fail("loopStart", "must lie from 0 up to before the state's length");
  CheckList(r, "keyframes");
  CheckList(r, "events");

  AnimationPose previous;
  for (std::size_t i = 0; r.ok() && i < r.ArraySize("keyframes"); ++i) {
    JsonReader element = r.Element("keyframes", i);
    AnimationKeyframe key = ReadKeyframe(element, state, previous);
    // Equal times pass and make a hard cut: once past that time, PoseAt works from the later
    // keyframe.
    if (r.ok() && !state.keyframes.empty() && key.time < state.keyframes.back().time)
      element.Fail("time", "keyframes must be in time order");
    const json& raw = element.node();
    // The flags look at the raw JSON because the pose has already inherited held values and cannot
    // tell them from written ones. Animator writes only flagged parts, so a false flag leaves that
    // part to the game.
    state.animates.sprite |= raw.contains("sprite");
    state.animates.offset |= raw.contains("offset");
    state.animates.scale |= raw.contains("scale");
    state.animates.rotation |= raw.contains("rotation");
    state.animates.tint |= raw.contains("tint");
    state.animates.alpha |= raw.contains("alpha");
    // Copied before the move on the next line, which may take the sprite string out of `key`.
    previous = key.pose;
    state.keyframes.push_back(std::move(key));
  }
  for (std::size_t i = 0; r.ok() && i < r.ArraySize("events"); ++i)
    state.events.push_back(ReadEvent(r.Element("events", i), state));
  // Unlike keyframes, events may be listed in any order. Animator walks them with a forward-only
  // index, so an early event left behind a later one would be held back until the later one is
  // due.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return state;
}

}  // namespace

AnimationPose AnimationState::PoseAt(float time) const {
  if (keyframes.empty()) return {};
  // There is no blend from the resting pose: the first keyframe's pose also covers the time before
  // it.
  if (time <= keyframes.front().time) return keyframes.front().pose;
  for (std::size_t i = 0; i + 1 < keyframes.size(); ++i) {
    const AnimationKeyframe& a = keyframes[i];
    const AnimationKeyframe& b = keyframes[i + 1];
    // Skips pairs that have already ended, so the first pair left surrounds `time`. This relies on
    // the time order checked in ReadState.
    if (time >= b.time) continue;
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Starting from a copy of `a` keeps its sprite until `b` is reached, while the numbers blend.
    // With offset x 0 at 0 s and 10 at 0.5 s, time 0.25 gives t 0.5 and x 5.
    AnimationPose pose = a.pose;
    pose.offset = a.pose.offset + (b.pose.offset - a.pose.offset) * t;
    pose.scale = a.pose.scale + (b.pose.scale - a.pose.scale) * t;
    pose.rotation = a.pose.rotation + (b.pose.rotation - a.pose.rotation) * t;
    pose.tint = {
        a.pose.tint.r + (b.pose.tint.r - a.pose.tint.r) * t, a.pose.tint.g + (b.pose.tint.g - a.pose.tint.g) * t,
        a.pose.tint.b + (b.pose.tint.b - a.pose.tint.b) * t, a.pose.tint.a + (b.pose.tint.a - a.pose.tint.a) * t};
    pose.alpha = a.pose.alpha + (b.pose.alpha - a.pose.alpha) * t;
    return pose;
  }
  // Holds from the last keyframe to the end of the state; a loop therefore jumps back rather than
  // blending towards its start.
  return keyframes.back().pose;
}

// The pointer leads into `states`, so it is valid only while this set lives and its list is
// unchanged. Names compare exactly, and an unknown one gives nullptr.
const AnimationState* AnimationSet::Find(const std::string& stateName) const {
  for (const AnimationState& state : states)
    if (state.name == stateName) return &state;
  return nullptr;
}

AnimationSet AnimationSet::Parse(const std::string& jsonText, const std::string& fileLabel) {
  // The false argument turns off the parser's exceptions; bad text comes back as a discarded value
  // and is reported as an AnimationSetError instead.
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) throw AnimationSetError(fileLabel + ": not valid JSON");
  return FromJson(document, fileLabel);
}

AnimationSet AnimationSet::FromJson(const json& document, const std::string& fileLabel) {
  JsonReader r(document, fileLabel);
  r.RejectUnknown({"name", "states"});
  AnimationSet set;
  r.Read("name", set.name);
  if (r.ok() && !r.Has("states")) r.Fail("states", "missing");
  CheckList(r, "states");
  std::set<std::string> names;
  for (std::size_t i = 0; r.ok() && i < r.ArraySize("states"); ++i) {
    JsonReader element = r.Element("states", i);
    AnimationState state = ReadState(element);
    // insert reports false for a name already seen. Find returns the first match, so a second
    // state of that name could not be reached.
    if (r.ok() && !names.insert(state.name).second) element.Fail("name", "\"" + state.name + "\" appears twice");
    set.states.push_back(std::move(state));
  }
  if (!r.ok()) throw AnimationSetError(r.error());
  return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::Load(const std::string& resourcePath) {
  // A hit skips the disk, so an edited file is not picked up until ClearCache. Failures throw
  // before anything is stored, and the next call tries again.
  if (auto cached = Cache().find(resourcePath); cached != Cache().end()) return cached->second;
  const std::string label = resourcePath + ".json";
  const auto file = Resources::Resolve(resourcePath, ".json");
  if (!file) throw AnimationSetError(label + ": not a resource path inside the assets");
  std::string error;
  const auto document = Resources::LoadJsonFile(*file, label, error);
  if (!document) throw AnimationSetError(error);
  auto set = std::make_shared<const AnimationSet>(FromJson(*document, label));
  Cache()[resourcePath] = set;
  return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::TryLoad(const std::string& resourcePath, std::string& error) {
  // Only AnimationSetError becomes a nullptr result; other exceptions pass through. The text is
  // cleared first, so it is empty after a success.
  try {
    error.clear();
    return Load(resourcePath);
  } catch (const AnimationSetError& e) {
    error = e.what();
    return nullptr;
  }
}

void AnimationSet::ClearCache() { Cache().clear(); }

}  // namespace yorunagi::platform
