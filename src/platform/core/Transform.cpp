/*
 * Works out world positions and scales from local ones and edits the parent links. World values
 * are not cached: a read climbs through the parents to the root, each level applying its own
 * scale, rotation and position. Edits that can alter world values take a new stamp, by which
 * readers notice them.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"

namespace orb {
namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An axis scaled to 0 has no inverse; 0 keeps infinities out of the local coordinates.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

}  // namespace

uint64_t Transform::s_lastStamp = 0;

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return t;
}

// The walk starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Delegated to the object, which also brings its activity up to date.
    _owner.SetParent(newParent ? &newParent->sceneObject() : nullptr, worldPositionStays);
}

void Transform::SetAsLastSibling() {
    if (_parent) {
        auto& siblings = _parent->_children;
        // Erasing keeps the order of the other siblings; no stamp is taken, as order affects no
        // world value.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        siblings.push_back(this);
    }
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        Touch();
    }
}

// Needs a parent; position() answers for roots itself.
Vector3 Transform::PositionThroughParent() const {
    return _parent->TransformPoint(_localPosition);
}

Vector3 Transform::ScaleThroughParent() const {
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 scale = lossyScale();
    // Scale, then turn, then shift: local (1, 0) with scale 2, rotation 90 and origin (5, 5) lands
    // at about (5, 7).
    const Vector2 turned = Rotate({local.x * scale.x, local.y * scale.y}, rotation());
    const Vector3 origin = position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 origin = position();
    const Vector3 scale = lossyScale();
    // Undoes TransformPoint in reverse order: shift, turn back, then unscale.
    const Vector2 unturned = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    return {unturned.x * SafeInverse(scale.x), unturned.y * SafeInverse(scale.y),
            (world.z - origin.z) * SafeInverse(scale.z)};
}

}  // namespace orb
