#include "platform/physics/ContactBuffer.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ICollisionHandler.h"

namespace orb {

void ContactBuffer::BeginContact(b2Contact* contact) {
    // A pair that touches, parts and touches again within one step (it happens in the time-of-impact passes)
    // has begun once.
    for (const Pending& pending : _pending) {
        if (pending.contact == contact) {
            return;
        }
    }
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Pending& pending = _pending.emplace_back();
    pending.contact = contact;
    pending.a.collider = ColliderOf(fixtureA);
    pending.a.body = fixtureA->GetBody();
    pending.b.collider = ColliderOf(fixtureB);
    pending.b.body = fixtureB->GetBody();
    // Copied as it is now: the solver moves the bodies on before the contact is delivered.
    pending.touch.manifold = *contact->GetManifold();
    pending.touch.transformA = pending.a.body->GetTransform();
    pending.touch.transformB = pending.b.body->GetTransform();
    pending.touch.radiusA = fixtureA->GetShape()->m_radius;
    pending.touch.radiusB = fixtureB->GetShape()->m_radius;
    pending.relativeVelocity =
        ToVector2(pending.a.body->GetLinearVelocity()) - ToVector2(pending.b.body->GetLinearVelocity());
}

void ContactBuffer::Forget(const Collider2D& collider) {
    for (Pending& pending : _pending) {
        if (pending.a.collider == &collider) {
            pending.a.inWorld = false;
        }
        if (pending.b.collider == &collider) {
            pending.b.inWorld = false;
        }
    }
}

bool ContactBuffer::Gone(const Side& side) {
    return !side.inWorld || side.collider->destroyPending() || side.collider->sceneObject().destroyPending();
}

int ContactBuffer::Deliver() {
    // Read every body's velocity before any handler runs and changes it; bodies may go away during delivery.
    for (Pending& pending : _pending) {
        pending.a.velocityAfterStep = ToVector2(pending.a.body->GetLinearVelocity());
        pending.b.velocityAfterStep = ToVector2(pending.b.body->GetLinearVelocity());
        pending.a.body = nullptr;
        pending.b.body = nullptr;
        pending.contact = nullptr;
    }
    const size_t count = _pending.size();
    for (size_t i = 0; i < count; ++i) {
        DeliverTo(i, true);
        DeliverTo(i, false);
    }
    _pending.clear();
    return static_cast<int>(count);
}

void ContactBuffer::DeliverTo(size_t index, bool toA) {
    const Side& side = toA ? _pending[index].a : _pending[index].b;
    if (!side.inWorld) {
        return;
    }
    // Most sides of a contact are circles and walls, which nothing on their objects listens to.
    Collider2D& own = *side.collider;
    ReadHandlers(own);
    if (own._handlers.empty()) {
        return;
    }
    Collision2D collision;
    {
        const Pending& pending = _pending[index];
        const Side& self = toA ? pending.a : pending.b;
        const Side& other = toA ? pending.b : pending.a;
        collision.collider = other.collider;
        collision.ownCollider = self.collider;
        collision.relativeVelocity = toA ? pending.relativeVelocity : -pending.relativeVelocity;
        collision.velocity = self.velocityAfterStep;
    }
    bool geometryRead = false;
    SceneObject& object = own.sceneObject();
    // Handlers may switch objects off, destroy them or add components, so everything is checked per call.
    // A circle that an earlier contact of the same step killed is not hit again, nor, when the pool has put
    // it back elsewhere, hit at its new place.
    for (size_t k = 0; k < own._handlers.size(); ++k) {
        const Pending& pending = _pending[index];
        if (Gone(pending.a) || Gone(pending.b) || !object.activeInHierarchy()) {
            return;
        }
        Component* component = own._handlers[k].first;
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        ICollisionHandler& handler = *own._handlers[k].second;
        if (!geometryRead && handler.readsContactGeometry()) {
            ReadGeometry(pending.touch, toA, collision);
            geometryRead = true;
        }
        handler.OnCollisionEnter2D(collision);
        if (ReadHandlers(own)) {
            // Components added by the handler come after it; go on from where it stands now.
            const auto at = std::find_if(own._handlers.begin(), own._handlers.end(),
                                         [&](const auto& entry) { return entry.first == component; });
            k = at == own._handlers.end() ? k : static_cast<size_t>(at - own._handlers.begin());
        }
    }
}

void ContactBuffer::ReadGeometry(const Touch& touch, bool toA, Collision2D& collision) {
    b2WorldManifold manifold;
    manifold.Initialize(&touch.manifold, touch.transformA, touch.radiusA, touch.transformB, touch.radiusB);
    collision.pointCount = touch.manifold.pointCount;
    for (int i = 0; i < collision.pointCount; ++i) {
        collision.points[static_cast<size_t>(i)] = ToVector2(manifold.points[i]);
    }
    const Vector2 normal = ToVector2(manifold.normal);
    collision.normal = toA ? -normal : normal;
}

bool ContactBuffer::ReadHandlers(Collider2D& collider) {
    // The casts are made once per change of the object's components, not once per contact.
    const SceneObject& object = collider.sceneObject();
    if (collider._handlersVersion == object.componentsVersion()) {
        return false;
    }
    collider._handlersVersion = object.componentsVersion();
    collider._handlers.clear();
    for (const auto& component : object.components()) {
        if (auto* handler = dynamic_cast<ICollisionHandler*>(component.get())) {
            collider._handlers.emplace_back(component.get(), handler);
        }
    }
    return true;
}

}  // namespace orb
