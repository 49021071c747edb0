#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Template.h"
#include "platform/log/Log.h"

namespace orb {
namespace {
Scene* g_current = nullptr;
// Every scene alive, oldest first: when the current one goes, the newest left takes over. Scenes need not
// end in the order they began (tests keep several), so a "previous" pointer could name one already freed.
std::vector<Scene*> g_live;

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectSubtree(child->sceneObject(), out);
    }
}
}  // namespace

Scene::Scene() {
    g_live.push_back(this);
    g_current = this;
    _objects.reserve(256);
    _components.reserve(512);
}

Scene::~Scene() {
    DestroyEverything();
    g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
    if (g_current == this) {
        g_current = g_live.empty() ? nullptr : g_live.back();
    }
}

Scene* Scene::current() {
    return g_current;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent, bool active) {
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* object = _objects.back().get();
    object->_activeSelf = active;
    if (parent) {
        object->_transform._parent = &parent->_transform;
        object->_transform.Touch();
        parent->_transform._children.push_back(&object->_transform);
    }
    object->_activeInHierarchy = active && (!parent || parent->activeInHierarchy());
    return object;
}

SceneObject* Scene::Instantiate(const Template& recipe, SceneObject* parent) {
    return Instantiate(recipe, parent, recipe.activeByDefault());
}

SceneObject* Scene::Instantiate(const Template& recipe, SceneObject* parent, bool active) {
    // Built inactive so that no component wakes before the whole tree exists.
    SceneObject* root = CreateObject(recipe.name(), parent, false);
    root->_template = &recipe;
    recipe.Build(*root);
    root->SetActive(active);
    return root;
}

SceneObject* Scene::Clone(const SceneObject& original, SceneObject* parent) {
    if (!original.sourceTemplate()) {
        return nullptr;
    }
    SceneObject* clone = Instantiate(*original.sourceTemplate(), parent, false);
    clone->transform().setPosition(original.transform().position());
    clone->transform().setRotation(original.transform().rotation());
    clone->transform().setLocalScale(original.transform().localScale());
    clone->SetActive(original.activeSelf());
    return clone;
}

void Scene::Register(Component* component) {
    component->_creation = _componentsMade++;
    _components.push_back(component);
}

void Scene::JoinPasses(Component* component) {
    component->_inPasses = true;
    // Switched on while its object waits for destruction: the passes must look before calling it.
    _passesNeedPruning = _passesNeedPruning || !Runnable(*component);
    if (!component->_skipsFixedUpdate) {
        InsertIntoPass(_fixedUpdatePass, component);
    }
    if (!component->_skipsUpdate) {
        InsertIntoPass(_updatePass, component);
    }
    if (!component->_skipsLateUpdate) {
        InsertIntoPass(_lateUpdatePass, component);
    }
}

void Scene::InsertIntoPass(std::vector<Component*>& pass, Component* component) {
    // At its place in creation order, the order the passes run in.
    auto madeBefore = [](const Component* a, const Component* b) { return a->_creation < b->_creation; };
    const auto at = std::upper_bound(pass.begin(), pass.end(), component, madeBefore);
    const auto index = static_cast<size_t>(at - pass.begin());
    pass.insert(at, component);
    // Switched on during a walk of this pass: it is called in this walk when it comes after the component
    // being called, as it would have been had it never left.
    if (&pass == _walkedPass) {
        if (index < _walkNext) {
            ++_walkNext;
        }
        ++_walkEnd;
    }
}

bool Scene::Accepts(const Component* component, bool includeInactive) const {
    if (component->_destroyPending || component->_owner->_destroyPending) {
        return false;
    }
    return includeInactive || component->_owner->activeInHierarchy();
}

void Scene::RefreshActivity(SceneObject& object) {
    const SceneObject* parent = object.parent();
    const bool active = object._activeSelf && (!parent || parent->_activeInHierarchy);
    if (active == object._activeInHierarchy) {
        return;
    }
    object._activeInHierarchy = active;
    auto& components = object._components;
    for (size_t i = 0; i < components.size(); ++i) {
        // A notification may have flipped the object back; the nested change has done the rest.
        if (object._activeInHierarchy != active) {
            return;
        }
        Component& component = *components[i];
        if (active) {
            NotifyActive(component);
        } else {
            NotifyInactive(component, true);
        }
    }
    auto& children = object._transform._children;
    for (size_t i = 0; i < children.size(); ++i) {
        if (object._activeInHierarchy != active) {
            return;
        }
        RefreshActivity(children[i]->sceneObject());
    }
}

void Scene::NotifyActive(Component& component) {
    if (component._destroyPending) {
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        component.Awake();
    }
    if (component._enabled && !component._enableNotified && component._owner->_activeInHierarchy &&
        !component._destroyPending) {
        component._enableNotified = true;
        component.OnEnable();
        if (!component._started && !component._queuedForStart) {
            component._queuedForStart = true;
            _pendingStart.push_back(&component);
        }
        if (component._started && !component._inPasses) {
            JoinPasses(&component);
        }
    }
}

