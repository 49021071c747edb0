#pragma once

#include <string>
#include <utility>

#include "platform/core/Template.h"
#include "platform/core/Vector.h"

namespace orb {

// A template of circles whose size can be read without building one: the layout spaces circles by it.
class CircleRecipe : public Template {
  public:
    explicit CircleRecipe(std::string name, bool activeByDefault = false)
        : Template(std::move(name), activeByDefault) {}

    // The circle collider's own radius, before the object's scale.
    virtual float colliderRadius() const = 0;
    // The scale the template gives the circle's object.
    virtual Vector3 scale() const = 0;
};

}  // namespace orb
