#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace orb {

class Template;

// The clones of one template. A clone is free while it is inactive: users hand it back by switching it off.
class Pool {
  public:
    Pool(const Template& original, int initialSize);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free clone, never active when returned; the caller places and activates it.
    SceneObject* Get();
    template <class T>
    T* Get() {
        return Get()->GetComponent<T>();
    }
    void FreeAll();
    // Destroys every clone and empties the pool; the holder stays.
    void Dispose();
    // Moves a clone back under the pool's holder, keeping its world position.
    void ReturnParent(SceneObject& node);

    const Template& original() const { return m_Original; }
    SceneObject* holder() const { return _parent.get(); }
    int count() const { return static_cast<int>(_pool.size()); }

  private:
    void CreateHolder();
    void InstantiateNewObject();

    const Template& m_Original;
    Ref<SceneObject> _parent;
    std::vector<Ref<SceneObject>> _pool;
    int _pointer = 0;
    int _pointerIncrement = 0;
};

}  // namespace orb
