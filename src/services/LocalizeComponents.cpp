#include "services/LocalizeComponents.hpp"

#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

void LocalizeText::Start() {
  if (GamePlayManager::LocalizeCode() != Localize::kEnglishCode) {
    return;
  }
  if (auto* widget = gameObject().GetComponent<platform::Text>()) {
    widget->text = englishText;
    if (englishFontSize != 0) {
      widget->fontSize = englishFontSize;
    }
  }
}

void LocalizeImage::Start() {
  if (GamePlayManager::LocalizeCode() != Localize::kEnglishCode || englishSprite == nullptr) {
    return;
  }
  if (auto* widget = gameObject().GetComponent<platform::Image>()) {
    widget->sprite = englishSprite;
  }
}

void RegisterLocalizeComponents() {
  using platform::ComponentRegistry;
  using platform::SceneFields;
  ComponentRegistry::Register<LocalizeText>("LocalizeText", [](LocalizeText& c, SceneFields& f) {
    f.Value("englishText", c.englishText);
    f.Value("englishFontSize", c.englishFontSize);
  });
  ComponentRegistry::Register<LocalizeImage>("LocalizeImage", [](LocalizeImage& c, SceneFields& f) {
    f.SpriteRef("englishSprite", c.englishSprite);
  });
}

}  // namespace yorunagi
