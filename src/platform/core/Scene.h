#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/FrameClock.h"
#include "platform/routine/RoutineScheduler.h"

namespace orb {

class Template;

// The live scene: owns every scene object, runs the frame (docs/lifecycle.md) and the timed routines,
// applies deferred destruction and loads later scenes. The newest scene is the current one.
class Scene {
  public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* current();

    FrameClock& clock() { return _clock; }
    const FrameClock& clock() const { return _clock; }
    RoutineScheduler& routines() { return _routines; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
    // Builds a fresh tree from the template, active as the template says unless told otherwise.
    SceneObject* Instantiate(const Template& recipe, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& recipe, SceneObject* parent, bool active);
    // A new object built by the template that built the original, at the original's place.
    // Returns nullptr for objects that no template built.
    SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);

    // Deferred to the end of the frame: until then the object still exists but is skipped by Update and Find.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    // The first active object with this name.
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : _components) {
            if (Accepts(component, includeInactive)) {
                if (auto* found = dynamic_cast<T*>(component)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : _components) {
            if (Accepts(component, includeInactive)) {
                if (auto* match = dynamic_cast<T*>(component)) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return _objects; }

    void RegisterScene(std::string name, Builder builder);
    // Loads at the end of the frame: every object not kept across scenes is destroyed, the scene is built,
    // then onSceneLoaded is raised.
    void LoadScene(const std::string& name);
    // Loads at once outside a frame (start-up, tests). Inside a frame or a pause or quit notification it
    // would free what the scene is walking, so it waits for the end of the frame, as LoadScene.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return _sceneName; }
    Event<const std::string&> onSceneLoaded;

    // Raised after each fixed step's FixedUpdate calls (the physics world steps here).
    Event<float> onFixedStep;
    // Raised when the screen changes size, in renderer pixels (the app raises it; cameras and canvases
    // refit).
    Event<int, int> onScreenResized;
    // Raised once per frame just before the Update pass (the interface's event system routes input here).
    Event<> onBeforeUpdate;
    // Raised by whatever draws the world or the interface, just before it reads where things are and what
    // they show: views whose look matters only on screen (a ball's face turned to where it is heading, a
    // circle's health text, the income label) catch up here, so a headless run skips them.
    Event<> onBeforeDraw;
    // Called once per frame between LateUpdate and the end of the frame (the renderer draws here). The hook
    // paints the whole frame, so the window is not cleared before it.
    void SetRenderHook(std::function<void()> hook) { _renderHook = std::move(hook); }
    bool hasRenderHook() const { return static_cast<bool>(_renderHook); }

    // Runs the call at the frame's deferred point: after the end-of-frame routines and before this frame's
    // destruction, so whatever was alive when it was deferred still is. Calls run in the order deferred; one
    // deferred at that point or later (or outside a frame) runs at the next frame's. Dropped by the quit.
    void Defer(std::function<void()> call);

    // One frame that lasted unscaledDelta seconds.
    void RunFrame(float unscaledDelta);
    void SendApplicationPause(bool paused);
    bool applicationPaused() const { return _applicationPaused; }
    // Asks for the orderly end of the application: at the end of this frame (of the next one when called
    // between frames) the scene sends OnApplicationQuit and destroys every object; the app loop stops on it.
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Raises OnApplicationQuit once, then destroys every object. Inside a frame or a pause notification it
    // is RequestQuit: it waits for the end of the frame.
    void SendApplicationQuit();
    bool quitting() const { return _quitting; }

  private:
    friend class SceneObject;
    friend class Component;

    bool Accepts(const Component* component, bool includeInactive) const;
    static bool Runnable(const Component& component);
    // One per-frame pass over the components that take part in it, in creation order. The notification is
    // fixed at compile time, so each call is a plain virtual call.
    template <void (Component::*Notification)()>
    void RunPass(std::vector<Component*>& pass);
    void PrunePasses();
    void Register(Component* component);
    // Adds a started component that is switched on to the per-frame passes it takes part in.
    void JoinPasses(Component* component);
    void InsertIntoPass(std::vector<Component*>& pass, Component* component);
    void RefreshActivity(SceneObject& object);
    void NotifyActive(Component& component);
    void NotifyInactive(Component& component, bool stopRoutines);
    void SetComponentEnabled(Component& component, bool enabled);
    void StartPendingComponents();
    void ApplyDestruction();
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void ApplySceneLoad();
    void RunDeferredCalls();
    void DestroyEverything();
    // Inside a frame or a pause or quit notification: a change that frees objects must wait.
    bool Walking() const { return _inFrame || _notifying; }

    FrameClock _clock;
    RoutineScheduler _routines{_clock};
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;
    uint64_t _componentsMade = 0;
    // The components of the FixedUpdate, Update and LateUpdate passes: every started one that is switched on
    // (or was at the last pruning), less those found not to override the notification.
    std::vector<Component*> _fixedUpdatePass;
    std::vector<Component*> _updatePass;
    std::vector<Component*> _lateUpdatePass;
    bool _passesNeedPruning = false;
    // The pass being walked, the place of the next component to call and the end of the walk.
    std::vector<Component*>* _walkedPass = nullptr;
    size_t _walkNext = 0;
    size_t _walkEnd = 0;
    std::vector<Component*> _pendingStart;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::map<std::string, Builder> _builders;
    std::string _sceneName;
    std::string _pendingSceneLoad;
    std::function<void()> _renderHook;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::function<void()>> _deferredRunning;
    bool _applicationPaused = false;
    bool _quitting = false;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _notifying = false;
};

}  // namespace orb
