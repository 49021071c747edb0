#pragma once

#include <functional>
#include <string>
#include <utility>

namespace orb {

class SceneObject;

// A named recipe that builds a fresh object tree. Subclasses keep their settings as public data, so that
// callers can read them (a collider's radius, a scale) without building anything. Pools key on identity.
class Template {
  public:
    explicit Template(std::string name, bool activeByDefault = true)
        : _name(std::move(name)), _activeByDefault(activeByDefault) {}
    virtual ~Template() = default;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return _name; }
    bool activeByDefault() const { return _activeByDefault; }

    // Adds the components and children of the tree to root, which is inactive while it is built.
    virtual void Build(SceneObject& root) const = 0;

  private:
    std::string _name;
    bool _activeByDefault;
};

// A template whose recipe is a function; handy for small trees and tests.
class FunctionTemplate final : public Template {
  public:
    using Recipe = std::function<void(SceneObject&)>;
    FunctionTemplate(std::string name, Recipe recipe, bool activeByDefault = true)
        : Template(std::move(name), activeByDefault), _recipe(std::move(recipe)) {}
    void Build(SceneObject& root) const override { _recipe(root); }

  private:
    Recipe _recipe;
};

}  // namespace orb
