#pragma once

#include <box2d/box2d.h>

#include "platform/physics/BareWorld.h"

namespace orb {

// The bare Box2D world itself; private to the physics folder.
struct BareWorld::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
};

}  // namespace orb