void Scene::NotifyInactive(Component& component, bool stopRoutines) {
    // It leaves the passes at the end of the frame's passes, and joins them again when switched on.
    _passesNeedPruning = _passesNeedPruning || component._inPasses;
    if (component._enableNotified) {
        component._enableNotified = false;
        component.OnDisable();
    }
    if (stopRoutines) {
        component.StopAllRoutines();
    }
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled) {
        return;
    }
    component._enabled = enabled;
    if (!component._owner->_activeInHierarchy) {
        return;
    }
    // Like switching a component off in the editor: its routines keep running until the object goes inactive.
    if (enabled) {
        NotifyActive(component);
    } else {
        NotifyInactive(component, false);
    }
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->_destroyPending) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(*object, subtree);
    for (SceneObject* member : subtree) {
        member->_destroyPending = true;
    }
    // Their components stay in the passes, skipped, until the end of the frame.
    _passesNeedPruning = true;
    _destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyPending) {
        return;
    }
    component->_destroyPending = true;
    _passesNeedPruning = _passesNeedPruning || component->_inPasses;
    _componentDestroyQueue.push_back(component);
}

SceneObject* Scene::Find(const std::string& name) const {
    for (const auto& object : _objects) {
        if (object->_activeInHierarchy && !object->_destroyPending && object->_name == name) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : _objects) {
        if (object->_activeInHierarchy && !object->_destroyPending && object->_tag == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : _objects) {
        if (object->_activeInHierarchy && !object->_destroyPending && object->_tag == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

void Scene::RegisterScene(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

void Scene::LoadScene(const std::string& name) {
    _pendingSceneLoad = name;
}

void Scene::LoadSceneNow(const std::string& name) {
    _pendingSceneLoad = name;
    if (Walking()) {
        Log::Debug("Scene '" + name + "' loads at the end of the frame: asked for from inside one");
        return;
    }
    ApplySceneLoad();
}

void Scene::Defer(std::function<void()> call) {
    if (call && !_quitting) {
        _deferred.push_back(std::move(call));
    }
}

void Scene::RunDeferredCalls() {
    // Swapped out first: calls deferred from here on wait for the next frame, so none can keep this one
    // going. The spare vector keeps its room, so a steady frame allocates nothing here.
    _deferredRunning.swap(_deferred);
    for (auto& call : _deferredRunning) {
        call();
    }
    _deferredRunning.clear();
}

void Scene::StartPendingComponents() {
    // Starting one component may enable others; they are started in the same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        component->_queuedForStart = false;
        if (component->_started || !component->isActiveAndEnabled() || component->_owner->_destroyPending) {
            continue;
        }
        component->_started = true;
        JoinPasses(component);
        component->Start();
    }
    _pendingStart.clear();
}

// Started, enabled, active and not waiting for destruction: gets the per-frame notifications.
inline bool Scene::Runnable(const Component& component) {
    return component._started && component._enabled && !component._destroyPending &&
           component._owner->_activeInHierarchy && !component._owner->_destroyPending;
}

template <void (Component::*Notification)()>
void Scene::RunPass(std::vector<Component*>& pass) {
    // Components made during a pass wait for the next frame; destroyed and switched-off ones are skipped.
    _walkedPass = &pass;
    _walkEnd = pass.size();
    // Once pruned, a pass holds only components that can run, and whatever stops one from running marks the
    // passes for pruning: until then each is looked at first.
    for (_walkNext = 0; _walkNext < _walkEnd;) {
        Component* component = pass[_walkNext++];
        if (!_passesNeedPruning || Runnable(*component)) {
            (component->*Notification)();
        }
    }
    _walkedPass = nullptr;
}

void Scene::PrunePasses() {
    if (!_passesNeedPruning) {
        return;
    }
    _passesNeedPruning = false;
    // A component switched off leaves every pass until it is switched on again (NotifyActive); one found
    // not to override a notification leaves that pass for good.
    auto idle = [](Component* c) {
        if (Runnable(*c)) {
            return false;
        }
        c->_inPasses = false;
        return true;
    };
    std::erase_if(_fixedUpdatePass, [&](Component* c) { return idle(c) || c->_skipsFixedUpdate; });
    std::erase_if(_updatePass, [&](Component* c) { return idle(c) || c->_skipsUpdate; });
    std::erase_if(_lateUpdatePass, [&](Component* c) { return idle(c) || c->_skipsLateUpdate; });
}

void Scene::RunFrame(float unscaledDelta) {
    _inFrame = true;
    _clock.BeginFrame(unscaledDelta);
    // Most frames start nothing, defer nothing and destroy nothing: those steps cost them one look each.
    if (!_pendingStart.empty()) [[unlikely]] {
        StartPendingComponents();
    }

    const int steps = _clock.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        RunPass<&Component::FixedUpdate>(_fixedUpdatePass);
        onFixedStep(_clock.fixedDeltaTime());
    }
    onBeforeUpdate();
    RunPass<&Component::Update>(_updatePass);
    _routines.ResumeFramePhase();
    RunPass<&Component::LateUpdate>(_lateUpdatePass);
    PrunePasses();
    if (_renderHook) {
        _renderHook();
    }
    _routines.ResumeEndOfFramePhase();
    if (!_deferred.empty()) [[unlikely]] {
        RunDeferredCalls();
    }
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) [[unlikely]] {
        ApplyDestruction();
    }
    if (_quitRequested) [[unlikely]] {
        // The quit destroys everything anyway: a scene asked for in the same frame is never built.
        _inFrame = false;
        SendApplicationQuit();
        return;
    }
    if (!_pendingSceneLoad.empty()) [[unlikely]] {
        ApplySceneLoad();
    }
    _inFrame = false;
}

void Scene::ApplyDestruction() {
    // OnDestroy may destroy more; keep going until nothing is waiting.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* component : components) {
            if (component->_owner->_destroyPending) {
                continue;  // goes with its object
            }
            NotifyInactive(*component, true);
            if (component->_awoken) {
                component->OnDestroy();
            }
        }
        std::vector<SceneObject*> roots = std::move(_destroyQueue);
        _destroyQueue.clear();
        DestroyNow(roots);
        if (!components.empty()) {
            auto goesAlone = [](Component* c) { return c->_destroyPending && !c->_owner->_destroyPending; };
            std::erase_if(_components, goesAlone);
            std::erase_if(_fixedUpdatePass, goesAlone);
            std::erase_if(_updatePass, goesAlone);
            std::erase_if(_lateUpdatePass, goesAlone);
            std::erase_if(_pendingStart, [](Component* c) { return c->_destroyPending; });
            for (Component* component : components) {
                if (component->_owner->_destroyPending) {
                    continue;
                }
                SceneObject& owner = *component->_owner;
                std::erase_if(owner._components, [component](const std::unique_ptr<Component>& c) {
                    return c.get() == component;
                });
                ++owner._componentsVersion;
            }
        }
    }
}

