/*
 * Hands out template copies and takes them back by switching their active flag. GetPooledObject
 * reuses an inactive copy from the template's list or instantiates a new one; ReleasePooledObject
 * only deactivates, which is what makes a copy available again.
 */
#include "battle/ObjectPool.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

ComponentRef<ObjectPool>& ObjectPool::Remembered() {
  static ComponentRef<ObjectPool> remembered;
  return remembered;
}

ObjectPool& ObjectPool::instance() {
  // The remembered pool may belong to a scene that has been left, so it counts only while it is
  // alive and still in a scene.
  if (auto live = Remembered().lock(); live && !live->IsDestroyed() && live->gameObject().IsInScene()) return *live;
  ObjectPool* pool = GameObject::FindObjectOfType<ObjectPool>(true);
  if (pool == nullptr) pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
  Remembered() = RefTo(pool);
  return *pool;
}

GameObject* ObjectPool::GetPooledObject(const GameObject& original, Vector2 position, float rotation) {
  auto& list = pooledObjects[&original];
  for (const ObjectRef& ref : list) {
    auto object = ref.lock();
    // A copy still showing its effect is active itself; one hidden with its parent is not free.
    if (!object || object->IsDestroyed() || object->activeSelf()) continue;
    object->transform().localPosition = {position.x, position.y, 0.0f};
    object->transform().localRotation = rotation;
    object->SetActive(true);
    return object.get();
  }
  GameObject* copy = GameObject::Instantiate(original, gameObject().parent());
  copy->transform().localPosition = {position.x, position.y, 0.0f};
  copy->transform().localRotation = rotation;
  copy->SetActive(true);
  list.push_back(copy->Ref());
  return copy;
}

void ObjectPool::ReleasePooledObject(GameObject* object) {
  if (object != nullptr) object->SetActive(false);
}

std::size_t ObjectPool::PooledCount(const GameObject& original) const {
  // Unlike operator[], find adds no empty list for an unknown template. The count includes copies
  // that are in use.
  auto found = pooledObjects.find(&original);
  return found == pooledObjects.end() ? 0 : found->second.size();
}

void ObjectPool::Register() { ComponentRegistry::Register<ObjectPool>("ObjectPool"); }

}  // namespace yorunagi
