/*
 * Flattens the active widget trees into one list in drawing order, and uses that list for drawing,
 * hit testing and the text description, so all three agree on what lies on top. Drawing walks it
 * forwards, with world sprites placed between canvases of negative order and the rest; Raycast
 * walks it backwards. The list is rebuilt on each call and holds plain pointers to graphics, so it
 * should not outlive changes to the scene. Pointer events build on Raycast: Press remembers a
 * button and a scroll view, Move may turn the press into a drag, and Release decides whether it
 * was a click.
 */
#include "platform/render/SceneRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/WarmUp.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/SpriteRenderer.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi::platform {
namespace {

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give zero size instead of a negative one: spans 0 to 10 and 20 to
  // 30 give x 20 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The inherited state is passed by value, so what one object adds reaches its own graphics and
// descendants but never its siblings. An inactive or destroyed object hides its whole subtree,
// whereas a disabled graphic hides only itself.
void CollectTree(GameObject& object, WidgetEntry inherited, std::vector<WidgetEntry>& out) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Likewise, a single group that does not
    // block raycasts turns them off for everything below it.
    inherited.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
  }
  for (auto* graphic : object.GetComponents<Graphic>()) {
    if (!graphic->enabled) continue;
    WidgetEntry entry = inherited;
    entry.graphic = graphic;
    out.push_back(entry);
  }
  // This comes after the object's own graphics were added, so a scroll view's own background is
  // not cut by its bounds; only its children are. Nested scroll views narrow the clip to their
  // overlap.
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled && object.rectTransform()) {
    const Rect bounds = object.rectTransform()->CanvasBounds();
    inherited.clip = inherited.clipped ? Intersect(inherited.clip, bounds) : bounds;
    inherited.clipped = true;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectTree(*object.GetChild(i), inherited, out);
}

struct Root {
  GameObject* object;
  int order;
};

// A widget tree starts at the first widget or canvas below world objects: a root, or a canvas a
// template carries under its world part (the battle part's own canvas).
void CollectWidgetRoots(GameObject& object, std::vector<Root>& roots) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  auto* canvas = object.GetComponent<Canvas>();
  if (canvas != nullptr || object.rectTransform() != nullptr) {
    roots.push_back({&object, canvas ? canvas->sortingOrder : 0});
    // The search stops here, so a canvas nested inside this tree does not get its own place in the
    // order; it is drawn in tree order with its root.
    return;
  }
  for (const auto& child : object.children()) CollectWidgetRoots(*child, roots);
}

std::vector<Root> WidgetRoots() {
  std::vector<Root> roots;
  auto& scenes = SceneManager::Instance();
  for (const auto* list : {&scenes.SceneRoots(), &scenes.KeptRoots()})
    for (const auto& root : *list) CollectWidgetRoots(*root, roots);
  // The sort must be stable: roots with equal order keep the order they were collected in, scene
  // roots before kept ones.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });
  return roots;
}

void SetClip(Graphics& graphics, const WidgetEntry& entry) {
  if (!entry.clipped) {
    SDL_RenderSetClipRect(graphics.Renderer(), nullptr);
    return;
  }
  // Canvas y grows upwards while SDL rectangles start at the top, so the corner to convert is y
  // plus height.
  const Vector2 topLeft = Graphics::ToPixel({entry.clip.x, entry.clip.y + entry.clip.height});
  const SDL_Rect rect{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                      static_cast<int>(std::ceil(entry.clip.width)), static_cast<int>(std::ceil(entry.clip.height))};
  SDL_RenderSetClipRect(graphics.Renderer(), &rect);
}

void DrawWorld(Graphics& graphics, const Camera& camera) {
  std::vector<SpriteRenderer*> sprites;
  ForEachSceneObject(false, [&](GameObject& object) {
    for (auto* renderer : object.GetComponents<SpriteRenderer>())
      if (renderer->enabled && renderer->sprite) sprites.push_back(renderer);
    return true;
  });
  // Sprites with equal sorting order keep the order in which the scene was walked, so overlaps do
  // not flicker between frames.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  const Affine2D worldToCanvas = camera.WorldToCanvas();
  for (auto* renderer : sprites) {
    const Vector2 size = renderer->WorldSize();
    Affine2D local = renderer->transform().LocalToWorld();
    // The mirror is applied first, in the sprite's own space. The rectangle drawn below is centred
    // on the origin, so flipping does not move the sprite.
    if (renderer->flipX) local = local * Affine2D::Scale({-1.0f, 1.0f});
    renderer->sprite->Draw(graphics, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, renderer->color,
                           worldToCanvas * local);
  }
}

