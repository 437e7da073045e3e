#include "services/ServiceWidgets.hpp"

#include <memory>

#include "platform/Sprite.hpp"
#include "platform/Transform.hpp"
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

GameObject* Layer(GameObject* parent, const std::string& name, int sortingOrder) {
  GameObject* layer = Widget(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
  layer->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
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
  label->raycastTarget = false;
  return label;
}

std::shared_ptr<platform::Sprite> EmojiSprite(const std::string& glyph) {
  platform::SpriteRecipe recipe;
  recipe.emoji = glyph;
  return std::make_shared<platform::Sprite>("ServiceEmoji/" + glyph, recipe);
}

platform::Image* Emoji(GameObject* object, const std::string& glyph) {
  auto* image = object->AddComponent<platform::Image>();
  image->sprite = EmojiSprite(glyph);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace yorunagi::service_widgets
