#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace orb {

class Scene;
class Template;

// An object in the scene: a name, a tag, an active flag, a transform and the components that give it
// behaviour. Created and destroyed through its Scene; destruction is deferred to the end of the frame.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return _scene; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Takes effect at once: components get OnEnable or OnDisable before this returns.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    SceneObject* parent() const {
        return _transform.parent() ? &_transform.parent()->sceneObject() : nullptr;
    }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = As<T>(component.get()); found && !component->_destroyPending) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = As<T>(component.get()); match && !component->_destroyPending) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : _transform.children()) {
            if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever a component is added or removed, so a reader can keep what it found among them.
    uint32_t componentsVersion() const { return _componentsVersion; }

    // Keeps this root object (and its children) when a later scene is loaded.
    void KeepAcrossScenes() { _keepAcrossScenes = true; }
    bool keptAcrossScenes() const { return _keepAcrossScenes; }
    // The template that built this object, if any (clones carry their template).
    const Template* sourceTemplate() const { return _template; }
    bool destroyPending() const { return _destroyPending; }

    Ref<SceneObject> ref() { return Ref<SceneObject>(this, _lifetime); }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    // The component as a T, or nullptr. Nothing derives from a final component type, so comparing the exact
    // type answers, at a fraction of a dynamic_cast's cost.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    // The transform and the flags first: a frame reads them of most objects, the names rarely.
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _keepAcrossScenes = false;
    bool _destroyPending = false;
    // Starts above 0, which readers use for "never read".
    uint32_t _componentsVersion = 1;
    Scene& _scene;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    std::string _name;
    std::shared_ptr<Lifetime> _lifetime = std::make_shared<Lifetime>();
    const Template* _template = nullptr;
};

}  // namespace orb
