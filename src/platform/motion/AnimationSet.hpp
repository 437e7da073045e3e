#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

namespace yorunagi::platform {

// What an animation shows at one moment. Offsets, scales and rotations are relative to the
// animated object's resting transform (offsets in world units, on a widget in canvas pixels);
// an empty sprite leaves the picture as it is.
struct AnimationPose {
  std::string sprite;
  Vector2 offset{};
  Vector2 scale{1.0f, 1.0f};
  float rotation = 0.0f;
  Color tint = Color::White();
  float alpha = 1.0f;
};

struct AnimationKeyframe {
  float time = 0.0f;
  AnimationPose pose;
};

// A named moment inside a state, delivered to the handlers of `function` with its argument.
struct AnimationEvent {
  enum class Argument { None, Int, Float, String, Enum };

  float time = 0.0f;
  std::string function;
  Argument argument = Argument::None;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;  // the text of a string argument, or the member name of an enum one
};

struct AnimationState {
  // Which parts of the pose some keyframe sets; the others stay as the game left them.
  struct Animated {
    bool sprite = false;
    bool offset = false;
    bool scale = false;
    bool rotation = false;
    bool tint = false;
    bool alpha = false;
  };

  std::string name;
  float length = 0.0f;
  bool loop = false;
  float loopStart = 0.0f;  // later rounds of a loop start here, so an entrance before it plays once
  Animated animates;
  std::vector<AnimationKeyframe> keyframes;  // by time
  std::vector<AnimationEvent> events;        // by time; equal times keep file order

  // Sprites step from keyframe to keyframe; numbers blend linearly between them. A keyframe
  // that leaves a value out holds the one before it.
  AnimationPose PoseAt(float time) const;
};

class AnimationSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A character's (or effect's) animation states, loaded from JSON by resource path:
// "BattleAnimations/Samurai_BattleAnimations" -> assets/BattleAnimations/Samurai_BattleAnimations.json.
//   {"name": "Samurai_BattleAnimations",
//    "states": [{"name": "Samurai_Attack", "length": 0.8, "loop": false, "loopStart": 0 (looping only),
//                "keyframes": [{"time": 0, "sprite": "Characters/samurai", "offset": [0, 0],
//                               "scale": [1, 1] (or one number), "rotation": 0 (degrees),
//                               "tint": [1, 1, 1, 1] (or "#rrggbbaa" / a name), "alpha": 1}],
//                "events": [{"time": 0.3, "function": "PlayerAttackHit"},
//                           {"time": 0.3, "function": "SoundEffect", "enum": "Slash1"},
//                           {"time": 0.5, "function": "PlayerSkillHit", "int": 2}]}]}
// Every keyframe field but "time" is optional; "loop" defaults to false. Times lie within
// the state's length. An event takes at most one argument: "int", "float", "string" or "enum".
class AnimationSet {
 public:
  std::string name;
  std::vector<AnimationState> states;

  const AnimationState* Find(const std::string& stateName) const;

  // Cached per path; resolves under the assets folder (Resources). Throws AnimationSetError
  // naming the file, the field and the problem.
  static std::shared_ptr<const AnimationSet> Load(const std::string& resourcePath);
  // As Load, but returns nullptr and fills `error` instead of throwing.
  static std::shared_ptr<const AnimationSet> TryLoad(const std::string& resourcePath, std::string& error);
  // `fileLabel` names the source in error messages.
  static AnimationSet Parse(const std::string& jsonText, const std::string& fileLabel);
  static AnimationSet FromJson(const nlohmann::json& document, const std::string& fileLabel);
  static void ClearCache();
};

}  // namespace yorunagi::platform