using WidgetIterator = std::vector<WidgetEntry>::const_iterator;

void DrawWidgets(Graphics& graphics, WidgetIterator begin, WidgetIterator end) {
  for (auto it = begin; it != end; ++it) {
    const WidgetEntry& entry = *it;
    // Invisible widgets are skipped for drawing only; Raycast does not look at alpha, so they can
    // still catch the pointer.
    if (entry.alpha <= 0.0f) continue;
    SetClip(graphics, entry);
    Graphic& graphic = *entry.graphic;
    // The button's tint is written into the graphic just for this one draw. Without restoring the
    // colour it would compound each frame: a tint of 0.8 would become 0.64 on the next. Only a
    // button on the same object counts, so graphics on its children are not tinted.
    const Color saved = graphic.color;
    if (auto* button = graphic.gameObject().GetComponent<Button>()) {
      const Color tint = button->StateTint();
      graphic.color = {saved.r * tint.r, saved.g * tint.g, saved.b * tint.b, saved.a * tint.a};
    }
    graphics.PushAlpha(entry.alpha);
    graphic.Render(graphics);
    graphics.PopAlpha();
    graphic.color = saved;
  }
}

}  // namespace

std::vector<WidgetEntry> SceneRenderer::CollectWidgets() {
  std::vector<WidgetEntry> entries;
  for (const Root& root : WidgetRoots()) {
    WidgetEntry start;
    start.canvasOrder = root.order;
    CollectTree(*root.object, start, entries);
  }
  return entries;
}

void SceneRenderer::Draw(Graphics& graphics) {
  const Camera* camera = Camera::main();
  graphics.BeginFrame();
  graphics.Clear(camera ? camera->backgroundColor : Color::Black());
  const auto entries = CollectWidgets();
  // Canvases ordered below zero are backdrops (a stage's scenery): they lie behind the world.
  const auto firstOverWorld =
      std::find_if(entries.begin(), entries.end(), [](const WidgetEntry& entry) { return entry.canvasOrder >= 0; });
  // Under a closed fade (a canvas order above the world) only what lies on top is drawn; the
  // rest is warmed (see WarmUp).
  const std::optional<int> warmBelow = WarmUp::TakeRequest();
  auto firstShown = entries.begin();
  if (warmBelow) {
    // With a request of 100 and canvases at -1, 0 and 100, the first two and the world are drawn
    // while warming and only the last one after it. The max keeps the world inside the warmed part
    // even when the request is below zero.
    firstShown = std::max(firstOverWorld, std::find_if(entries.begin(), entries.end(), [&](const WidgetEntry& entry) {
                            return entry.canvasOrder >= *warmBelow;
                          }));
    graphics.BeginWarming();
  }
  DrawWidgets(graphics, entries.begin(), firstOverWorld);
  if (camera != nullptr) DrawWorld(graphics, *camera);
  // Without a request firstShown is the start of the list, so the max makes this range empty and
  // the next call draws everything over the world.
  DrawWidgets(graphics, firstOverWorld, std::max(firstOverWorld, firstShown));
  if (warmBelow) graphics.EndWarming();
  DrawWidgets(graphics, std::max(firstOverWorld, firstShown), entries.end());
  // Otherwise the last widget's clip would stay set on the renderer after the scene is drawn.
  SDL_RenderSetClipRect(graphics.Renderer(), nullptr);
}

Graphic* SceneRenderer::Raycast(Vector2 canvasPoint) {
  const auto entries = CollectWidgets();
  // The first match from the end wins, whether or not it belongs to a button, so a plain raycast
  // target lying over a button keeps the pointer from it.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(canvasPoint)) continue;
    const RectTransform* rect = it->graphic->rectTransform();
    if (rect != nullptr && rect->ContainsCanvasPoint(canvasPoint)) return it->graphic;
  }
  return nullptr;
}

std::string SceneRenderer::Describe() {
  std::string out;
  for (const WidgetEntry& entry : CollectWidgets()) {
    if (entry.alpha <= 0.0f) continue;
    Graphic& graphic = *entry.graphic;
    GameObject& object = graphic.gameObject();
    // A button is listed once, with its first graphic.
    if (auto* button = object.GetComponent<Button>(); button && &graphic == object.GetComponent<Graphic>())
      out += "  button  " + object.name + (button->IsInteractable() ? "" : " (disabled)") + "\n";
    // This is separate from the button line, so a button whose first graphic is a text gives two
    // lines. Empty texts and images without a sprite give none.
    if (auto* text = dynamic_cast<Text*>(&graphic)) {
      if (const std::string plain = text->PlainText(); !plain.empty()) out += "  text    " + plain + "\n";
    } else if (auto* image = dynamic_cast<Image*>(&graphic); image && image->sprite) {
      out += "  picture " + image->spritePath() + "\n";
    }
  }
  return out;
}

