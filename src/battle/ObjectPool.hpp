#pragma once

#include <map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

// Reusable copies of the frequent effect templates (damage and recovery numbers, support
// effects), one pool per scene. Pooled objects are deactivated, never destroyed.
class ObjectPool : public platform::ComponentOf<ObjectPool> {
 public:
  // The scene's pool: found, or created on an object named "ObjectPool", on first use.
  static ObjectPool& instance();

  // The first inactive copy of the template, or a new one; placed at the point and active.
  platform::GameObject* GetPooledObject(const platform::GameObject& original, platform::Vector2 position,
                                        float rotation);
  void ReleasePooledObject(platform::GameObject* object);

  std::size_t PooledCount(const platform::GameObject& original) const;

  static void Register();

 private:
  // Keyed by the template's identity; handles so a copy destroyed with its parent is skipped.
  std::map<const platform::GameObject*, std::vector<platform::ObjectRef>> pooledObjects;
  static platform::ComponentRef<ObjectPool>& Remembered();
};

}  // namespace yorunagi
