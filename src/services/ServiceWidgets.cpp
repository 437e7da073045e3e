/*
 * Builders that create a widget object, lay it out and put one drawing component on it, returning
 * the raw pointer for further settings. Layer builds on Widget and Emoji on EmojiSprite; the
 * catalogue shared by the whole program is the one piece of state they touch.
 */
#include "services/ServiceWidgets.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/render/Sprite.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/widgets/CanvasGroup.hpp"

namespace yorunagi::service_widgets {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

GameObject* Widget(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 anchoredPosition, Vector2 sizeDelta) {
  GameObject* object = GameObject::Create(name, parent);
  platform::RectTransform& rect = object->EnsureRectTransform();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = anchoredPosition;
  rect.sizeDelta = sizeDelta;
  return object;
}

GameObject* Layer(const std::string& name, int sortingOrder, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 anchoredPosition, Vector2 sizeDelta) {
  // No parent makes it a root, apart from the scene's own widgets; its Canvas then carries the
  // drawing order.
  GameObject* layer = Widget(nullptr, name, anchorMin, anchorMax, anchoredPosition, sizeDelta);
  layer->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
  GameObject::DontDestroyOnLoad(layer);
  return layer;
}

platform::Image* Panel(GameObject* object, Color color, float cornerRadius) {
  auto* image = object->AddComponent<platform::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

platform::Text* Label(GameObject* object, const std::string& text, int fontSize, Color color,
                      platform::Text::Alignment alignment) {
  auto* label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // A label lets taps through to what lies under it. Panel leaves this setting alone, so its
  // caller decides.
  label->raycastTarget = false;
  return label;
}

std::shared_ptr<platform::Sprite> EmojiSprite(const std::string& name, const std::string& glyph) {
  platform::SpriteCatalog& catalog = platform::SpriteCatalog::Shared();
  // The catalogue (Sprites/services.json) binds the picture; the glyph stands in without it.
  const std::string path = "ServicePictures/" + name;
  // The name alone is the key: an entry from the catalogue file wins over the glyph, and a second
  // call with the same name gets the first picture even if its glyph differs.
  if (!catalog.Has(path)) {
    nlohmann::json entry;
    entry["sprites"][path] = {{"emoji", glyph}, {"size", 128}};
    std::string error;
    // The error text is not passed on; a failed load shows in what Get returns below. The glyph
    // must be valid UTF-8, or dump() throws.
    catalog.LoadCatalog(entry.dump(), "service pictures", error);
  }
  return catalog.Get(path);
}

platform::Image* Emoji(GameObject* object, const std::string& name, const std::string& glyph) {
  auto* image = object->AddComponent<platform::Image>();
  image->sprite = EmojiSprite(name, glyph);
  // An Image without a sprite can still paint its colour, as Panel relies on, so a missing picture
  // is made clear rather than a white box.
  image->color = image->sprite != nullptr ? Color::White() : Color::Clear();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace yorunagi::service_widgets
