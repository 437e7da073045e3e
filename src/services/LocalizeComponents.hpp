#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

// Shows a text of the localisation tables on the object's Text widget: `key` picks the row
// of the text table (of the name table with `isName`), the device language the column. The older form without a key
// swaps `englishText` in on devices that are not Japanese and keeps the Japanese text the scene was authored with.
// `englishFontSize` (0 keeps the authored size) applies on those devices either way.
class LocalizeText : public platform::ComponentOf<LocalizeText> {
 public:
  SCENE_VALUE(std::string, key);
  SCENE_VALUE(bool, isName, false);
  SCENE_VALUE(std::string, englishText);
  SCENE_VALUE(int, englishFontSize, 0);

  void Start() override;
};

// The same for a picture: shows `englishSprite` on the object's Image when the device is
// not Japanese. Without an English picture the authored one stays.
class LocalizeImage : public platform::ComponentOf<LocalizeImage> {
 public:
  SCENE_VALUE(std::shared_ptr<platform::Sprite>, englishSprite);

  void Start() override;
};

// Makes both usable in scene files ("LocalizeText": key, isName, englishText, englishFontSize;
// "LocalizeImage": englishSprite). Safe to call more than once.
void RegisterLocalizeComponents();

}  // namespace yorunagi
