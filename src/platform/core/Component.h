#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace orb {

class Scene;
class SceneObject;
class Transform;

// A piece of behaviour on a scene object. The scene calls its notifications in the order that
// docs/lifecycle.md gives; override the ones you need.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !_lifetime->alive; }
    // Given to Scene::Destroy and waiting for the end of the frame.
    bool destroyPending() const { return _destroyPending; }

    // Runs the routine on this component up to its first wait. Refused (with a warning) when the component's
    // object is inactive. Switching the object off or destroying it ends every routine of the component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class Self>
    Ref<Self> RefTo(Self* self) const {
        return Ref<Self>(self, _lifetime);
    }

  protected:
    // Once, the first time the object is active (at once when it is added to an active object).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update, at the start of the first frame in which the component is active.
    virtual void Start() {}
    // A component that doesn't override one of these three is dropped from that pass after its first call.
    virtual void FixedUpdate() { SkipPass(_skipsFixedUpdate); }
    virtual void Update() { SkipPass(_skipsUpdate); }
    virtual void LateUpdate() { SkipPass(_skipsLateUpdate); }
    // Each time it stops being active and enabled; also before OnDestroy.
    virtual void OnDisable() {}
    // When it is destroyed, if Awake had run.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _owner = nullptr;
    // The owner's transform and scene, kept here so that these much-used reads are inline.
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::shared_ptr<Lifetime> _lifetime = std::make_shared<Lifetime>();
    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false;
    bool _started = false;
    bool _queuedForStart = false;
    bool _destroyPending = false;
    bool _skipsFixedUpdate = false;
    bool _skipsUpdate = false;
    bool _skipsLateUpdate = false;
    // In the scene's per-frame passes (those it doesn't skip).
    bool _inPasses = false;
    // Whether a routine was started since the last StopAllRoutines (it may have ended since): while it is
    // false none can run. Only starts set it, so a start needn't walk the scheduler's table to count.
    bool _mayOwnRoutines = false;
    // Its place in the order the scene's components were made, which the per-frame passes follow.
    uint64_t _creation = 0;

    void SkipPass(bool& skips);
};

}  // namespace orb
