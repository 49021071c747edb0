#pragma once

// Private to the physics library (includes Box2D through PhysicsBody.h).

#include <vector>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsBody.h"

namespace orb {

// Collects the contacts that begin while Box2D steps, and delivers them once the step is over, when game code
// may change the world again. Each begun pair is delivered once, to the handlers of both objects.
class ContactBuffer final : public b2ContactListener {
  public:
    ContactBuffer() { _pending.reserve(256); }

    void BeginContact(b2Contact* contact) override;
    // The collider leaves the world: no contact of the step that it took part in is delivered any more, to
    // either side, even when it comes back before delivery (a pooled object switched off and on again).
    void Forget(const Collider2D& collider);
    // Delivers what the last step collected, then empties the buffer. Returns the number of contacts.
    int Deliver();

  private:
    struct Side {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        Vector2 velocityAfterStep;
        // Cleared when the collider leaves the world before the contact's turn.
        bool inWorld = true;
    };
    // The contact's geometry as it began, in Box2D's own terms: worked out into world points and a normal
    // only when a handler reads them.
    struct Touch {
        b2Manifold manifold;
        b2Transform transformA;
        b2Transform transformB;
        float radiusA = 0.0f;
        float radiusB = 0.0f;
    };
    struct Pending {
        b2Contact* contact = nullptr;
        Side a;
        Side b;
        // a's velocity minus b's as the contact began.
        Vector2 relativeVelocity;
        Touch touch;
    };

    // The side has left the world since the step or waits for destruction: the contact is stale.
    static bool Gone(const Side& side);
    void DeliverTo(size_t index, bool toA);
    // Fills the collision's points and normal (from a to b, turned for side a) from the touch.
    static void ReadGeometry(const Touch& touch, bool toA, Collision2D& collision);
    // Brings the collider's list of its object's collision handlers up to date; true when it changed.
    static bool ReadHandlers(Collider2D& collider);

    std::vector<Pending> _pending;
};

}  // namespace orb
