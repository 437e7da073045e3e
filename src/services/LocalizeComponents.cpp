/*
 * Both components do their work in Start: they find the widget on their own object and replace its
 * authored content according to the language code. Nothing here follows a later change of
 * language.
 */
#include "services/LocalizeComponents.hpp"

#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

void LocalizeText::Start() {
  auto* widget = gameObject().GetComponent<platform::Text>();
  if (widget == nullptr) {
    return;
  }
  if (!key.empty()) {
    widget->text = isName ? GamePlayManager::LocalizeName(key) : GamePlayManager::LocalizeText(key);
  }
  if (GamePlayManager::LocalizeCode() != Localize::kEnglishCode) {
    return;
  }
  // A key wins over englishText: with both set, the table's text from above stays. The font size
  // below applies in either case.
  if (key.empty()) {
    widget->text = englishText;
  }
  if (englishFontSize != 0) {
    widget->fontSize = englishFontSize;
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
  ComponentRegistry::Register<LocalizeText>("LocalizeText");
  ComponentRegistry::Register<LocalizeImage>("LocalizeImage");
}

}  // namespace yorunagi
