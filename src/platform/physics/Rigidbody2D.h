#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace orb {

class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType2D {
    // Moved by forces, velocity and contacts.
    Dynamic,
    // Moved only by its velocity or by game code; pushes dynamic bodies, never pushed back.
    Kinematic,
    // Never moves by itself.
    Static,
};

// Makes the colliders on its object one rigid body that the physics moves, and writes the body's position and
// rotation back to the object after each step. Settings made while the object is off are kept and applied
// when it comes back.
class Rigidbody2D final : public Component {
  public:
    RigidbodyType2D bodyType() const { return _bodyType; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void setIsKinematic(bool kinematic);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // A force acting over the whole of the next physics step (then cleared), like a push held for one step.
    void AddForce(Vector2 force);

    Vector2 position() const;
    // Moves the body and its object at once, keeping the velocity.
    void setPosition(Vector2 position);

    // The body's mass, independent of its colliders' size.
    float mass() const { return _mass; }
    void setMass(float mass);
    float linearDamping() const { return _linearDamping; }
    void setLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void setAngularDamping(float damping);
    // Multiplies the world's gravity for this body (the game's world has none).
    float gravityScale() const { return _gravityScale; }
    void setGravityScale(float scale);
    // Continuous collision against other moving bodies too, so fast bodies don't pass through each other.
    bool isBullet() const { return _isBullet; }
    void setIsBullet(bool bullet);
    bool neverSleeps() const { return _neverSleeps; }
    void setNeverSleeps(bool neverSleeps);
    bool fixedRotation() const { return _fixedRotation; }
    void setFixedRotation(bool fixed);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend void ApplyBodySettings(PhysicsBody& body);
    friend void ApplyMass(PhysicsBody& body);

    void SettingsChanged();

    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    // Kept while the body is out of the world.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;
    float _mass = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    float _gravityScale = 1.0f;
    bool _isBullet = false;
    bool _neverSleeps = false;
    bool _fixedRotation = false;
};

}  // namespace orb
