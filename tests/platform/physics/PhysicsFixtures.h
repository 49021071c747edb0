#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/ICollisionHandler.h"
#include "platform/physics/Rigidbody2D.h"

namespace orb::test {

// A ball as the game sets one up: no gravity, friction or damping, a full bounce even when slow, never
// asleep, continuous collision against other balls.
inline Rigidbody2D* AddBall(Scene& scene, Vector2 position, Vector2 velocity, float radius = 0.2f) {
    SceneObject* object = scene.CreateObject("ball");
    object->transform().setPosition(position);
    auto* body = object->AddComponent<Rigidbody2D>();
    body->setGravityScale(0.0f);
    body->setIsBullet(true);
    body->setNeverSleeps(true);
    body->setFixedRotation(true);
    body->setVelocity(velocity);
    auto* collider = object->AddComponent<CircleCollider2D>();
    collider->setRadius(radius);
    collider->setFriction(0.0f);
    collider->setBounciness(1.0f);
    collider->setBounceThreshold(0.0f);
    return body;
}

// A static target tagged "Circle" (no Rigidbody2D).
inline CircleCollider2D* AddCircle(Scene& scene, Vector2 position, float radius = 0.5f,
                                   const std::string& tag = "Circle") {
    SceneObject* object = scene.CreateObject("circle");
    object->setTag(tag);
    object->transform().setPosition(position);
    auto* collider = object->AddComponent<CircleCollider2D>();
    collider->setRadius(radius);
    return collider;
}

inline EdgeCollider2D* AddWall(Scene& scene, std::vector<Vector2> points) {
    auto* wall = scene.CreateObject("wall")->AddComponent<EdgeCollider2D>();
    wall->setPoints(std::move(points));
    return wall;
}

// Records the contacts delivered to its object; an optional hook acts from inside the delivery.
class ContactRecorder : public Component, public ICollisionHandler {
  public:
    std::vector<Collision2D> received;
    std::function<void(ContactRecorder&, const Collision2D&)> onContact;
    bool readsGeometry = true;

    bool readsContactGeometry() const override { return readsGeometry; }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        received.push_back(collision);
        if (onContact) {
            onContact(*this, collision);
        }
    }
};

}  // namespace orb::test
