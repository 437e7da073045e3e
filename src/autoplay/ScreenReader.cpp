/*
 * Turns object names into facts about the running scene and into pointer input. A name goes
 * through Lookup, which asks the cache in Find for the first part of a path and Descendant for the
 * rest. Shown, EnabledButton and TappableButton then put stricter and stricter tests on the object
 * found. A missing object gives an empty result, nullopt or false, so a caller can keep polling a
 * screen that is still being built. The cache in Find is the state kept between calls, and it has
 * no lock, so calls belong on one thread.
 */
#include "autoplay/ScreenReader.hpp"

#include <cctype>
#include <string_view>
#include <unordered_map>

#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

using namespace platform;

namespace {

// Leaves pos behind the number it read, so a second call on the same text goes on to the next one.
// Only digits count: a minus sign is skipped like any other character, and "1,234" reads as 1,
// then 234.
std::optional<int> NumberAt(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) == 0) ++pos;
  if (pos >= text.size()) return std::nullopt;
  long value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0 && value < 1000000000L)
    value = value * 10 + (text[pos++] - '0');
  return static_cast<int>(value);
}

// Depth first: the whole subtree of one child is searched before its next sibling, so a deep match
// in an early child wins over a direct child further on. Hidden objects match too.
GameObject* Descendant(GameObject* parent, std::string_view name) {
  for (const auto& child : parent->children()) {
    if (child->name == name) return child.get();
    if (GameObject* found = Descendant(child.get(), name)) return found;
  }
  return nullptr;
}

// The bot looks at the same few hundred names again and again: a search of the whole scene each
// time cost more than the rest of its reading. An object found stays known while it lives and
// keeps its name; a new scene starts afresh.
GameObject* Find(std::string_view name) {
  static std::string scene;
  static std::unordered_map<std::string, ObjectRef> known;
  if (const std::string& now = SceneManager::Instance().ActiveSceneName(); now != scene) {
    scene = now;
    known.clear();
  }
  const auto hit = known.find(std::string(name));
  // The object may be gone, marked destroyed while something still holds it, or renamed. In each
  // case the search below runs and replaces the entry.
  if (hit != known.end())
    if (auto object = hit->second.lock(); object && !object->IsDestroyed() && object->name == name) return object.get();
  GameObject* found = GameObject::Find(name);
  // Misses are not stored, so an object created later is found by the next call. The weak
  // reference keeps the cache from holding objects alive.
  if (found != nullptr) known[std::string(name)] = found->weak_from_this();
  return found;
}

// "Name" anywhere, or "Parent/Child/..." each found below the one before.
GameObject* Lookup(const std::string& name) {
  std::size_t slash = name.find('/');
  if (slash == std::string::npos) return Find(name);
  GameObject* object = Find(std::string_view(name).substr(0, slash));
  while (object != nullptr && slash != std::string::npos) {
    const std::size_t next = name.find('/', slash + 1);
    // For "A/B/C" the first turn has slash 1 and next 3 and takes "B". In the second, next is
    // npos, the huge count is cut at the end of the text and gives "C", and the loop ends.
    object = Descendant(object, std::string_view(name).substr(slash + 1, next - slash - 1));
    slash = next;
  }
  return object;
}

bool Shown(GameObject* object) {
  if (object == nullptr || !object->activeInHierarchy()) return false;
  // Transparency is not part of activeInHierarchy, so the object and each ancestor are checked for
  // it. Only alpha 0 hides: a half-faded panel still counts as shown.
  for (GameObject* o = object; o != nullptr; o = o->parent())
    for (auto* group : o->GetComponents<CanvasGroup>())
      if (group->alpha <= 0.0f) return false;
  return true;
}

Button* EnabledButton(GameObject* object) {
  if (!Shown(object) || object->rectTransform() == nullptr) return nullptr;
  auto* button = object->GetComponent<Button>();
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

Button* TappableButton(const std::string& objectName, Vector2& centre) {
  GameObject* object = Lookup(objectName);
  Button* button = EnabledButton(object);
  if (button == nullptr) return nullptr;
  // Written before the last tests, so centre means something to the caller only when a button is
  // returned.
  centre = object->rectTransform()->CanvasBounds().Center();
  if (centre.x < 0 || centre.y < 0 || centre.x > ScreenReader::kCanvasWidth || centre.y > ScreenReader::kCanvasHeight)
    return nullptr;
  return PointerInput::ButtonAt(centre) == button ? button : nullptr;
}

}  // namespace

std::string ScreenReader::SceneName() { return SceneManager::Instance().ActiveSceneName(); }

bool ScreenReader::IsChangingScene() { return !SceneManager::Instance().PendingSceneName().empty(); }

bool ScreenReader::IsVisible(const std::string& objectName) { return Shown(Lookup(objectName)); }

bool ScreenReader::IsEnabledButton(const std::string& objectName) {
  return EnabledButton(Lookup(objectName)) != nullptr;
}

bool ScreenReader::CanTap(const std::string& objectName) {
  Vector2 centre;
  return TappableButton(objectName, centre) != nullptr;
}

bool ScreenReader::Tap(const std::string& objectName) {
  Vector2 centre;
  if (TappableButton(objectName, centre) == nullptr) return false;
  PointerInput::Shared().Press(centre);
  PointerInput::Shared().Release(centre);
  return true;
}

std::string ScreenReader::TextOf(const std::string& objectName) {
  GameObject* object = Lookup(objectName);
  auto* text = Shown(object) ? object->GetComponent<Text>() : nullptr;
  return text ? text->PlainText() : "";
}

std::optional<int> ScreenReader::NumberIn(const std::string& objectName) {
  std::size_t pos = 0;
  return NumberAt(TextOf(objectName), pos);
}

std::optional<std::pair<int, int>> ScreenReader::FractionIn(const std::string& objectName) {
  const std::string text = TextOf(objectName);
  std::size_t pos = 0;
  const auto value = NumberAt(text, pos);
  // With "340 / 500" the first read stops at pos 3 and this one skips " / " to reach 500. A text
  // with a single number gives nullopt.
  const auto max = NumberAt(text, pos);
  if (!value || !max) return std::nullopt;
  return std::make_pair(*value, *max);
}

std::string ScreenReader::PictureOf(const std::string& objectName) {
  GameObject* object = Lookup(objectName);
  // Unlike TextOf, this does not ask whether the object is shown: a hidden image still reports its
  // picture.
  auto* image = object ? object->GetComponent<Image>() : nullptr;
  return image ? image->spritePath() : "";
}

std::vector<std::string> ScreenReader::ShownChildren(const std::string& parentName) {
  std::vector<std::string> names;
  GameObject* parent = Lookup(parentName);
  if (!Shown(parent)) return names;
  for (const auto& child : parent->children())
    if (Shown(child.get())) names.push_back(child->name);
  return names;
}

bool ScreenReader::Scroll(const std::string& viewName, float steps) {
  GameObject* view = Lookup(viewName);
  if (!Shown(view) || view->rectTransform() == nullptr) return false;
  // True means the wheel was turned over the view's centre, not that the list moved.
  PointerInput::Shared().Wheel(view->rectTransform()->CanvasBounds().Center(), steps);
  return true;
}

std::optional<Vector2> ScreenReader::CentreOf(const std::string& objectName) {
  GameObject* object = Lookup(objectName);
  if (object == nullptr || object->rectTransform() == nullptr) return std::nullopt;
  return object->rectTransform()->CanvasBounds().Center();
}

}  // namespace yorunagi
