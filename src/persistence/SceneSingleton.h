#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace orb {

// Gives a scene component T single-instance access: the first active T in the current scene, looked up
// when none is held (or the held one was destroyed), then kept. Use as: class X : public SceneSingleton<X>.
template <class T>
class SceneSingleton : public Component {
  public:
    static T* instance() {
        if (!_instance) {
            Initialize();
        }
        return _instance.get();
    }
    // Drops the held component and looks the scene up again (for a holder that was switched off).
    static T* Reacquire() {
        _instance.reset();
        return instance();
    }

  private:
    static void Initialize() {
        Scene* scene = Scene::current();
        T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
        _instance = found ? found->RefTo(found) : Ref<T>();
    }
    inline static Ref<T> _instance;
};

}  // namespace orb
