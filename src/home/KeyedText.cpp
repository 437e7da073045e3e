/*
 * Fills a fixed label once at scene start from the name or text table; without a Text widget or a
 * key the label stays as it is.
 */
#include "home/KeyedText.hpp"

#include "foundation/GamePlayManager.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

void KeyedText::Start() {
  auto* text = gameObject().GetComponent<platform::Text>();
  if (text == nullptr || key.empty()) return;
  text->text = isName ? GamePlayManager::LocalizeName(key) : GamePlayManager::LocalizeText(key);
}

void KeyedText::Register() {
  platform::ComponentRegistry::Register<KeyedText>("KeyedText");
}

}  // namespace yorunagi
