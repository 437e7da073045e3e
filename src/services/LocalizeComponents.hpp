#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/render/Sprite.hpp"

namespace yorunagi {

// Swaps the English text in when the device is not Japanese; the Japanese text is the
// one the scene was authored with. Sits on an object with a Text widget.
class LocalizeText : public platform::ComponentOf<LocalizeText> {
 public:
  std::string englishText;
  int englishFontSize = 0;  // 0 keeps the authored size

  void Start() override;
};

// The same for a picture: shows `englishSprite` on the object's Image when the device is
// not Japanese. Without an English picture the authored one stays.
class LocalizeImage : public platform::ComponentOf<LocalizeImage> {
 public:
  std::shared_ptr<platform::Sprite> englishSprite;

  void Start() override;
};

// Makes both usable in scene files ("LocalizeText": englishText, englishFontSize;
// "LocalizeImage": englishSprite). Safe to call more than once.
void RegisterLocalizeComponents();

}  // namespace yorunagi
