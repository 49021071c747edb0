#pragma once

#include "platform/physics/Collision2D.h"

namespace orb {

// Implemented by a component that wants to hear about contacts of the colliders on its own object.
// Called after the physics step, once per begun contact, while the component is active and enabled.
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
    // Whether the handler reads where the shapes touch: Collision2D's points and normal. Working them out
    // is much of a contact's cost, so a handler that doesn't read them says so, and gets no points and a zero
    // normal.
    virtual bool readsContactGeometry() const { return true; }
};

}  // namespace orb
