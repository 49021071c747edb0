#pragma once

#include <map>
#include <memory>

#include "persistence/Pool.h"

namespace orb {

class RectTransform;
class Template;

// The registry of object pools, one per template (keyed by the template's identity).
class PoolManager {
  public:
    PoolManager() = delete;

    // Creates the template's pool with `size` clones, unless it has one already (then nothing happens).
    static void Add(const Template& obj, int size);
    // A free clone of the template; its pool is created with one clone on first use.
    static SceneObject* Get(const Template& obj);
    template <class T>
    static T* Get(const Template& obj) {
        return Get(obj)->GetComponent<T>();
    }
    // An interface element from the template's pool, moved under parent (its world position kept), then at
    // scale 1 and at the origin, for its new parent's layout to place it. Null when the clone has no layout
    // rectangle.
    static RectTransform* Get(const Template& obj, RectTransform& parent);
    static void FreeAll(const Template& obj);
    static void FreeAll();
    // Destroys the template's clones; the empty pool stays registered.
    static void Dispose(const Template& obj);
    // Disposes every pool and empties the registry: each template gets a new pool on its next use.
    static void DisposeAll();
    static Pool& poolOf(const Template& obj);
    // Moves obj back under the template's pool holder, if the template has a pool.
    static void ParentSetOf(SceneObject& obj, const Template& original);

  private:
    static std::map<const Template*, std::unique_ptr<Pool>>& pools();
};

}  // namespace orb