void Scene::DestroyNow(const std::vector<SceneObject*>& roots) {
    if (roots.empty()) {
        return;
    }
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots) {
        CollectSubtree(*root, doomed);
    }
    for (SceneObject* object : doomed) {
        object->_destroyPending = true;
        for (auto& component : object->_components) {
            component->_destroyPending = true;
            NotifyInactive(*component, true);
        }
    }
    for (SceneObject* object : doomed) {
        object->_activeInHierarchy = false;
        for (auto& component : object->_components) {
            if (component->_awoken) {
                component->_awoken = false;
                component->OnDestroy();
            }
        }
    }
    for (SceneObject* object : doomed) {
        object->_lifetime->alive = false;
        for (auto& component : object->_components) {
            component->_lifetime->alive = false;
        }
    }
    for (SceneObject* root : roots) {
        root->_transform.DetachFromParent();
    }
    // Every remaining link is inside the doomed set; cut them so no destructor walks a freed parent.
    for (SceneObject* object : doomed) {
        object->_transform._parent = nullptr;
        object->_transform._children.clear();
    }
    auto dead = [](Component* c) { return !c->_lifetime->alive; };
    std::erase_if(_components, dead);
    std::erase_if(_fixedUpdatePass, dead);
    std::erase_if(_updatePass, dead);
    std::erase_if(_lateUpdatePass, dead);
    std::erase_if(_pendingStart, [](Component* c) { return !c->_lifetime->alive; });
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return !o->_lifetime->alive; });
}

void Scene::ApplySceneLoad() {
    const std::string name = std::move(_pendingSceneLoad);
    _pendingSceneLoad.clear();
    auto builder = _builders.find(name);
    if (builder == _builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no such scene");
        return;
    }
    std::vector<SceneObject*> leaving;
    for (const auto& object : _objects) {
        if (!object->parent() && !object->_keepAcrossScenes && !object->_destroyPending) {
            leaving.push_back(object.get());
        }
    }
    DestroyNow(leaving);
    ApplyDestruction();
    _sceneName = name;
    builder->second(*this);
    onSceneLoaded(name);
}

void Scene::SendApplicationPause(bool paused) {
    if (_applicationPaused == paused) {
        return;
    }
    _applicationPaused = paused;
    const bool wasNotifying = _notifying;
    _notifying = true;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component->_awoken && component->_owner->_activeInHierarchy && !component->_destroyPending) {
            component->OnApplicationPause(paused);
        }
    }
    _notifying = wasNotifying;
}

void Scene::SendApplicationQuit() {
    if (_quitting) {
        return;
    }
    if (Walking()) {
        RequestQuit();
        return;
    }
    _quitting = true;
    _quitRequested = true;
    _notifying = true;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component->_awoken && component->_owner->_activeInHierarchy && !component->_destroyPending) {
            component->OnApplicationQuit();
        }
    }
    DestroyEverything();
    _notifying = false;
    // Nothing is left for them to act on.
    _deferred.clear();
    _pendingSceneLoad.clear();
}

void Scene::DestroyEverything() {
    ApplyDestruction();
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        if (!object->parent()) {
            roots.push_back(object.get());
        }
    }
    DestroyNow(roots);
    ApplyDestruction();
}

}  // namespace orb
