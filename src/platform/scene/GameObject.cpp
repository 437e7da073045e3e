/*
 * Maintains the object tree: parents own their children and SceneManager owns the roots, while the
 * link from child to parent is a plain pointer. Creating, attaching, activating and reparenting
 * wake components only when the object is in a scene, active up to its root and no build is
 * running. Copying takes two passes, first duplicating the tree and then redirecting references
 * inside it. Destruction is handed to SceneManager's queue, so searches and traversals here skip
 * objects already marked destroyed.
 */
#include "platform/scene/GameObject.hpp"

#include <algorithm>

#include "platform/scene/SceneManager.hpp"

namespace yorunagi::platform {

// --- Component -------------------------------------------------------------------------------

Transform& Component::transform() const { return gameObject_->transform(); }
RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }
bool Component::IsActiveAndEnabled() const {
  return enabled && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}
// A component also counts as destroyed once its object is, even if its own flag was never set.
bool Component::IsDestroyed() const { return destroyed_ || (gameObject_ != nullptr && gameObject_->IsDestroyed()); }

// An object outside the copied tree maps to itself, so a copy goes on pointing at the same outside
// object as the original.
GameObject* CloneContext::Map(GameObject* original) const {
  if (original == nullptr) return nullptr;
  const auto it = copies_.find(original);
  return it == copies_.end() ? original : it->second;
}

Component* CloneContext::MapComponent(Component* original) const {
  if (original == nullptr) return nullptr;
  GameObject& owner = original->gameObject();
  const auto it = copies_.find(&owner);
  // The owner was not part of the copy, so the reference stays on the original component.
  if (it == copies_.end()) return original;
  const auto& from = owner.Components();
  const auto& to = it->second->Components();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == original) return to[i].get();
  return nullptr;
}

// --- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() {
  // Children go first so nobody sees a half-dead parent.
  children_.clear();
  // Someone else may still share ownership of a component; clearing the back pointer lets it see
  // that its object is gone.
  for (auto& c : components_) c->gameObject_ = nullptr;
}

// The returned pointer does not own the object: the parent or the SceneManager does. A child of an
// object with a RectTransform gets one too.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(std::move(name));
  GameObject* raw = object.get();
  if (parent != nullptr) {
    if (parent->rectTransform() != nullptr) object->EnsureRectTransform();
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    SceneManager::Instance().AddRoot(std::move(object));
  }
  return raw;
}

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_shared<GameObject>(std::move(name));
}

// Copies the tree without waking anything: components are linked directly instead of through
// Attach, and the copy has no parent and is in no scene yet. Destroyed components and children are
// left out. Each pair of original and copy is recorded in the context for RemapTree.
std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject& original, CloneContext& context) {
  auto copy = std::make_shared<GameObject>(original.name);
  context.copies_[&original] = copy.get();
  copy->tag = original.tag;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.localPosition = original.transform_.localPosition;
  copy->transform_.localScale = original.transform_.localScale;
  copy->transform_.localRotation = original.transform_.localRotation;
  if (original.rect_) {
    auto& rect = copy->EnsureRectTransform();
    rect.anchorMin = original.rect_->anchorMin;
    rect.anchorMax = original.rect_->anchorMax;
    rect.pivot = original.rect_->pivot;
    rect.anchoredPosition = original.rect_->anchoredPosition;
    rect.sizeDelta = original.rect_->sizeDelta;
  }
  for (const auto& component : original.components_) {
    if (component->IsDestroyed()) continue;
    auto cloned = component->Clone();
    cloned->gameObject_ = copy.get();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto childCopy = CloneTree(*child, context);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

// Runs after the whole tree is copied, since a reference may point to an object that is copied
// later than the one holding it.
void GameObject::RemapTree(GameObject& copy, const CloneContext& context) {
  for (auto& component : copy.components_) {
    for (auto& binding : component->bindings_) {
      GameObject* target = context.Map(binding.target);
      // When the assignment fails, for instance because the target lacks the component, the
      // binding keeps its old target.
      if (target == nullptr || !binding.assign(*component, *target)) continue;
      binding.target = target;
    }
    component->RemapReferences(context);
  }
  for (auto& child : copy.children_) RemapTree(*child, context);
}

// The build bracket holds back waking until the copy has its references and its parent, so Awake
// sees a finished tree.
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  auto& scenes = SceneManager::Instance();
  CloneContext context;
  scenes.BeginBuild();
  auto copy = CloneTree(original, context);
  RemapTree(*copy, context);
  GameObject* raw = copy.get();
  if (parent != nullptr) {
    if (parent->rectTransform() != nullptr) copy->EnsureRectTransform();
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    scenes.AddRoot(std::move(copy));
  }
  scenes.EndBuild();
  // If a build is still running after EndBuild, or the parent is outside the scene, the copy is
  // left asleep here.
  if (raw->IsInScene() && !scenes.IsBuilding()) SceneManager::Activate(*raw);
  return raw;
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
  if (object == nullptr || object->destroyed_) return;
  SceneManager::Instance().QueueDestroy(object, delaySeconds);
}

void GameObject::Destroy(Component* component) {
  if (component == nullptr || component->IsDestroyed()) return;
  SceneManager::Instance().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  SceneManager::Instance().Keep(object);
}

// Inactive objects are not searched, nor is anything below them. Returning false from the visitor
// ends the whole walk at the first match.
GameObject* GameObject::FindWithTag(std::string_view wanted) {
  GameObject* found = nullptr;
  ForEachSceneObject(false, [&](GameObject& object) {
    if (object.tag == wanted) found = &object;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
  std::vector<GameObject*> found;
  ForEachSceneObject(false, [&](GameObject& object) {
    if (object.tag == wanted) found.push_back(&object);
    return true;
  });
  return found;
}

// A path is matched from a root down: "Canvas/Panel/Ok" picks roots named Canvas and asks them for
// "Panel/Ok". If one root lacks the rest, the next of the same name is tried. A plain name matches
// at any depth. Both forms search kept roots first and find inactive objects too.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  const auto slash = nameOrPath.find('/');
  auto& scenes = SceneManager::Instance();
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto* roots : {&scenes.KeptRoots(), &scenes.SceneRoots()})
      for (const auto& root : *roots)
        if (!root->destroyed_ && root->name == rootName)
          if (auto* found = root->FindChild(nameOrPath.substr(slash + 1))) return found;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachSceneObject(true, [&](GameObject& object) {
    if (object.name == nameOrPath) found = &object;
    return found == nullptr;
  });
  return found;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Deactivate runs before the flag is cleared and Activate after it is set, so in both cases the
// object still counts as active in the hierarchy. Under an inactive parent only the flag changes.
void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool live = IsInScene() && !destroyed_;
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
  if (!active && live && parentActive) SceneManager::Deactivate(*this);
  activeSelf_ = active;
  if (active && live && parentActive && !SceneManager::Instance().IsBuilding()) SceneManager::Activate(*this);
}

const GameObject* GameObject::Root() const {
  const GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

// The scene flag is read from the root alone, so moving a subtree needs no update of the objects
// below.
bool GameObject::IsInScene() const { return Root()->sceneRoot_; }

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Hands the owning pointer to the caller; if it is dropped and nobody else shares it, the object
// dies.
std::shared_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_ == nullptr) return SceneManager::Instance().TakeRoot(this);
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  parent_ = nullptr;
  if (it == siblings.end()) return nullptr;
  // Copied before the erase, which could otherwise release the last owner of this object.
  std::shared_ptr<GameObject> self = *it;
  siblings.erase(it);
  return self;
}