// --- PointerInput ------------------------------------------------------------------------------

struct PointerInput::State {
  // Both targets are held as references that are locked on use, since a component may go away
  // between press and release.
  ComponentRef<Button> pressed;
  ComponentRef<ScrollView> scroll;
  Vector2 pressPoint{};
  Vector2 lastPoint{};
  bool down = false;
  bool dragging = false;
};

PointerInput& PointerInput::Shared() {
  static PointerInput input;
  return input;
}

PointerInput::State& PointerInput::S() {
  // The state is one static object, so every PointerInput instance would share the same press.
  static State state;
  return state;
}

Button* PointerInput::ButtonAt(Vector2 canvasPoint) {
  Graphic* hit = SceneRenderer::Raycast(canvasPoint);
  // Searching upwards lets a hit on a label or icon inside a button count as the button.
  return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

void PointerInput::Press(Vector2 p) {
  auto& s = S();
  Input::FeedPointer(p, true);
  s = State{};
  // The pointer counts as down even when nothing is hit, so later moves still report it as held.
  s.down = true;
  s.pressPoint = s.lastPoint = p;
  Graphic* hit = SceneRenderer::Raycast(p);
  if (hit == nullptr) return;
  if (auto* button = hit->gameObject().GetComponentInParent<Button>();
      button && button->IsActiveAndEnabled() && button->IsInteractable()) {
    button->pressed_ = true;
    s.pressed = RefTo(button);
  }
  // Button and scroll view are both remembered, because only the movement that follows tells a
  // click from a drag.
  if (auto* scroll = hit->gameObject().GetComponentInParent<ScrollView>(); scroll && scroll->IsActiveAndEnabled())
    s.scroll = RefTo(scroll);
}

void PointerInput::Move(Vector2 p) {
  auto& s = S();
  Input::FeedPointer(p, s.down);
  if (!s.down) return;
  auto scroll = s.scroll.lock();
  if (scroll && !s.dragging) {
    // Distance is measured from the press point and must exceed the threshold: a move of (6, 8) is
    // exactly 10 and still a click, (6, 9) starts a drag. Without a scroll view no drag begins, so
    // the press may wander off the button and come back.
    const Vector2 moved = p - s.pressPoint;
    if (std::hypot(moved.x, moved.y) > kDragThreshold) {
      s.dragging = true;
      if (auto button = s.pressed.lock()) button->pressed_ = false;
      s.pressed.reset();  // a drag is not a click
    }
  }
  // The step counts from the last point, not the press point, so movement before the threshold is
  // not made up: moves to 6 and then 12 along one axis scroll by 6.
  if (scroll && s.dragging && !scroll->IsDestroyed()) scroll->ScrollBy(p - s.lastPoint);
  s.lastPoint = p;
}

void PointerInput::Release(Vector2 p) {
  // The final position is handled as a move first, so a jump that arrives only with the release
  // can still become a drag and cancel the click.
  Move(p);
  auto& s = S();
  Input::FeedPointer(p, false);
  auto button = s.pressed.lock();
  // The state is cleared before Click runs, so a handler that presses or resets the pointer starts
  // from a fresh state.
  s = State{};
  if (button == nullptr) return;
  button->pressed_ = false;
  // The hit test is repeated at the release point: letting go elsewhere, or after something has
  // covered the button, does not click.
  if (!button->IsDestroyed() && ButtonAt(p) == button.get()) button->Click();
}

void PointerInput::Wheel(Vector2 p, float steps) {
  Input::FeedWheel(steps);
  Graphic* hit = SceneRenderer::Raycast(p);
  if (hit == nullptr) return;
  // The nearest enclosing scroll view is the only candidate; if it is inactive the step is not
  // passed to one further out. One step at a wheelSpeed of 40 scrolls by (40, -40).
  if (auto* scroll = hit->gameObject().GetComponentInParent<ScrollView>(); scroll && scroll->IsActiveAndEnabled())
    scroll->ScrollBy({steps * scroll->wheelSpeed, -steps * scroll->wheelSpeed});
}

void PointerInput::Reset() {
  // Only the state knows which button is held, so its pressed mark must be removed before the
  // state is cleared. No click follows.
  if (auto button = S().pressed.lock()) button->pressed_ = false;
  S() = State{};
}

}  // namespace yorunagi::platform
