#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.hpp"

namespace yorunagi::platform {

// Scene and template files: JSON object trees (docs/scene-format.md has a full example).
//   {"objects": [ {"name": "Canvas", "tag": "…", "active": true,
//                  "transform": {"position": [x, y, z], "scale": [x, y], "rotation": deg},
//                  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [.5, .5],
//                           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//                  "components": [ {"type": "Text", "style": "Heading", "color": "Gold", …} ],
//                  "children": [ … ] } ]}
// An entry may instead place a template file, a panel written once (one root object):
//   {"template": "UI/ItemCell", "name": "Sword", "rect": {…}, "active": false,
//    "components": {"Image": {"color": "Gold"}},                  // fields of the root's components
//    "overrides": {"Label": {"components": {"Text": {"text": "…"}}}},  // named descendants
//    "children": [ … ]}                                            // added under the root
// Component fields are read by the ComponentRegistry. References and button handlers name
// objects of the same file (inside a placed template first, then the file around it);
// references are required unless declared optional. Colours and text styles may be named
// from the style file (Styles.hpp). Loading validates everything first: a broken file fails
// with `<file>: field "<path>": <problem>` and nothing of it is created.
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
  // A template given as text (tests' own small templates), found before the assets' files.
  static void RegisterTemplateText(const std::string& resourcePath, std::string jsonText);
  static void ClearTemplateTexts();
};

}  // namespace yorunagi::platform
