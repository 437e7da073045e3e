#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

// Scene and template files: JSON object trees.
//   {"objects": [ {"name": "Canvas", "tag": "…", "active": true,
//                  "transform": {"position": [x, y, z], "scale": [x, y], "rotation": deg},
//                  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [.5, .5],
//                           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//                  "components": [ {"type": "Text", "text": "…", …} ],
//                  "children": [ … ] } ]}
// Component fields are read by the ComponentRegistry; references name objects of the same
// file. Loading validates everything first: a broken file fails with
// `<file>: field "<path>": <problem>` and nothing of it is created.
class SceneFile {
 public:
  // Builds "Scenes/<sceneName>.json" into the loaded scene (a SceneManager builder).
  static bool BuildScene(const std::string& sceneName, std::string& error);
  // Builds a scene from JSON text into the loaded scene.
  static bool BuildFromText(const std::string& jsonText, const std::string& displayName, std::string& error);
  // A template (prefab) from a resource path ("EnemyObjects/Hard/Hard_Enemy27" -> .json):
  // a detached tree whose single root is returned, for GameObject::Instantiate.
  static std::shared_ptr<GameObject> LoadTemplate(const std::string& resourcePath, std::string& error);
  static std::shared_ptr<GameObject> TemplateFromText(const std::string& jsonText, const std::string& displayName,
                                                      std::string& error);
  // Makes SceneManager load unknown scene names from Scenes/<name>.json.
  static void InstallAsFallback();
};

}  // namespace yorunagi::platform
