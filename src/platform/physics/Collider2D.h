#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace orb {

class PhysicsWorld;
struct PhysicsBody;
class Rigidbody2D;
class ICollisionHandler;

// Receives the shapes a collider is made of, in its object's local space (before the object's scale).
class ColliderShapeSink {
  public:
    virtual void AddCircle(Vector2 center, float radius) = 0;
    virtual void AddEdge(Vector2 a, Vector2 b) = 0;

  protected:
    ~ColliderShapeSink() = default;
};

// The solid outline of a scene object in the physics world. It belongs to the Rigidbody2D on the same object,
// or, without one, to a static body at the object's place. It is in the world while it is active and enabled,
// and follows its object's position, rotation and scale.
class Collider2D : public Component {
  public:
    // Speed along the contact normal below which contacts do not bounce (Box2D's own default is 1).
    static constexpr float kDefaultBounceThreshold = 1.0f;

    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 offset);
    float friction() const { return _friction; }
    void setFriction(float friction);
    // Restitution: 0 stops dead, 1 bounces back at the same speed.
    float bounciness() const { return _bounciness; }
    void setBounciness(float bounciness);
    // A pair of colliders uses the lower of the two thresholds, so one collider at 0 bounces off everything.
    float bounceThreshold() const { return _bounceThreshold; }
    void setBounceThreshold(float speed);

    // The Rigidbody2D this collider moves with, or nullptr when it is static or not in the world.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider is part of the physics world now.
    bool inWorld() const { return _body != nullptr; }
    // Whether the world point lies inside the collider (always false for edges and colliders out of the
    // world).
    bool OverlapPoint(Vector2 point) const;

    // Describes the shapes, offset included, in the object's local space; the world applies the scale.
    virtual void DescribeShapes(ColliderShapeSink& sink) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Called by a derived collider whose geometry changed; rebuilds it at once when it is in the world.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ContactBuffer;

    void MaterialChanged();

    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
    Vector2 _offset;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
    float _bounceThreshold = kDefaultBounceThreshold;
    // The components of its object that handle collisions, in their order, as of a components version of
    // the object (0: not read yet); kept by the contact delivery.
    std::vector<std::pair<Component*, ICollisionHandler*>> _handlers;
    uint32_t _handlersVersion = 0;
};

}  // namespace orb
