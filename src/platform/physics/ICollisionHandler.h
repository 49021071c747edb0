#pragma once

#include "platform/physics/Collision2D.h"

namespace orb {

// Implemented by a component that wants to hear about contacts of the colliders on its own object.
// Called after the physics step, once per begun contact, while the component is active and enabled.
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

}  // namespace orb
