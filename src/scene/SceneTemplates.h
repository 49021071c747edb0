#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace orb {

// Owns the templates of the scene (circles, effects, ball views) for as long as the scene lives, since
// pools and ball types keep pointers to them.
class SceneTemplates : public Component {
  public:
    template <class T>
    T* Keep(std::unique_ptr<T> recipe) {
        T* raw = recipe.get();
        _templates.push_back(std::move(recipe));
        return raw;
    }

  private:
    std::vector<std::unique_ptr<Template>> _templates;
};

}  // namespace orb
