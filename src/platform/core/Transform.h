#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace orb {

class SceneObject;

// Where a scene object sits: its place in the hierarchy and its local and world position, rotation and scale.
// Rotation is an angle in degrees about the axis out of the screen (the field is 2D).
class Transform {
  public:
    explicit Transform(SceneObject& owner) : _owner(owner) { Touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Moves this object under newParent (nullptr: the scene's root). With worldPositionStays the object keeps
    // its world position, rotation and scale; otherwise it keeps its local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Moves this object to the end of its parent's children (the interface draws it over its siblings).
    void SetAsLastSibling();

    Vector3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vector3 p) {
        _localPosition = p;
        Touch();
    }
    float localRotation() const { return _localRotation; }
    void setLocalRotation(float degrees) {
        _localRotation = degrees;
        Touch();
    }
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 s) {
        _localScale = s;
        TouchScale();
    }

    // The world values. A root's are its local ones, read inline: most moving objects are roots.
    Vector3 position() const { return _parent ? PositionThroughParent() : _localPosition; }
    void setPosition(Vector3 world) {
        _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
        Touch();
    }
    float rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }
    void setRotation(float degrees) {
        _localRotation = _parent ? degrees - _parent->rotation() : degrees;
        Touch();
    }
    // Both at once, with one change stamp: what the physics writes back for every moving body each step.
    void SetPositionAndRotation(Vector3 world, float degrees) {
        _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
        _localRotation = _parent ? degrees - _parent->rotation() : degrees;
        Touch();
    }
    // The product of the scales down the hierarchy.
    Vector3 lossyScale() const {
        if (!_parent) {
            return _localScale;
        }
        return _parent->_parent ? ScaleThroughParent() : Vector3::Scale(_parent->_localScale, _localScale);
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Grows whenever this transform or one of its parents may have moved, turned, scaled or changed parent,
    // so a reader that kept the last value can pass over a transform that is as it was.
    uint64_t changeStamp() const { return stamps().change; }

    // Grows with every change of any transform: while it stays, every transform is as it was.
    static uint64_t lastStamp() { return s_lastStamp; }

    // changeStamp beside a stamp that grows only when the world position or rotation may have changed: a
    // change of this transform's own scale leaves it, any change of a parent moves it. Read in one walk.
    struct Stamps {
        uint64_t change = 0;
        uint64_t placement = 0;
    };
    Stamps stamps() const {
        if (!_parent) {
            return {_stamp, _placementStamp};  // most moving objects are roots
        }
        // Whatever changed up the hierarchy, scale included, may have moved this transform in the world.
        uint64_t parents = 0;
        for (const Transform* t = _parent; t; t = t->_parent) {
            parents = std::max(parents, t->_stamp);
        }
        return {std::max(_stamp, parents), std::max(_placementStamp, parents)};
    }

  private:
    friend class SceneObject;
    friend class Scene;
    void DetachFromParent();
    Vector3 PositionThroughParent() const;
    Vector3 ScaleThroughParent() const;
    // Scenes run on one thread, so one plain counter orders every change.
    void Touch() { _stamp = _placementStamp = ++s_lastStamp; }
    void TouchScale() { _stamp = ++s_lastStamp; }
    static uint64_t s_lastStamp;

    // What a frame reads of most transforms, together at the front: whether anything changed and where
    // the object is.
    Transform* _parent = nullptr;
    uint64_t _stamp = 0;
    uint64_t _placementStamp = 0;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::one();
    SceneObject& _owner;
    std::vector<Transform*> _children;
};

}  // namespace orb
