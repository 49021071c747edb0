/*
 * Makes the changes to a scene object that reach its neighbours: activity, parent, new components
 * and unlinking on destruction. Parent and child transforms hold raw pointers to each other, so
 * both ends are updated together. A new flag or parent ends in a refresh by the scene, since
 * activity also depends on the parents.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

namespace orb {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    _lifetime->alive = false;
    _transform.DetachFromParent();
    // Remaining children become roots: their local values now count as world ones, hence the new
    // stamp.
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->Touch();
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _scene.RefreshActivity(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    Transform* newParent = parent ? &parent->_transform : nullptr;
    // IsChildOf is also true for the transform itself, so neither a loop nor self-parenting can
    // form.
    if (newParent == _transform._parent || (newParent && newParent->IsChildOf(_transform))) {
        return;
    }
    // Read before detaching, because these are worked out through the old parent.
    const Vector3 worldPosition = _transform.position();
    const float worldRotation = _transform.rotation();
    const Vector3 worldScale = _transform.lossyScale();
    _transform.DetachFromParent();
    _transform._parent = newParent;
    _transform.Touch();
    if (newParent) {
        newParent->_children.push_back(&_transform);
    }
    if (worldPositionStays) {
        _transform.setPosition(worldPosition);
        _transform.setRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 3 under parent scale 2 gives local 1.5; under 0 the world value is kept.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    _scene.RefreshActivity(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_owner = this;
    raw->_transform = &_transform;
    raw->_scene = &_scene;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    _scene.Register(raw);
    if (_activeInHierarchy) {
        _scene.NotifyActive(*raw);
    }
}

}  // namespace orb