// Moves the object with its subtree. The cycle check climbs from the new parent: in A/B/C, moving
// A under C meets C, B and then A, so nothing changes.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (const GameObject* o = newParent; o != nullptr; o = o->parent_)
    if (o == this) return;  // would make a cycle
  // World position and scene membership both depend on the parent, so they are read before the
  // object is detached.
  const Vector3 world = transform_.position();
  const bool wasInScene = IsInScene();
  auto self = DetachFromParent();
  if (self == nullptr) self = shared_from_this();  // a detached template
  if (newParent != nullptr) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (wasInScene) {
    SceneManager::Instance().AddRoot(std::move(self));
  }
  if (worldPositionStays) transform_.SetPosition(world);
  // Only a move into the scene from outside wakes components; a move within it does not.
  if (!wasInScene && IsInScene() && !SceneManager::Instance().IsBuilding()) SceneManager::Activate(*this);
}

std::size_t GameObject::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const std::size_t from = GetSiblingIndex();
  auto self = siblings[from];
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // Clamped after the removal, when the list is one shorter. Moving A to index 5 in A, B, C leaves
  // B, C, so the index becomes 2 and the order B, C, A.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// The cast of -1 gives the largest size_t, which SetSiblingIndex clamps to the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Each path part matches direct children only. Without a slash, find gives npos and the first part
// is the whole text. If a child matches but the rest is not found below it, later siblings of the
// same name are tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->destroyed_ || child->name != first) continue;
    if (slash == std::string_view::npos) return child.get();
    if (auto* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Depth first: everything below one child is searched before the next sibling, so a deep match can
// win over a nearer one.
GameObject* GameObject::FindDescendant(std::string_view objectName) const {
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    if (child->name == objectName) return child.get();
    if (auto* found = child->FindDescendant(objectName)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const { return parent_ == nullptr ? name : parent_->Path() + "/" + name; }

// Repeated calls return the same transform, so its values are kept.
RectTransform& GameObject::EnsureRectTransform() {
  if (!rect_) rect_ = std::make_unique<RectTransform>(*this);
  return *rect_;
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component) {
  if (component == nullptr) return nullptr;
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // If any condition fails, the component is only stored, and waking it is left to a later
  // activation.
  if (IsInScene() && activeInHierarchy() && !destroyed_ && !SceneManager::Instance().IsBuilding()) {
    // Set before the call, so code run from within Awake already finds the component marked as
    // awake.
    raw->awakened_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, so both are tested again.
    if (raw->enabled && !raw->destroyed_) raw->OnEnable();
  }
}

// --- scene traversal -------------------------------------------------------------------------

namespace {

// False means stop everything and is passed up through all levels. A skipped object returns true,
// so its subtree is left out but the walk goes on with its siblings.
bool Visit(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  if (object.IsDestroyed() || (!includeInactive && !object.activeSelf())) return true;
  if (!visit(object)) return false;
  // By index: a visitor may add children.
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (!Visit(*object.GetChild(i), includeInactive, visit)) return false;
  return true;
}

}  // namespace

// Roots are also walked by index with the size read anew each time, so a visitor may add roots.
void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  auto& scenes = SceneManager::Instance();
  for (const auto* roots : {&scenes.KeptRoots(), &scenes.SceneRoots()}) {
    for (std::size_t i = 0; i < roots->size(); ++i)
      if (!Visit(*(*roots)[i], includeInactive, visit)) return;
  }
}

}  // namespace yorunagi::platform
