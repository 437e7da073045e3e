#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::service_widgets {

// Small builders for the widget trees the services draw on top of every scene.

// A widget child laid out between two anchors with a size and position relative to them.
platform::GameObject* Widget(platform::GameObject* parent, const std::string& name, platform::Vector2 anchorMin,
                             platform::Vector2 anchorMax, platform::Vector2 anchoredPosition = {},
                             platform::Vector2 sizeDelta = {});
// A widget tree of its own that draws above the game at `sortingOrder` and, like the service
// that owns it, stays across scene loads (the owner destroys it). Fills the canvas unless
// given other anchors.
platform::GameObject* Layer(const std::string& name, int sortingOrder, platform::Vector2 anchorMin = {0, 0},
                            platform::Vector2 anchorMax = {1, 1}, platform::Vector2 anchoredPosition = {},
                            platform::Vector2 sizeDelta = {});
platform::Image* Panel(platform::GameObject* object, platform::Color color, float cornerRadius = 0.0f);
platform::Text* Label(platform::GameObject* object, const std::string& text, int fontSize, platform::Color color,
                      platform::Text::Alignment alignment = platform::Text::Alignment::MiddleCenter);
// A picture made from a colour-emoji glyph, kept in the shared sprite catalogue as
// "ServicePictures/<name>" (so its texture goes with the renderer's).
std::shared_ptr<platform::Sprite> EmojiSprite(const std::string& name, const std::string& glyph);
platform::Image* Emoji(platform::GameObject* object, const std::string& name, const std::string& glyph);

}  // namespace yorunagi::service_widgets
